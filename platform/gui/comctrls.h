#pragma once
// The tree-view control: a tree of text nodes (platform/gui/treenodes.h) with one selected node, nodes that
// expand and collapse, and a window that shows them once it exists. Node texts cannot be edited by the user.
//
// Selection: SetSelected (or a click in the window) makes a node the selected one, first expanding every
// ancestor so that it shows, and then runs Change (OnChange). Deleting the selected node, or one of its
// ancestors, leaves no node selected without a Change.
// Expansion: before a node expands (by the program or the user) CanExpand runs OnExpanding, which may load or
// replace the node's children and may refuse; a node left without children stays collapsed.

#include <functional>
#include <memory>

#include "platform/gui/controls.h"
#include "platform/gui/treenodes.h"

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;

class TTreeView : public TWinControl, private detail::TTreeNodesObserver {
public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;

  TTreeNodes* Items() noexcept { return &FItems; }
  // nullptr when no node is selected.
  TTreeNode* Selected() const noexcept { return FSelected; }
  // Node must belong to this tree; nullptr clears the selection (without a Change).
  void SetSelected(TTreeNode* Node);
  // The user cannot edit texts in any case; the flag is kept for the form's settings.
  bool ReadOnly() const noexcept { return FReadOnly; }
  void SetReadOnly(bool Value) noexcept { FReadOnly = Value; }
  // Pixels by which each level is indented.
  Integer Indent() const noexcept { return FIndent; }
  void SetIndent(Integer Value);
  // Collapses every node.
  void FullCollapse();

  TTVChangedEvent OnChange;
  TTVExpandingEvent OnExpanding;

  // Called by the window: the user selected Node, or expanded or collapsed it.
  void PeerSelected(TTreeNode* Node);
  void PeerExpanded(TTreeNode* Node, bool Expanded);

protected:
  // Runs OnExpanding; the result allows the expansion.
  virtual bool CanExpand(TTreeNode* Node);
  // The selection changed to Node; runs OnChange.
  virtual void Change(TTreeNode* Node);
  detail::TControlPeer* CreatePeer(detail::TControlPeer* ParentPeer) override;
  void PushAllToPeer() override;

private:
  void NodeAdded(TTreeNode* Node) override;
  void NodeDeleting(TTreeNode* Node) override;
  void NodeTextChanged(TTreeNode* Node) override;
  void NodeExpandedChanged(TTreeNode* Node) override;
  bool CanExpandNode(TTreeNode* Node) override { return CanExpand(Node); }

  TTreeNodes FItems{this};
  TTreeNode* FSelected = nullptr;
  bool FReadOnly = false;
  Integer FIndent = 19;
};
