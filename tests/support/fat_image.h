#pragma once
// A FAT image on a loop device, mounted read-write through FUSE (fusefat) as a stick is mounted: fuse_image.h. The
// driver gives a renamed file the time of the rename, in ticks of 2 seconds, and keeps no hard links.

#include <string>

#include "tests/support/fuse_image.h"

namespace testsupport {

class TFatImage : public TFuseImage {
public:
  TFatImage(const TempDir& Dir, const std::string& Sub)
      : TFuseImage(Dir, Sub, {"a FAT image", "mkfs.vfat", "fusefat"}, "rw+") {}
};

}  // namespace testsupport
