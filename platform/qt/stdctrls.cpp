#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/gui/application.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/stdctrls_peer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/peer.h"

namespace detail {

namespace {

class TButtonWindow : public TPeer<QPushButton, true, TButtonPeer> {
public:
  TButtonWindow(TButton* Control, QWidget* Parent) : TPeer(Control, Parent) {
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QPushButton::clicked, [this] {
      if (auto* b = dynamic_cast<TButton*>(this->Control())) RunGuarded(b, [b] { b->Click(); });
    });
  }
  void PushText(const std::string& Text) override { setText(QString::fromStdString(Text)); }
  void SetGlyph(const TBitmap& Glyph) override {
    setIcon(Glyph.Empty() ? QIcon() : QIcon(QPixmap::fromImage(ImageOf(Glyph))));
    setIconSize(QSize(Glyph.Width(), Glyph.Height()));
  }
};

class TEditWindow : public TPeer<QLineEdit, true, TEditPeer> {
public:
  TEditWindow(TEdit* Control, QWidget* Parent) : TPeer(Control, Parent) {
    QObject::connect(this, &QLineEdit::textChanged, [this](const QString& t) {
      if (auto* e = dynamic_cast<TEdit*>(this->Control())) e->PeerTextChanged(t.toStdString());
    });
  }
  void PushText(const std::string& Text) override {
    if (text().toStdString() != Text) setText(QString::fromStdString(Text));
  }
  void SetReadOnly(bool Value) override { QLineEdit::setReadOnly(Value); }
};

// The toolkit's edit moves the focus on Tab and Shift+Tab while it is told that Tab changes the focus (WantTabs
// off); otherwise, and with Ctrl held, the key reaches the window, which types the tab character here: the edit's
// own typing takes no character with Ctrl held, and the window system's Shift+Tab carries none.
class TMemoWindow : public TPeer<QPlainTextEdit, true, TMemoPeer> {
public:
  TMemoWindow(TMemo* Control, QWidget* Parent) : TPeer(Control, Parent) {
    setTabChangesFocus(true);
    QObject::connect(this, &QPlainTextEdit::textChanged, [this] {
      if (auto* m = dynamic_cast<TMemo*>(this->Control())) m->PeerTextChanged(toPlainText().toStdString());
    });
  }
  void SetReadOnly(bool Value) override { QPlainTextEdit::setReadOnly(Value); }
  void SetWantTabs(bool Value) override { setTabChangesFocus(!Value); }
  void SetPlainText(const std::string& Text) override { setPlainText(QString::fromStdString(Text)); }

protected:
  void keyPressEvent(QKeyEvent* e) override {
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    auto* memo = dynamic_cast<TMemo*>(Control());
    if (!tab || (e->modifiers() & Qt::AltModifier) || isReadOnly() || memo == nullptr) return TPeer::keyPressEvent(e);
    // The control sees the key as Tab with the shift state held, and may consume it or change what it types.
    std::string text = "\t";
    if (!memo->PeerKeyDown(VK_TAB, ShiftFromQt(e->modifiers(), {}), text) || Control() == nullptr) return;
    insertPlainText(QString::fromStdString(text));
  }
};

// The check boxes' changes are reported while FFilling is off only, so that the list's own changes of them
// do not come back as the user's.
class TCheckListWindow : public TPeer<QListWidget, true, TCheckListPeer> {
public:
  TCheckListWindow(TCheckListBox* Control, QWidget* Parent) : TPeer(Control, Parent) {
    QObject::connect(this, &QListWidget::itemChanged, [this](QListWidgetItem* item) {
      if (FFilling) return;
      if (auto* l = List()) l->PeerItemClicked(row(item), true);
    });
    QObject::connect(this, &QListWidget::itemClicked, [this](QListWidgetItem* item) {
      if (auto* l = List()) l->PeerItemClicked(row(item), false);
    });
  }

  void SetItems(const TControlStrings& Items, const std::vector<bool>& Checked, Integer Current) override {
    FFilling = true;
    clear();
    for (Integer i = 0; i < Items.Count(); ++i) {
      auto* item = new QListWidgetItem(QString::fromStdString(Items.Strings(i)), this);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Checked[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    }
    setCurrentRow(Current);
    FFilling = false;
  }
  void SetItemChecked(Integer Index, bool Value) override {
    FFilling = true;
    if (QListWidgetItem* i = item(Index)) i->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
  }
  void SetCurrentRow(Integer Index) override { setCurrentRow(Index); }
  Integer CurrentRow() const override { return currentRow(); }
  bool ItemChecked(Integer Index) const override {
    const QListWidgetItem* i = item(Index);
    return i != nullptr && i->checkState() == Qt::Checked;
  }
  TRect ItemRect(Integer Index) const override {
    QListWidgetItem* i = item(Index);
    if (i == nullptr) return TRect{};
    const QRect r = visualItemRect(i).translated(viewport()->mapTo(this, QPoint(0, 0)));
    return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  }

protected:
  // A press anywhere on an item highlights it, on its check box too (where the toolkit's list would only
  // toggle the box and leave the highlight where it was): the next key (Space, an arrow) starts from the item
  // the user clicked, and the check box's change reports that item as the selected one.
  void mousePressEvent(QMouseEvent* e) override {
    const QPersistentModelIndex pressed = indexAt(e->position().toPoint());
    TPeer::mousePressEvent(e);
    if (Control() != nullptr && pressed.isValid() && pressed.row() != currentRow()) setCurrentRow(pressed.row());
  }
  // A key that moves the highlight (arrows, page keys, Home, End, a letter) selects the item it lands on, as a
  // click on it does.
  void keyPressEvent(QKeyEvent* e) override {
    const int before = currentRow();
    TPeer::keyPressEvent(e);
    if (currentRow() == before) return;
    if (auto* l = List()) l->PeerItemClicked(currentRow(), false);
  }

private:
  TCheckListBox* List() const { return dynamic_cast<TCheckListBox*>(Control()); }

  bool FFilling = false;
};

}  // namespace

TButtonPeer* NewButtonWindow(TButton* Button, TControlPeer* ParentPeer) {
  return new TButtonWindow(Button, ContainerOf(ParentPeer));
}

TEditPeer* NewEditWindow(TEdit* Edit, TControlPeer* ParentPeer) {
  return new TEditWindow(Edit, ContainerOf(ParentPeer));
}

TMemoPeer* NewMemoWindow(TMemo* Memo, TControlPeer* ParentPeer) {
  return new TMemoWindow(Memo, ContainerOf(ParentPeer));
}

TCheckListPeer* NewCheckListWindow(TCheckListBox* List, TControlPeer* ParentPeer) {
  return new TCheckListWindow(List, ContainerOf(ParentPeer));
}

}  // namespace detail
