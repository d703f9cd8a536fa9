#include "platform/gui/treenodes.h"

#include <algorithm>

void TTreeNode::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  if (FOwner->FObserver != nullptr) FOwner->FObserver->NodeTextChanged(this);
}

Integer TTreeNode::Level() const {
  Integer level = 0;
  for (const TTreeNode* p = FParent; p != nullptr; p = p->FParent) ++level;
  return level;
}

std::vector<std::unique_ptr<TTreeNode>>& TTreeNode::Siblings() const {
  return FParent != nullptr ? FParent->FChildren : FOwner->FRoots;
}

Integer TTreeNode::Index() const {
  const auto& list = Siblings();
  const auto it = std::find_if(list.begin(), list.end(), [this](const auto& n) { return n.get() == this; });
  return static_cast<Integer>(it - list.begin());
}

TTreeNode* TTreeNode::Item(Integer Index) const {
  return Index >= 0 && Index < Count() ? FChildren[static_cast<std::size_t>(Index)].get() : nullptr;
}

TTreeNode* TTreeNode::getNextSibling() const {
  const auto& list = Siblings();
  const std::size_t next = static_cast<std::size_t>(Index()) + 1;
  return next < list.size() ? list[next].get() : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
  if (!FChildren.empty()) return FChildren.front().get();
  for (const TTreeNode* n = this; n != nullptr; n = n->FParent)
    if (TTreeNode* s = n->getNextSibling()) return s;
  return nullptr;
}

void TTreeNode::SetExpanded(bool Value) {
  if (Value == FExpanded) return;
  detail::TTreeNodesObserver* observer = FOwner->FObserver;
  if (Value) {
    if (FChildren.empty()) return;
    if (observer != nullptr && !observer->CanExpandNode(this)) return;
    // The observer may have replaced the children, or removed them all.
    if (FChildren.empty()) return;
  }
  FExpanded = Value;
  if (observer != nullptr) observer->NodeExpandedChanged(this);
}

void TTreeNode::Expand(bool Recursive) {
  SetExpanded(true);
  if (!Recursive) return;
  for (Integer i = 0; i < Count(); ++i) Item(i)->Expand(true);
}

void TTreeNode::Collapse(bool Recursive) {
  SetExpanded(false);
  if (!Recursive) return;
  for (const auto& c : FChildren) c->Collapse(true);
}

void TTreeNode::Delete() { FOwner->Delete(this); }

void TTreeNode::DeleteChildren() {
  while (!FChildren.empty()) FOwner->Delete(FChildren.back().get());
}

TTreeNodes::~TTreeNodes() = default;

Integer TTreeNodes::Count() const {
  Integer n = 0;
  for (const TTreeNode* p = GetFirstNode(); p != nullptr; p = p->GetNext()) ++n;
  return n;
}

TTreeNode* TTreeNodes::TopItem(Integer Index) const {
  return Index >= 0 && Index < TopCount() ? FRoots[static_cast<std::size_t>(Index)].get() : nullptr;
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Parent, const std::string& S) {
  auto& list = Parent != nullptr ? Parent->FChildren : FRoots;
  list.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, Parent, S)));
  TTreeNode* node = list.back().get();
  if (FObserver != nullptr) FObserver->NodeAdded(node);
  return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) {
  return Insert(Sibling != nullptr ? Sibling->FParent : nullptr, S);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S) { return Insert(Parent, S); }

void TTreeNodes::Delete(TTreeNode* Node) {
  if (Node == nullptr) return;
  if (FObserver != nullptr) FObserver->NodeDeleting(Node);
  TTreeNode* parent = Node->FParent;
  auto& list = Node->Siblings();
  list.erase(std::find_if(list.begin(), list.end(), [Node](const auto& n) { return n.get() == Node; }));
  if (parent != nullptr && parent->FChildren.empty() && parent->FExpanded) {
    parent->FExpanded = false;
    if (FObserver != nullptr) FObserver->NodeExpandedChanged(parent);
  }
}

void TTreeNodes::Clear() {
  while (!FRoots.empty()) Delete(FRoots.back().get());
}
