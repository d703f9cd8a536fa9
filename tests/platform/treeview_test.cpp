#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/comctrls.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"

namespace {

// The texts of all nodes in depth-first order, each indented by its level.
std::string Outline(TTreeNodes& Nodes) {
  std::string s;
  for (TTreeNode* n = Nodes.GetFirstNode(); n != nullptr; n = n->GetNext())
    s += std::string(static_cast<std::size_t>(n->Level()), ' ') + n->Text() + (n->Expanded() ? "+" : "") + ";";
  return s;
}

// a (b (c), d), e
struct TreeView : ::testing::Test {
  TTreeView Tree{nullptr};
  TTreeNodes& Nodes = *Tree.Items();
  TTreeNode* a = Nodes.AddChild(nullptr, "a");
  TTreeNode* b = Nodes.AddChild(a, "b");
  TTreeNode* c = Nodes.AddChild(b, "c");
  TTreeNode* d = Nodes.Add(b, "d");
  TTreeNode* e = Nodes.Add(a, "e");
  std::vector<std::string> Log;

  void SetUp() override {
    Tree.OnChange = [this](TObject*, TTreeNode* N) { Log.push_back("change " + N->Text()); };
    Tree.OnExpanding = [this](TObject*, TTreeNode* N, bool&) { Log.push_back("expanding " + N->Text()); };
  }
};

TEST_F(TreeView, NodesKeepDepthFirstOrderThroughAddAndDelete) {
  EXPECT_EQ(Outline(Nodes), "a; b;  c; d;e;");
  EXPECT_EQ(Nodes.Count(), 5);
  EXPECT_EQ(d->Index(), 1);
  EXPECT_EQ(d->Parent(), a);
  EXPECT_EQ(a->getFirstChild(), b);
  EXPECT_EQ(b->getNextSibling(), d);
  EXPECT_EQ(d->getNextSibling(), nullptr);
  b->Delete();
  EXPECT_EQ(Outline(Nodes), "a; d;e;");
  a->DeleteChildren();
  EXPECT_FALSE(a->HasChildren());
  Nodes.Clear();
  EXPECT_EQ(Nodes.GetFirstNode(), nullptr);
  EXPECT_EQ(Nodes.Count(), 0);
}

TEST_F(TreeView, ExpandingAsksFirstAndMayReplaceOrRefuse) {
  Tree.OnExpanding = [this](TObject*, TTreeNode* N, bool& Allow) {
    Log.push_back("expanding " + N->Text());
    if (N == b) {  // loads its children anew
      N->DeleteChildren();
      Nodes.AddChild(N, "loaded");
    }
    if (N == d) Allow = false;
  };
  b->Expand(false);
  EXPECT_EQ(Outline(Nodes), "a; b+;  loaded; d;e;");
  Nodes.AddChild(d, "x");
  d->SetExpanded(true);
  EXPECT_FALSE(d->Expanded());
  e->SetExpanded(true);  // no children: nobody is asked
  EXPECT_FALSE(e->Expanded());
  EXPECT_EQ(Log, (std::vector<std::string>{"expanding b", "expanding d"}));
  b->getFirstChild()->Delete();  // the last child gone: collapsed
  EXPECT_FALSE(b->Expanded());
}

TEST_F(TreeView, SelectingExpandsTheAncestorsAndDeletingClearsQuietly) {
  Tree.SetSelected(c);
  EXPECT_EQ(Tree.Selected(), c);
  EXPECT_TRUE(a->Expanded());
  EXPECT_TRUE(b->Expanded());
  Tree.SetSelected(c);  // no change
  EXPECT_EQ(Log, (std::vector<std::string>{"expanding a", "expanding b", "change c"}));
  Tree.FullCollapse();
  EXPECT_EQ(Outline(Nodes), "a; b;  c; d;e;");
  a->Delete();
  EXPECT_EQ(Tree.Selected(), nullptr);
  EXPECT_EQ(Log.size(), 3u);
}

TEST_F(TreeView, TheWindowPassesTheUsersSelectionAndExpansionToTheNodes) {
  Tree.SetSelected(a);
  Log.clear();
  Tree.HandleNeeded();
  detail::InjectKey(Tree, VK_RIGHT);  // expands the current node
  EXPECT_TRUE(a->Expanded());
  detail::InjectKey(Tree, VK_DOWN);
  EXPECT_EQ(Tree.Selected(), b);
  Nodes.Delete(b);  // the window follows: the next row is now "e"
  Tree.SetSelected(d);
  detail::InjectKey(Tree, VK_DOWN);
  EXPECT_EQ(Tree.Selected(), e);
  EXPECT_EQ(Log, (std::vector<std::string>{"expanding a", "change b", "change d", "change e"}));
}

}  // namespace
