#pragma once
// A tree of the file system's directories, loaded as its nodes are expanded. Directory is the full path of the
// selected node, ending in "/".

#include <string>

#include "platform/gui/controls.h"

class TFolderTree : public TWinControl {
public:
  explicit TFolderTree(TComponent* AOwner);

  const std::string& Directory() const noexcept { return FDirectory; }

private:
  std::string FDirectory;
};
