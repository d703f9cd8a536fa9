#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/KRD_FolderTree.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A folder tree whose one root is a temporary folder holding
//   beta/  Alpha/inner/  gamma/.git/  .hidden/sub/  notes.txt
class FolderTree : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* d : {"beta", "Alpha/inner", "gamma/.git", ".hidden/sub"}) fs::create_directories(Dir.File(d));
    testsupport::WriteAllBytes(Dir.File("notes.txt"), "x");
    FPrevious = detail::SetFolderTreeRoots([this](std::vector<std::string>* L) { L->push_back(Root); });
    Tree.OnDirChanged = [this](TObject*) { ++DirChanges; };
  }
  void TearDown() override { detail::SetFolderTreeRoots(std::move(FPrevious)); }

  static std::vector<std::string> ChildTexts(const TTreeNode* N) {
    std::vector<std::string> texts;
    for (Integer i = 0; i < N->Count(); ++i) texts.push_back(N->Item(i)->Text());
    return texts;
  }
  TTreeNode* RootNode() { return Tree.Items()->GetFirstNode(); }

  testsupport::TempDir Dir;
  const std::string Root = Dir.File("");  // ends in "/"
  TFolderTree Tree{nullptr};
  int DirChanges = 0;

private:
  detail::TFolderTreeRoots FPrevious;
};

TEST_F(FolderTree, ExpandingListsVisibleSubdirectoriesSortedWithButtonsOnlyWhereThereIsMore) {
  Tree.Reset();
  ASSERT_EQ(Tree.Items()->TopCount(), 1);
  EXPECT_EQ(ChildTexts(RootNode()), std::vector<std::string>{"Child"});
  EXPECT_EQ(Tree.Directory(), Root);
  RootNode()->Expand(false);
  ASSERT_EQ(ChildTexts(RootNode()), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_EQ(RootNode()->Data(), TFolderTree::LoadedMarker);
  EXPECT_EQ(ChildTexts(RootNode()->Item(0)), std::vector<std::string>{"Child"});  // Alpha holds inner
  EXPECT_EQ(RootNode()->Item(1)->Count(), 0);                                    // beta is empty
  EXPECT_EQ(RootNode()->Item(2)->Count(), 0);                                    // gamma holds .git only
  RootNode()->Item(2)->Expand(false);
  EXPECT_FALSE(RootNode()->Item(2)->Expanded());
}

TEST_F(FolderTree, ANodeIsListedOnceUntilTheTreeIsRebuilt) {
  Tree.Reset();
  RootNode()->Expand(false);
  fs::create_directory(Dir.File("delta"));
  RootNode()->Collapse(false);
  RootNode()->Expand(false);
  EXPECT_EQ(ChildTexts(RootNode()), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  ASSERT_TRUE(Tree.SelectPath(Root));
  EXPECT_EQ(ChildTexts(RootNode()), (std::vector<std::string>{"Alpha", "beta", "delta", "gamma"}));
}

TEST_F(FolderTree, SelectPathExpandsDownToAnExistingDirectoryOnly) {
  ASSERT_TRUE(Tree.SelectPath(Root + "Alpha/inner"));
  EXPECT_EQ(Tree.Selected()->Text(), "inner");
  EXPECT_EQ(Tree.Directory(), Root + "Alpha/inner/");
  EXPECT_TRUE(Tree.Selected()->Parent()->Expanded());
  EXPECT_TRUE(RootNode()->Expanded());
  EXPECT_EQ(DirChanges, 1);
  const Integer nodes = Tree.Items()->Count();
  for (const std::string& path : {Root + "missing", Root + "alpha/inner", Root + "notes.txt", std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Tree.SelectPath(path));
    EXPECT_EQ(Tree.Items()->Count(), nodes);
    EXPECT_EQ(Tree.Directory(), Root + "Alpha/inner/");
  }
  // An existing directory that no root leads to.
  EXPECT_FALSE(Tree.SelectPath(fs::path(Root).parent_path().parent_path().string()));
  EXPECT_EQ(Tree.Selected(), nullptr);
}

TEST_F(FolderTree, MakeSubFolderCreatesBelowTheSelectionAndRefusesBadNames) {
  EXPECT_FALSE(Tree.MakeSubFolder("x"));  // nothing selected
  ASSERT_TRUE(Tree.SelectPath(Root + "beta"));
  testsupport::WriteAllBytes(Dir.File("beta/plain"), "a file in the way");
  struct Case {
    const char* Name;
    bool Made;
    const char* Selected;  // the directory selected afterwards
  };
  const Case cases[] = {
      {"x|y", false, "beta/"},
      {"a\"b", false, "beta/"},
      {"tab\tname", false, "beta/"},
      {"plain/sub", false, "beta/"},  // a file in the way
      {"new/sub", true, "beta/new/sub/"},
      {"/x/", true, "beta/new/sub/x/"},
      {"\\y\\z\\", true, "beta/new/sub/x/y/z/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Tree.MakeSubFolder(c.Name), c.Made);
    EXPECT_EQ(Tree.Directory(), Root + c.Selected);
    EXPECT_TRUE(fs::is_directory(Root + c.Selected));
  }
  EXPECT_EQ(testsupport::FolderEntries(Dir.File("beta")), (std::vector<std::string>{"new", "plain"}));
}

TEST_F(FolderTree, RemovingAndRefreshingFallBackToTheParent) {
  ASSERT_TRUE(Tree.SelectPath(Root + "Alpha"));
  EXPECT_FALSE(Tree.RemoveSelectedFolder());  // not empty
  ASSERT_TRUE(Tree.SelectPath(Root + "Alpha/inner"));
  EXPECT_TRUE(Tree.RemoveSelectedFolder());
  EXPECT_FALSE(fs::exists(Dir.File("Alpha/inner")));
  EXPECT_EQ(Tree.Directory(), Root + "Alpha/");
  fs::remove(Dir.File("Alpha"));
  EXPECT_TRUE(Tree.RefreshTree());
  EXPECT_EQ(Tree.Directory(), Root);
  EXPECT_EQ(Tree.Selected(), RootNode());
  EXPECT_FALSE(Tree.RemoveSelectedFolder());  // a root
}

}  // namespace
