// The suite's registry helpers over the registry store of the backend.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "suite/foundation/General.h"
#include "tests/support/config_home.h"

namespace {

TEST(GeneralUnit, RegistryStringsRoundTripAndMissingKeysReadEmpty) {
  testsupport::ScopedConfigHome config;
  const char* key = "Software\\Zemra\\Quarnelo";
  EXPECT_EQ(ReadRegistryString(0, key, "WorkDir"), "");
  EXPECT_FALSE(std::filesystem::exists(config.StoreFile()));
  WriteRegistryString(0, key, "WorkDir", "/home/u/Quarnelo");
  WriteRegistryString(HKEY_CURRENT_USER, std::string(key) + "\\lastfiles", "nfiles", "0");
  EXPECT_EQ(ReadRegistryString(0, key, "WorkDir"), "/home/u/Quarnelo");
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, std::string(key) + "\\lastfiles", "nfiles"), "0");
  EXPECT_EQ(ReadRegistryString(0, key, "ScriptDir"), "");
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, key, "WorkDir"), "");
  EXPECT_THROW(WriteRegistryString(HKEY_LOCAL_MACHINE, key, "WorkDir", "x"), ERegistryException);
}

}  // namespace
