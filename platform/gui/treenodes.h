#pragma once
// The nodes of a tree-view control. TTreeNodes owns the top-level nodes, each node owns its children; Delete frees
// a node with all its children. Indices of children are 0-based. The depth-first order (GetFirstNode, GetNext)
// visits a node, then its children in order, then its next sibling, whether the nodes are expanded or not.
//
// Every change is told to the tree's observer (the tree-view control), which keeps its selection and its window
// in step: a node is reported after it was added and before it is freed.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/types.h"

class TTreeNode;
class TTreeNodes;

namespace detail {

// What the tree-view control hears of its nodes.
class TTreeNodesObserver {
public:
  virtual ~TTreeNodesObserver() = default;
  virtual void NodeAdded(TTreeNode* Node) = 0;
  // Node and its children are about to be freed.
  virtual void NodeDeleting(TTreeNode* Node) = 0;
  virtual void NodeTextChanged(TTreeNode* Node) = 0;
  virtual void NodeExpandedChanged(TTreeNode* Node) = 0;
  // Asked before a node expands; False keeps it collapsed. It may replace the node's children.
  virtual bool CanExpandNode(TTreeNode* Node) = 0;
};

}  // namespace detail

class TTreeNode {
public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  const std::string& Text() const noexcept { return FText; }
  void SetText(const std::string& Value);
  // A pointer the program keeps with the node; the node never uses or frees it. nullptr at first.
  void* Data() const noexcept { return FData; }
  void SetData(void* Value) noexcept { FData = Value; }

  TTreeNodes* Owner() const noexcept { return FOwner; }
  // nullptr for a top-level node.
  TTreeNode* Parent() const noexcept { return FParent; }
  // 0 for a top-level node.
  Integer Level() const;
  // Position among its siblings, 0-based.
  Integer Index() const;
  Integer Count() const noexcept { return static_cast<Integer>(FChildren.size()); }
  bool HasChildren() const noexcept { return !FChildren.empty(); }
  // The child at Index (0-based); nullptr outside 0 .. Count-1.
  TTreeNode* Item(Integer Index) const;
  TTreeNode* getFirstChild() const { return Item(0); }
  TTreeNode* getNextSibling() const;
  // The next node in depth-first order; nullptr after the last.
  TTreeNode* GetNext() const;

  // A node shows its children only while expanded; a node without children is never expanded.
  bool Expanded() const noexcept { return FExpanded; }
  // Expanding asks the observer first, which may load the children (and may refuse).
  void SetExpanded(bool Value);
  void Expand(bool Recursive);
  void Collapse(bool Recursive);

  void Delete();
  void DeleteChildren();

private:
  friend class TTreeNodes;
  TTreeNode(TTreeNodes* Owner, TTreeNode* Parent, std::string Text) noexcept
      : FOwner(Owner), FParent(Parent), FText(std::move(Text)) {}
  // The list that holds this node: its parent's children or the top-level nodes.
  std::vector<std::unique_ptr<TTreeNode>>& Siblings() const;

  TTreeNodes* FOwner;
  TTreeNode* FParent;
  std::string FText;
  void* FData = nullptr;
  bool FExpanded = false;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

class TTreeNodes {
public:
  explicit TTreeNodes(detail::TTreeNodesObserver* Observer) noexcept : FObserver(Observer) {}
  // Frees every node without telling the observer.
  ~TTreeNodes();
  TTreeNodes(const TTreeNodes&) = delete;
  TTreeNodes& operator=(const TTreeNodes&) = delete;

  // All nodes, at every level.
  Integer Count() const;
  // The first top-level node; nullptr when the tree is empty.
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front().get(); }
  // The top-level node at Index (0-based), nullptr outside the range.
  TTreeNode* TopItem(Integer Index) const;
  Integer TopCount() const noexcept { return static_cast<Integer>(FRoots.size()); }

  // A new node as the last sibling of Sibling (a top-level node when Sibling is nullptr).
  TTreeNode* Add(TTreeNode* Sibling, const std::string& S);
  // A new node as the last child of Parent (a top-level node when Parent is nullptr).
  TTreeNode* AddChild(TTreeNode* Parent, const std::string& S);
  // Frees Node with its children; nullptr does nothing.
  void Delete(TTreeNode* Node);
  void Clear();

  detail::TTreeNodesObserver* Observer() const noexcept { return FObserver; }

private:
  friend class TTreeNode;
  TTreeNode* Insert(TTreeNode* Parent, const std::string& S);

  detail::TTreeNodesObserver* FObserver;
  std::vector<std::unique_ptr<TTreeNode>> FRoots;
};
