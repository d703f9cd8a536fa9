#pragma once
// Points XDG_CONFIG_HOME, and with it the registry store, at a fresh temporary folder for the life of the object,
// and restores the variable afterwards.

#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

class ScopedConfigHome {
public:
  const TempDir& Dir() const { return FDir; }
  std::string StoreFile() const { return FDir.File("config/jdximport/registry.ini"); }

private:
  TempDir FDir;
  ScopedEnv FVariable{"XDG_CONFIG_HOME", FDir.File("config")};
};

}  // namespace testsupport
