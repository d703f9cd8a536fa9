#pragma once
// An NTFS image on a loop device, mounted through FUSE (ntfs-3g) as a stick is mounted: fuse_image.h.

#include <string>

#include "tests/support/fuse_image.h"

namespace testsupport {

class TNtfsImage : public TFuseImage {
public:
  // Options: "" for the driver's own (every file shown as the mounting user's, no checks of modes); "permissions"
  // for the system's checks of the owners and modes that the medium records.
  TNtfsImage(const TempDir& Dir, const std::string& Sub, const std::string& Options = "")
      : TFuseImage(Dir, Sub, {"an NTFS image", "mkfs.ntfs -F -f -q", "ntfs-3g"}, Options) {}
};

}  // namespace testsupport
