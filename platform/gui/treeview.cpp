#include "platform/gui/comctrls.h"

#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/treeview_peer.h"
#include "platform/runtime/rtti.h"

namespace {

const bool treeviewClassesRegistered = RegisterClass<TTreeView, TControl>("TTreeView").Registered();

detail::TTreeViewPeer* TreePeer(TControl* C) { return static_cast<detail::TTreeViewPeer*>(C->Peer()); }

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
  if (HandleAllocated()) TreePeer(this)->SetIndent(Value);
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
  return detail::GuiBackend().NewTreeViewPeer(this, ParentPeer);
}

void TTreeView::PushAllToPeer() {
  TWinControl::PushAllToPeer();
  auto* peer = TreePeer(this);
  peer->SetIndent(FIndent);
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
