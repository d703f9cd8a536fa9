#pragma once
// Points XDG_CONFIG_HOME, and with it the registry store, at a fresh temporary folder for the life of the object,
// and restores the variable afterwards.

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace testsupport {

class ScopedConfigHome {
public:
  ScopedConfigHome() {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) FOld = old;
    setenv("XDG_CONFIG_HOME", FDir.File("config").c_str(), 1);
  }
  ~ScopedConfigHome() {
    if (FOld)
      setenv("XDG_CONFIG_HOME", FOld->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }
  ScopedConfigHome(const ScopedConfigHome&) = delete;
  ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

  const TempDir& Dir() const { return FDir; }
  std::string StoreFile() const { return FDir.File("config/jdximport/registry.ini"); }

private:
  TempDir FDir;
  std::optional<std::string> FOld;
};

}  // namespace testsupport
