#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <unordered_map>

#include "platform/gui/treeview_peer.h"
#include "platform/qt/peer.h"

namespace detail {

namespace {

// The window of a tree view: a Qt tree widget whose items mirror the nodes. Each item carries its node's
// address; an item is removed before its node is freed, so the address of an item is always a live node.
class TTreeViewWindow : public TPeer<QTreeWidget, true, TTreeViewPeer> {
public:
  TTreeViewWindow(TTreeView* Control, QWidget* Parent) : TPeer(Control, Parent) {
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
    pal.setColor(QPalette::Base, ToQColor(Color));
    setPalette(pal);
  }

  void SetIndent(Integer Value) override { setIndentation(Value); }

  void Rebuild(TTreeNodes& Nodes, TTreeNode* Selected) override {
    const QSignalBlocker block(this);
    clear();
    FItems.clear();
    for (Integer i = 0; i < Nodes.TopCount(); ++i) AddSubtree(Nodes.TopItem(i));
    for (TTreeNode* n = Nodes.GetFirstNode(); n != nullptr; n = n->GetNext()) FItems[n]->setExpanded(n->Expanded());
    SetCurrent(Selected);
  }

  void Added(TTreeNode* Node) override {
    const QSignalBlocker block(this);
    AddSubtree(Node);
  }

  void Deleting(TTreeNode* Node) override {
    const QSignalBlocker block(this);
    QTreeWidgetItem* item = ItemOf(Node);
    for (TTreeNode* n = Node; n != nullptr && (n == Node || IsBelow(n, Node)); n = n->GetNext()) FItems.erase(n);
    delete item;
  }

  void TextChanged(TTreeNode* Node) override {
    if (QTreeWidgetItem* item = ItemOf(Node)) item->setText(0, QString::fromStdString(Node->Text()));
  }

  void ExpandedChanged(TTreeNode* Node) override {
    const QSignalBlocker block(this);
    if (QTreeWidgetItem* item = ItemOf(Node)) item->setExpanded(Node->Expanded());
  }

  void SetCurrent(TTreeNode* Node) override {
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

}  // namespace

TTreeViewPeer* NewTreeViewWindow(TTreeView* View, TControlPeer* ParentPeer) {
  return new TTreeViewWindow(View, ContainerOf(ParentPeer));
}

}  // namespace detail
