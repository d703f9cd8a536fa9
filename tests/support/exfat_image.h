#pragma once
// An exFAT image on a loop device, mounted through FUSE (exfat-fuse) as a stick is mounted: fuse_image.h.

#include <string>

#include "tests/support/fuse_image.h"

namespace testsupport {

class TExfatImage : public TFuseImage {
public:
  // Options: "" for the driver's own (every file of the mounting user); "uid=0,gid=0,umask=0" for a stick mounted
  // for every user.
  TExfatImage(const TempDir& Dir, const std::string& Sub, const std::string& Options = "")
      : TFuseImage(Dir, Sub, {"an exFAT image", "mkfs.exfat", "mount.exfat-fuse"}, Options) {}
};

}  // namespace testsupport
