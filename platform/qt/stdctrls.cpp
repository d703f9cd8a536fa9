#include "platform/gui/stdctrls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/gui/application.h"
#include "platform/qt/peer.h"
#include "platform/runtime/rtti.h"

namespace {

template <class T>
bool RegisterCaptioned(const char* Name) {
  return RegisterClass<T, TControl>(Name).String("Caption", &T::Caption, &T::SetCaption).Registered();
}

const bool registered =
    RegisterCaptioned<TButton>("TButton") &&
    RegisterClass<TBitBtn, TButton>("TBitBtn").Registered() &&
    RegisterClass<TEdit, TControl>("TEdit").String("Text", &TEdit::Text, &TEdit::SetText).Registered() &&
    RegisterClass<TMemo, TControl>("TMemo").Object("Lines", &TMemo::Lines).Registered() &&
    RegisterClass<TCheckListBox, TControl>("TCheckListBox").Object("Items", &TCheckListBox::Items).Registered();

class TButtonPeer : public detail::TPeer<QPushButton, true> {
public:
  TButtonPeer(TButton* Control, QWidget* Parent) : TPeer(Control, Parent) {
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QPushButton::clicked, [this] {
      if (auto* b = dynamic_cast<TButton*>(this->Control())) detail::RunGuarded(b, [b] { b->Click(); });
    });
  }
  void PushText(const std::string& Text) override { setText(QString::fromStdString(Text)); }
};

TForm* FormOf(TControl* C) {
  for (TControl* p = C; p != nullptr; p = p->Parent())
    if (auto* f = dynamic_cast<TForm*>(p)) return f;
  return nullptr;
}

}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::Click() {
  if (FModalResult != mrNone)
    if (TForm* f = FormOf(this)) f->SetModalResult(FModalResult);
  TWinControl::Click();
}

detail::TControlPeer* TButton::CreatePeer(detail::TControlPeer* ParentPeer) {
  return new TButtonPeer(this, detail::ContainerOf(ParentPeer));
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->OnChange = [this](TObject*) {
    if (HandleAllocated()) PushAllToPeer();
  };
}

void TBitBtn::PushAllToPeer() {
  TButton::PushAllToPeer();
  auto* b = static_cast<QPushButton*>(detail::WidgetOf(*this));
  b->setIcon(FGlyph->Empty() ? QIcon() : QIcon(QPixmap::fromImage(detail::ImageOf(*FGlyph))));
  b->setIconSize(QSize(FGlyph->Width(), FGlyph->Height()));
}

namespace {

class TEditPeer : public detail::TPeer<QLineEdit, true> {
public:
  TEditPeer(TEdit* Control, QWidget* Parent) : TPeer(Control, Parent) {
    QObject::connect(this, &QLineEdit::textChanged, [this](const QString& t) {
      if (auto* e = dynamic_cast<TEdit*>(this->Control())) e->PeerTextChanged(t.toStdString());
    });
  }
  void PushText(const std::string& Text) override {
    if (text().toStdString() != Text) setText(QString::fromStdString(Text));
  }
};

class TMemoPeer : public detail::TPeer<QPlainTextEdit, true> {
public:
  TMemoPeer(TMemo* Control, QWidget* Parent) : TPeer(Control, Parent) {
    QObject::connect(this, &QPlainTextEdit::textChanged, [this] {
      if (auto* m = dynamic_cast<TMemo*>(this->Control())) m->PeerTextChanged(toPlainText().toStdString());
    });
  }
};

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

void TEdit::SetText(const std::string& Value) {
  if (Value == Caption()) return;
  SetCaption(Value);
  detail::RunGuarded(this, [this] {
    if (OnChange) OnChange(this);
  });
}

void TEdit::PeerTextChanged(const std::string& Value) { SetText(Value); }

void TEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) static_cast<QLineEdit*>(detail::WidgetOf(*this))->setReadOnly(Value);
}

detail::TControlPeer* TEdit::CreatePeer(detail::TControlPeer* ParentPeer) {
  return new TEditPeer(this, detail::ContainerOf(ParentPeer));
}

void TEdit::PushAllToPeer() {
  TWinControl::PushAllToPeer();
  static_cast<QLineEdit*>(detail::WidgetOf(*this))->setReadOnly(FReadOnly);
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetColor(clWindow);
  FLines.OnChange = [this] {
    if (HandleAllocated() && !FFromPeer) {
      auto* w = static_cast<QPlainTextEdit*>(detail::WidgetOf(*this));
      std::string t = FLines.Text();
      if (!t.empty()) t.pop_back();
      w->setPlainText(QString::fromStdString(t));
    }
    if (OnChange) OnChange(this);
  };
}

void TMemo::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) static_cast<QPlainTextEdit*>(detail::WidgetOf(*this))->setReadOnly(Value);
}

void TMemo::PeerTextChanged(const std::string& Value) {
  if (Value + (Value.empty() ? "" : "\n") == FLines.Text()) return;
  FFromPeer = true;
  detail::RunGuarded(this, [&] { FLines.SetText(Value); });
  FFromPeer = false;
}

detail::TControlPeer* TMemo::CreatePeer(detail::TControlPeer* ParentPeer) {
  return new TMemoPeer(this, detail::ContainerOf(ParentPeer));
}

void TMemo::PushAllToPeer() {
  TWinControl::PushAllToPeer();
  auto* w = static_cast<QPlainTextEdit*>(detail::WidgetOf(*this));
  w->setReadOnly(FReadOnly);
  std::string t = FLines.Text();
  if (!t.empty()) t.pop_back();
  w->setPlainText(QString::fromStdString(t));
}

namespace {

class TCheckListPeer : public detail::TPeer<QListWidget, true> {
public:
  TCheckListPeer(TCheckListBox* Control, QWidget* Parent) : TPeer(Control, Parent) {
    QObject::connect(this, &QListWidget::itemChanged, [this](QListWidgetItem* item) {
      if (FFilling) return;
      if (auto* l = dynamic_cast<TCheckListBox*>(this->Control())) l->PeerItemClicked(row(item), true);
    });
    QObject::connect(this, &QListWidget::itemClicked, [this](QListWidgetItem* item) {
      if (auto* l = dynamic_cast<TCheckListBox*>(this->Control())) l->PeerItemClicked(row(item), false);
    });
  }
  bool FFilling = false;

protected:
  // A key that moves the highlight (arrows, page keys, Home, End, a letter) selects the item it lands on, as a
  // click on it does.
  void keyPressEvent(QKeyEvent* e) override {
    const int before = currentRow();
    TPeer::keyPressEvent(e);
    if (currentRow() == before) return;
    if (auto* l = dynamic_cast<TCheckListBox*>(Control())) l->PeerItemClicked(currentRow(), false);
  }
};

}  // namespace

TCheckListBox::TCheckListBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  FItems.OnChange = [this] { ItemsChanged(); };
}

void TCheckListBox::ItemsChanged() {
  FChecked.resize(static_cast<std::size_t>(FItems.Count()), false);
  if (FItemIndex >= FItems.Count()) FItemIndex = -1;
  if (HandleAllocated()) PushAllToPeer();
}

bool TCheckListBox::Checked(Integer Index) const {
  return Index >= 0 && Index < static_cast<Integer>(FChecked.size()) && FChecked[static_cast<std::size_t>(Index)];
}

void TCheckListBox::SetChecked(Integer Index, bool Value) {
  if (Index < 0 || Index >= static_cast<Integer>(FChecked.size())) return;
  FChecked[static_cast<std::size_t>(Index)] = Value;
  if (!HandleAllocated()) return;
  // Only the item's check box: a handler of the list's own events may call this while the item is in use.
  auto* w = static_cast<TCheckListPeer*>(Peer());
  w->FFilling = true;
  if (QListWidgetItem* item = w->item(Index)) item->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
  w->FFilling = false;
}

void TCheckListBox::SetItemIndex(Integer Value) {
  FItemIndex = Value >= 0 && Value < FItems.Count() ? Value : -1;
  if (HandleAllocated()) static_cast<QListWidget*>(detail::WidgetOf(*this))->setCurrentRow(FItemIndex);
}

void TCheckListBox::PeerItemClicked(Integer Index, bool CheckToggled) {
  if (Index < 0 || Index >= FItems.Count()) return;
  detail::RunGuarded(this, [&] {
    if (CheckToggled) {
      auto* w = static_cast<QListWidget*>(detail::WidgetOf(*this));
      FChecked[static_cast<std::size_t>(Index)] = w->item(Index)->checkState() == Qt::Checked;
      // The item under the highlight: a click on a check box moved it there first.
      if (w->currentRow() >= 0 && w->currentRow() < FItems.Count()) FItemIndex = w->currentRow();
      if (OnClickCheck) OnClickCheck(this);
    } else {
      FItemIndex = Index;
      Click();
    }
  });
}

detail::TControlPeer* TCheckListBox::CreatePeer(detail::TControlPeer* ParentPeer) {
  return new TCheckListPeer(this, detail::ContainerOf(ParentPeer));
}

void TCheckListBox::PushAllToPeer() {
  TWinControl::PushAllToPeer();
  auto* w = static_cast<TCheckListPeer*>(Peer());
  w->FFilling = true;
  w->clear();
  for (Integer i = 0; i < FItems.Count(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(FItems.Strings(i)), w);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Checked(i) ? Qt::Checked : Qt::Unchecked);
  }
  w->setCurrentRow(FItemIndex);
  w->FFilling = false;
}
