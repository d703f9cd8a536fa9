#include "module/foldertree/tfoldertree.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/cursors.h"
#include "platform/io/filesys.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_filesys.h"
#include "suite/foundation/KRD_stringl.h"

namespace {

constexpr const char* DummyChild = "Child";

detail::TFolderTreeRoots& RootsProvider() {
  static detail::TFolderTreeRoots provider;
  return provider;
}

std::vector<std::string> Roots() {
  std::vector<std::string> roots;
  if (RootsProvider())
    RootsProvider()(&roots);
  else
    ListLogicalDrives(&roots);
  return roots;
}

// The node's text preceded by its ancestors' texts, each of those followed by "/" unless it ends with one.
std::string JoinedPath(const TTreeNode* Node) {
  if (Node == nullptr) return {};
  if (Node->Parent() == nullptr) return Node->Text();
  return AppendBackslash(JoinedPath(Node->Parent())) + Node->Text();
}

bool IsVisibleDir(const TSearchRec& F) { return (F.Attr & faDirectory) != 0 && !F.Name.empty() && F.Name[0] != '.'; }

bool HasVisibleSubDir(const std::string& Dir) {
  TSearchRec f;
  if (FindFirst(Dir + "*.*", faDirectory, f) != 0) return false;
  bool found = false;
  do found = IsVisibleDir(f);
  while (!found && FindNext(f) == 0);
  FindClose(f);
  return found;
}

// The wait cursor for the life of the object.
class TWaitCursor {
public:
  TWaitCursor() { SetScreenCursor(crHourGlass); }
  ~TWaitCursor() { SetScreenCursor(crDefault); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

detail::TFolderTreeRoots detail::SetFolderTreeRoots(TFolderTreeRoots Provider) {
  TFolderTreeRoots previous = std::move(RootsProvider());
  RootsProvider() = std::move(Provider);
  return previous;
}

TFolderTree::TFolderTree(TComponent* AOwner) : TTreeView(AOwner), FColorBak(Color()) {
  SetReadOnly(true);
  OnExpanding = [this](TObject* Sender, TTreeNode* Node, bool& Allow) { TreeExpanding(Sender, Node, Allow); };
}

void TFolderTree::SetColor(TColor Value) {
  FColorBak = Value;
  TTreeView::SetColor(Value);
}

void TFolderTree::SetEnabled(bool Value) {
  TTreeView::SetColor(Value ? FColorBak : clBtnFace);
  TTreeView::SetEnabled(Value);
}

void TFolderTree::Loaded() {
  if (Color() == 0) TTreeView::SetColor(clWhite);
  FColorBak = Color();
  FullCollapse();
}

void TFolderTree::PushAllToPeer() {
  TTreeView::PushAllToPeer();
  Reset();
}

void TFolderTree::DoDirChanged() {
  if (OnDirChanged) OnDirChanged(this);
}

void TFolderTree::Reset() {
  const std::string old = FDirectory;
  const std::vector<std::string> roots = Roots();
  FDirectory = roots.empty() ? std::string() : AppendBackslash(roots.front());
  BuildDriveNodes();
  FullCollapse();
  if (FDirectory != old) DoDirChanged();
}

void TFolderTree::BuildDriveNodes() {
  Items()->Clear();
  for (const std::string& root : Roots()) Items()->AddChild(Items()->AddChild(nullptr, root), DummyChild);
}

std::string TFolderTree::NodePath(const TTreeNode* Node) { return AppendBackslash(JoinedPath(Node)); }

void TFolderTree::ListSubDirs(const std::string& Path, TSubDirList& List) {
  const std::string dir = AppendBackslash(Path);
  TSearchRec f;
  if (FindFirst(dir + "*.*", faDirectory, f) != 0) return;
  const std::size_t first = List.size();
  do
    if (IsVisibleDir(f)) List.push_back({f.Name, false});
  while (FindNext(f) == 0);
  FindClose(f);
  for (std::size_t i = first; i < List.size(); ++i) List[i].HasSubDirs = HasVisibleSubDir(dir + List[i].Name + "/");
  std::stable_sort(List.begin(), List.end(),
                   [](const TSubDir& A, const TSubDir& B) { return LowerCase(A.Name) < LowerCase(B.Name); });
}

bool TFolderTree::GetSubDirs(const std::string& Path, TSubDirList& DirList) {
  if (!IsExistingDirectory(Path)) return false;
  ListSubDirs(Path, DirList);
  return !DirList.empty();
}

bool TFolderTree::GetSubDirs(TTreeNode* Node, TSubDirList& DirList) { return GetSubDirs(JoinedPath(Node), DirList); }

void TFolderTree::TreeExpanding(TObject*, TTreeNode* Node, bool& AllowExpansion) {
  AllowExpansion = true;
  if (Node == nullptr || Node->Data() == LoadedMarker) return;
  const TWaitCursor wait;
  TSubDirList list;
  ListSubDirs(JoinedPath(Node), list);
  Node->DeleteChildren();
  if (list.empty()) return;
  Node->SetData(LoadedMarker);
  TTreeNode* firstChild = nullptr;
  for (const TSubDir& d : list) {
    TTreeNode* child = firstChild == nullptr ? Items()->AddChild(Node, d.Name) : Items()->Add(firstChild, d.Name);
    if (firstChild == nullptr) firstChild = child;
    if (d.HasSubDirs) Items()->AddChild(child, DummyChild);
  }
}

bool TFolderTree::SelectPath(const std::string& Path) {
  const std::string p = AppendBackslash(Path);
  if (!IsExistingDirectory(p)) return false;
  BuildDriveNodes();
  TOpenStringArray parts;
  const int n = SplitAtDelimiter(p, "/", parts);
  std::string acc;
  TTreeNode* found = nullptr;
  for (int i = 0; i + 1 < n; ++i) {
    const std::string& part = parts[static_cast<std::size_t>(i)];
    if (part.empty() && i > 0) continue;  // a repeated "/"
    acc += part + "/";
    TTreeNode* node = Items()->GetFirstNode();
    while (node != nullptr && NodePath(node) != acc) node = node->GetNext();
    if (node == nullptr) {
      // The leading components above a root that is itself a deeper path match no node.
      if (found == nullptr) continue;
      return false;
    }
    found = node;
    bool allow = true;
    TreeExpanding(this, node, allow);
  }
  if (found == nullptr) return false;
  SetSelected(found);
  // Focus goes to a tree on screen only: making the window here would reset the tree.
  if (HandleAllocated() && CanFocus()) SetFocus();
  return true;
}

void TFolderTree::Change(TTreeNode* Node) {
  Click();
  const std::string old = FDirectory;
  if (Node != nullptr) FDirectory = NodePath(Node);
  TTreeView::Change(Node);
  if (FDirectory != old) DoDirChanged();
}

bool TFolderTree::MakeSubFolder(const std::string& FolderName) {
  if (Selected() == nullptr) return false;
  const bool refused = std::any_of(FolderName.begin(), FolderName.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 || c == '"' || c == '<' || c == '>' || c == '|';
  });
  if (refused) return false;
  std::string name = FolderName;
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::size_t first = name.find_first_not_of('/');
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of('/') - first + 1);
  const std::string path = NodePath(Selected()) + name;
  if (!ForceDirectories(path)) return false;
  SelectPath(path);
  return true;
}

bool TFolderTree::RemoveSelectedFolder() {
  TTreeNode* node = Selected();
  if (node == nullptr || node->Parent() == nullptr) return false;
  const std::string parent = NodePath(node->Parent());
  const bool removed = RemoveDir(NodePath(node));
  Application()->ProcessMessages();
  if (removed) SelectPath(parent);
  return removed;
}

bool TFolderTree::RefreshTree() {
  const std::string old = FDirectory;
  bool ok = false;
  do {
    ok = SelectPath(FDirectory);
    if (!ok) FDirectory = ParentDirectory(FDirectory);
  } while (!ok && !FDirectory.empty());
  if (FDirectory != old) DoDirChanged();
  return ok;
}
