#pragma once
// A tree of the file system's directories. The top-level nodes are the roots (the file system's root "/"; tests
// install roots of their own), below them one node per directory, named as the directory, in its own letter
// case. A node's subdirectories are read from the disk only when it is first expanded; until then a node that
// has subdirectories carries one dummy child "Child" so that it shows an expand button, and a loaded node
// carries LoadedMarker in its data pointer. Nothing is read again until the tree is rebuilt (Reset, SelectPath).
//
// Directory is the full path of the selected node, ending in "/". Paths of nodes (NodePath): the texts of the
// node's ancestors and its own, each followed by "/" unless it ends with one: root "/" gives "/", its child
// "data" gives "/data/"; a root "/tmp/t" gives "/tmp/t/".
//
// Directories whose names begin with "." are never shown. Directories that cannot be listed show no children.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/comctrls.h"

// One subdirectory found by ListSubDirs: its name and whether it has visible subdirectories itself.
struct TSubDir {
  std::string Name;
  bool HasSubDirs = false;
};
using TSubDirList = std::vector<TSubDir>;

namespace detail {
// The roots of every folder tree, appended to List. The default gives the file system's root "/".
using TFolderTreeRoots = std::function<void(std::vector<std::string>* List)>;
// Installs Provider (an empty one restores the default) and returns the previous one.
TFolderTreeRoots SetFolderTreeRoots(TFolderTreeRoots Provider);
}  // namespace detail

class TFolderTree : public TTreeView {
public:
  // The data pointer of a node whose subdirectories have been loaded.
  static inline void* const LoadedMarker = reinterpret_cast<void*>(std::uintptr_t{0xA5F016ED});

  // Read-only, classic look, no OnDirChanged; expansion loads the subdirectories (TreeExpanding).
  explicit TFolderTree(TComponent* AOwner);

  const std::string& Directory() const noexcept { return FDirectory; }
  // The classic look of the tree (True) or the desktop's newer one; Qt's tree has one look, so the flag is kept
  // for the form's settings only.
  bool OldTreeStyle() const noexcept { return FUseOldStyle; }
  void SetOldTreeStyle(bool Value) noexcept { FUseOldStyle = Value; }
  // The colour shown while enabled; a disabled tree shows the button face.
  void SetColor(TColor Value);
  void SetEnabled(bool Value) override;
  // Completes the settings once the form has set them: a black colour becomes white, every node collapses.
  void Loaded();

  // Directory := the first root; the tree holds the collapsed roots only. OnDirChanged when Directory changed.
  void Reset();
  // Rebuilds the tree and expands it down to Path, which is selected. False, with the tree unchanged, when Path
  // is no existing directory; False also when no node of the tree leads to Path (a path outside the roots).
  // Path is compared with the node paths in its own letter case.
  bool SelectPath(const std::string& Path);
  // Creates FolderName (with missing parents) below the selected directory and selects it. "/" and "\" in the
  // name separate nested folders; leading and trailing ones are dropped. False without a selection, for a name
  // holding a control character or one of  " < > |  (the disk is not touched), and when creating fails.
  bool MakeSubFolder(const std::string& FolderName);
  // Removes the selected directory when it is empty and no root, and selects its parent: whether it was removed.
  bool RemoveSelectedFolder();
  // Selects Directory again in a rebuilt tree, climbing to the nearest existing parent when it has gone.
  bool RefreshTree();
  // Appends the subdirectories of Path (or of Node's directory) to DirList; whether DirList is not empty
  // afterwards. False when Path is no existing directory.
  bool GetSubDirs(const std::string& Path, TSubDirList& DirList);
  bool GetSubDirs(TTreeNode* Node, TSubDirList& DirList);
  // Appends the visible subdirectories of Path to List (not cleared first; unchanged when Path cannot be listed),
  // flags those that have visible subdirectories themselves, then sorts the whole list by name with ASCII letters
  // lowered (byte order, ties keep their order).
  static void ListSubDirs(const std::string& Path, TSubDirList& List);
  static std::string NodePath(const TTreeNode* Node);

  // The expansion handler: loads Node's subdirectories unless they are loaded. Always allows the expansion.
  void TreeExpanding(TObject* Sender, TTreeNode* Node, bool& AllowExpansion);

  // Fired when Directory changed.
  TNotifyEvent OnDirChanged;

protected:
  void DoDirChanged();
  // Replaces every node by the roots, each with the dummy child.
  void BuildDriveNodes();
  // Click handling (OnClick), then Directory := the node's path, then OnChange, then OnDirChanged when
  // Directory changed.
  void Change(TTreeNode* Node) override;
  // The window is made: Reset.
  void PushAllToPeer() override;

private:
  std::string FDirectory;
  bool FUseOldStyle = true;
  TColor FColorBak;
};
