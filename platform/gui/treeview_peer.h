#pragma once
// The window of a tree view, as the tree view sees it: its items mirror the nodes, and the tree view tells it
// every change of them. A node passed in belongs to the tree view's nodes.

#include "platform/gui/comctrls.h"
#include "platform/gui/control_peer.h"

namespace detail {

class TTreeViewPeer : public TControlPeer {
public:
  using TControlPeer::TControlPeer;
  // Pixels by which each level is indented.
  virtual void SetIndent(Integer Value) = 0;
  // Builds every item anew from Nodes; Selected (nullptr for none) becomes the current item.
  virtual void Rebuild(TTreeNodes& Nodes, TTreeNode* Selected) = 0;
  // Node and its subtree were added.
  virtual void Added(TTreeNode* Node) = 0;
  // Node and its subtree are about to be freed.
  virtual void Deleting(TTreeNode* Node) = 0;
  virtual void TextChanged(TTreeNode* Node) = 0;
  virtual void ExpandedChanged(TTreeNode* Node) = 0;
  // Makes Node (nullptr for none) the current item and scrolls it into view.
  virtual void SetCurrent(TTreeNode* Node) = 0;
};

}  // namespace detail
