#pragma once
// An image of a file system of 16 MiB in a test's folder on a loop device, mounted through a FUSE driver on a folder
// beside it, as a stick is mounted: root only. Why says why not where that cannot be done here (not root, no
// /dev/fuse, no tool to make the file system, no free loop device, no driver); the test then skips with it. The
// image is unmounted and its loop device detached at the end. exfat_image.h and ntfs_image.h name the drivers.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace testsupport {

// A file system and its FUSE driver: what the image is called in Why, the command that makes the file system on
// an image file (a program and its options; the file's name follows them) and the driver's program that mounts it
// (options, the device and the folder follow it).
struct TFuseDriver {
  const char* Image;
  const char* Make;
  const char* Mount;
};

class TFuseImage {
public:
  // Mounts the image Sub + ".img" of Dir on the folder Sub of Dir through Driver, with the mount options Options
  // ("" for the driver's own).
  TFuseImage(const TempDir& Dir, const std::string& Sub, const TFuseDriver& Driver, const std::string& Options)
      : FPath(Dir.File(Sub)) {
    const std::string image = Dir.File(Sub + ".img");
    std::error_code ec;
    if (::geteuid() != 0) {
      Why = std::string(Driver.Image) + " is mounted by root only";
    } else if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      Why = "no /dev/fuse";
    } else if (std::ofstream(image).close(), std::filesystem::resize_file(image, 16 << 20, ec),
               ec || Run(std::string(Driver.Make) + " '" + image + "'") != 0) {
      Why = "no " + std::string(Driver.Make).substr(0, std::string(Driver.Make).find(' '));
    } else if (Run("losetup -f --show '" + image + "'", &FLoop) != 0 || FLoop.empty()) {
      Why = "no loop device";
    } else if (std::filesystem::create_directory(FPath, ec),
               Run(std::string(Driver.Mount) + " " + (Options.empty() ? "" : "-o " + Options + " ") + "'" + FLoop +
                   "' '" + FPath + "'") != 0) {
      Why = std::string("no ") + Driver.Mount;
    } else {
      FMounted = true;
    }
  }
  ~TFuseImage() {
    if (FMounted) Run("umount '" + FPath + "'");
    if (!FLoop.empty()) Run("losetup -d '" + FLoop + "'");
  }
  TFuseImage(const TFuseImage&) = delete;
  TFuseImage& operator=(const TFuseImage&) = delete;

  // The mounted folder, with its final "/".
  std::string Folder() const { return FPath + "/"; }
  std::string Why;

private:
  // The exit status of the shell command Command (its output discarded); Output (when given) takes its first line.
  static int Run(const std::string& Command, std::string* Output = nullptr) {
    FILE* pipe = ::popen((Command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return -1;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    for (char rest[256]; std::fgets(rest, sizeof rest, pipe) != nullptr;) {
    }
    const int status = ::pclose(pipe);
    if (Output != nullptr) {
      *Output = read ? std::string(line) : "";
      if (!Output->empty() && Output->back() == '\n') Output->pop_back();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string FPath, FLoop;
  bool FMounted = false;
};

}  // namespace testsupport
