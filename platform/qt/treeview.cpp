#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <unordered_map>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/comctrls.h"
#include "platform/qt/peer.h"
#include "platform/runtime/rtti.h"

namespace {

const bool registered = RegisterClass<TTreeView, TControl>("TTreeView").Registered();

// The window of a tree view: a Qt tree widget whose items mirror the nodes. Each item carries its node's
// address; an item is removed before its node is freed, so the address of an item is always a live node.
class TTreeViewPeer : public detail::TPeer<QTreeWidget, true> {
public:
  TTreeViewPeer(TTreeView* Control, QWidget* Parent) : TPeer(Control, Parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* Current, QTreeWidgetItem*) {
      if (auto* v = View()) v->PeerSelected(NodeOf(Current));
    });
    QObject::connect(this, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* Item) {
      if (auto* v = View()) v->PeerExpanded(NodeOf(Item), true);
    });
    QObject::connect(this, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* Item) {
      if (auto* v = View()) v->PeerExpanded(NodeOf(Item), false);
    });
  }

  void PushColor(TColor Color) override {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, detail::ToQColor(Color));
    setPalette(pal);
  }

  // Builds every item anew from the nodes.
  void Rebuild(TTreeNodes& Nodes, TTreeNode* Selected) {
    const QSignalBlocker block(this);
    clear();
    FItems.clear();
    for (Integer i = 0; i < Nodes.TopCount(); ++i) AddSubtree(Nodes.TopItem(i));
    for (TTreeNode* n = Nodes.GetFirstNode(); n != nullptr; n = n->GetNext()) FItems[n]->setExpanded(n->Expanded());
    SetCurrent(Selected);
  }

  void Added(TTreeNode* Node) {
    const QSignalBlocker block(this);
    AddSubtree(Node);
  }

  void Deleting(TTreeNode* Node) {
    const QSignalBlocker block(this);
    QTreeWidgetItem* item = ItemOf(Node);
    for (TTreeNode* n = Node; n != nullptr && (n == Node || IsBelow(n, Node)); n = n->GetNext()) FItems.erase(n);
    delete item;
  }

  void TextChanged(TTreeNode* Node) {
    if (QTreeWidgetItem* item = ItemOf(Node)) item->setText(0, QString::fromStdString(Node->Text()));
  }

  void ExpandedChanged(TTreeNode* Node) {
    const QSignalBlocker block(this);
    if (QTreeWidgetItem* item = ItemOf(Node)) item->setExpanded(Node->Expanded());
  }

  void SetCurrent(TTreeNode* Node) {
    const QSignalBlocker block(this);
    QTreeWidgetItem* item = ItemOf(Node);
    setCurrentItem(item);
    if (item != nullptr) scrollToItem(item);
  }

private:
  TTreeView* View() const { return dynamic_cast<TTreeView*>(Control()); }

  static TTreeNode* NodeOf(QTreeWidgetItem* Item) {
    return Item == nullptr ? nullptr : reinterpret_cast<TTreeNode*>(Item->data(0, Qt::UserRole).value<quintptr>());
  }

  QTreeWidgetItem* ItemOf(TTreeNode* Node) const {
    const auto it = FItems.find(Node);
    return it == FItems.end() ? nullptr : it->second;
  }

  static bool IsBelow(const TTreeNode* N, const TTreeNode* Ancestor) {
    for (const TTreeNode* p = N->Parent(); p != nullptr; p = p->Parent())
      if (p == Ancestor) return true;
    return false;
  }

  void AddSubtree(TTreeNode* Node) {
    auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(Node->Text())));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(Node)));
    if (QTreeWidgetItem* parent = ItemOf(Node->Parent()))
      parent->insertChild(Node->Index(), item);
    else
      insertTopLevelItem(Node->Index(), item);
    FItems[Node] = item;
    for (Integer i = 0; i < Node->Count(); ++i) AddSubtree(Node->Item(i));
  }

  std::unordered_map<const TTreeNode*, QTreeWidgetItem*> FItems;
};

TTreeViewPeer* TreePeer(TControl* C) { return static_cast<TTreeViewPeer*>(C->Peer()); }

}  // namespace

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
}

TTreeView::~TTreeView() {
  // The window refers to the nodes, which go before the base class takes the window down.
  DestroyPeer();
  FSelected = nullptr;
  FItems.Clear();
}

void TTreeView::SetSelected(TTreeNode* Node) {
  if (Node == FSelected) return;
  if (Node != nullptr) {
    std::vector<TTreeNode*> ancestors;
    for (TTreeNode* a = Node->Parent(); a != nullptr; a = a->Parent()) ancestors.push_back(a);
    for (auto a = ancestors.rbegin(); a != ancestors.rend(); ++a) (*a)->SetExpanded(true);
  }
  FSelected = Node;
  if (HandleAllocated()) TreePeer(this)->SetCurrent(Node);
  if (Node != nullptr) Change(Node);
}

void TTreeView::SetIndent(Integer Value) {
  FIndent = Value;
  if (HandleAllocated()) static_cast<QTreeWidget*>(detail::WidgetOf(*this))->setIndentation(Value);
}

void TTreeView::FullCollapse() {
  for (TTreeNode* n = FItems.GetFirstNode(); n != nullptr; n = n->GetNext()) n->SetExpanded(false);
}

bool TTreeView::CanExpand(TTreeNode* Node) {
  bool allow = true;
  if (OnExpanding) OnExpanding(this, Node, allow);
  return allow;
}

void TTreeView::Change(TTreeNode* Node) {
  if (OnChange) OnChange(this, Node);
}

void TTreeView::PeerSelected(TTreeNode* Node) {
  detail::RunGuarded(this, [&] { SetSelected(Node); });
}

void TTreeView::PeerExpanded(TTreeNode* Node, bool Expanded) {
  if (Node == nullptr) return;
  detail::RunGuarded(this, [&] { Node->SetExpanded(Expanded); });
  // A refused or empty expansion leaves the node collapsed: the window follows the node.
  if (HandleAllocated()) TreePeer(this)->ExpandedChanged(Node);
}

detail::TControlPeer* TTreeView::CreatePeer(detail::TControlPeer* ParentPeer) {
  return new TTreeViewPeer(this, detail::ContainerOf(ParentPeer));
}

void TTreeView::PushAllToPeer() {
  TWinControl::PushAllToPeer();
  auto* peer = TreePeer(this);
  peer->setIndentation(FIndent);
  peer->Rebuild(FItems, FSelected);
}

void TTreeView::NodeAdded(TTreeNode* Node) {
  if (HandleAllocated()) TreePeer(this)->Added(Node);
}

void TTreeView::NodeDeleting(TTreeNode* Node) {
  for (TTreeNode* s = FSelected; s != nullptr; s = s->Parent())
    if (s == Node) {
      FSelected = nullptr;
      break;
    }
  if (HandleAllocated()) TreePeer(this)->Deleting(Node);
}

void TTreeView::NodeTextChanged(TTreeNode* Node) {
  if (HandleAllocated()) TreePeer(this)->TextChanged(Node);
}

void TTreeView::NodeExpandedChanged(TTreeNode* Node) {
  if (HandleAllocated()) TreePeer(this)->ExpandedChanged(Node);
}
