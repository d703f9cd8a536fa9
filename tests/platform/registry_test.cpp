#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "tests/support/child_process.h"
#include "tests/support/config_home.h"
#include "tests/support/memory_growth.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

class RegistryStore : public ::testing::Test {
protected:
  std::string StoreFile() const { return FConfig.StoreFile(); }

  testsupport::ScopedConfigHome FConfig;
  const TempDir& FDir = FConfig.Dir();
};

TEST_F(RegistryStore, StoreFileFollowsXdgConfigHomeOrHome) {
  EXPECT_EQ(detail::RegistryStoreFileName(), StoreFile());
  const testsupport::ScopedEnv home("HOME", "/home/someone");
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  EXPECT_EQ(detail::RegistryStoreFileName(), "/home/someone/.config/jdximport/registry.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(detail::RegistryStoreFileName(), "/home/someone/.config/jdximport/registry.ini");
}

TEST_F(RegistryStore, StringsRoundTripThroughTheFileAcrossAccessors) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Zemra\\Quarnelo", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\Zemra\\Quarnelo");
    reg.WriteString("WorkDir", "/home/u/work, with comma");
    reg.WriteString("ScratchDir", "");
    reg.WriteString("odd/name%", "=x;y\"z\"");
    ASSERT_TRUE(reg.OpenKey("lastfiles", true));  // relative to the open key
    EXPECT_EQ(reg.CurrentPath(), "Software\\Zemra\\Quarnelo\\lastfiles");
    reg.WriteString("nfiles", "2");
  }
  EXPECT_NE(ReadAllBytes(StoreFile()).find("WorkDir"), std::string::npos);

  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Zemra\\Quarnelo\\"));
  EXPECT_EQ(reg.ReadString("WorkDir"), "/home/u/work, with comma");
  EXPECT_TRUE(reg.ValueExists("ScratchDir"));
  EXPECT_EQ(reg.ReadString("ScratchDir"), "");
  EXPECT_EQ(reg.ReadString("odd/name%"), "=x;y\"z\"");
  EXPECT_FALSE(reg.ValueExists("ScriptDir"));
  EXPECT_EQ(reg.ReadString("ScriptDir"), "");
  EXPECT_FALSE(reg.ValueExists("nfiles"));
  EXPECT_TRUE(reg.KeyExists("lastfiles"));
  EXPECT_TRUE(reg.KeyExists("\\Software\\Zemra"));
  EXPECT_THROW(reg.WriteString("WorkDir", "x"), ERegistryException);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Zemra\\Quarnelo\\lastfiles"));
  EXPECT_EQ(reg.ReadString("nfiles"), "2");
}

TEST_F(RegistryStore, MissingKeysOpenOnlyWithCreationAndReadingCreatesNothing) {
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKeyReadOnly("Software\\Missing"));
  EXPECT_FALSE(reg.OpenKey("Software\\Missing", false));
  EXPECT_FALSE(reg.KeyExists("Software\\Missing"));
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));
  EXPECT_THROW(reg.WriteString("v", "x"), ERegistryException);  // no key open

  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(reg.OpenKey("Software\\Other", true));
  reg.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey("Software\\New", true));
  reg.WriteString("v", "1");
  EXPECT_TRUE(reg.KeyExists("\\Software\\New"));
}

TEST_F(RegistryStore, AValueThatIsNoTextRaisesAndAnUnwritableStoreFailsToWrite) {
  std::filesystem::create_directories(FDir.File("config/jdximport"));
  WriteAllBytes(StoreFile(), "[k]\nn=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nt=plain\n");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("k", false));
  EXPECT_EQ(reg.ReadString("t"), "plain");
  try {
    reg.ReadString("n");
    FAIL();
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for 'n'");
  }

  std::filesystem::remove(StoreFile());
  std::filesystem::create_directory(StoreFile());  // a folder where the file should be
  ASSERT_TRUE(reg.OpenKey("\\k", true));
  try {
    reg.WriteString("t", "x");
    FAIL();
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Failed to set data for 't': \"" + StoreFile() + "\": Is a directory");
  }
}

// A store file that is no regular file is neither read (a pipe would wait for a writer) nor written or renamed
// over: the store holds nothing and takes no value, as a store that cannot be read or written, and the failed
// write names the file and why. Each store is opened in a child process that an alarm ends if it waits.
TEST_F(RegistryStore, AStoreThatIsNoRegularFileIsNeitherReadNorWritten) {
  std::filesystem::create_directories(FDir.File("config/jdximport"));
  const testsupport::TSpecialFiles names(FDir.File("config/jdximport/"), "store");
  for (const std::string& name : names.All()) {
    SCOPED_TRACE(name);
    std::filesystem::remove(StoreFile());
    std::filesystem::create_symlink(name, StoreFile());
    const std::string expected = "Failed to set data for 'v': \"" + StoreFile() + "\": " +
                                 (name == names.Directory ? "Is a directory" : "Not a regular file");
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      TRegistry reg;
      if (reg.OpenKeyReadOnly("k")) return "a key opened";
      if (!reg.OpenKey("k", true)) return "the key was not made";
      if (reg.ReadString("v") != "" || reg.ValueExists("v")) return "a value read";
      try {
        reg.WriteString("v", "x");
      } catch (const ERegistryException& e) {
        return e.Message() == expected ? "" : e.Message();
      }
      return "a value written";
    }));
    EXPECT_TRUE(std::filesystem::is_symlink(StoreFile()));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(names.Pipe));
}

// A store file beyond the bound is not read: its keys are not there, a write fails naming the file and the bound,
// and the file stays as it was. A sparse file of 2 MiB and the keys of a real store behind its zeros; the store
// is opened in a child process whose memory is capped and that an alarm ends.
TEST_F(RegistryStore, AStoreFileBeyondItsBoundIsRefusedUnread) {
  std::filesystem::create_directories(FDir.File("config/jdximport"));
  const Int64 size = Int64(2) << 20;
  const std::string keys = "\n[k]\nv=x\n";
  testsupport::WriteSparse(StoreFile(), size, size - static_cast<Int64>(keys.size()), keys);
  const std::string expected = "Failed to set data for 'v': \"" + StoreFile() + "\": " + std::to_string(size) +
                               " bytes, more than the 1048576 bytes a registry file may take";
  EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
    testsupport::CapChildMemory(Int64(256) << 20);
    TRegistry reg;
    if (reg.OpenKeyReadOnly("k")) return "a key read";
    if (!reg.OpenKey("k", true)) return "the key was not made";
    try {
      reg.WriteString("v", "y");
    } catch (const ERegistryException& e) {
      return e.Message() == expected ? "" : e.Message();
    }
    return "a value written";
  }));
  EXPECT_EQ(std::filesystem::file_size(StoreFile()), static_cast<std::uintmax_t>(size));
  EXPECT_EQ(ReadAllBytes(StoreFile()).substr(static_cast<std::size_t>(size) - keys.size()), keys);
}

}  // namespace
