#pragma once
// A fixture for the action log: WorkDir and ScratchDir in a fresh temporary folder ("work/" and "scratch/"),
// logging on with the given limit, the clock fixed at 2024-03-05 14:07:09. Everything is restored afterwards.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "module/commdata.h"
#include "platform/runtime/datetime.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

class ActionLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directory(Dir.File("work"));
    std::filesystem::create_directory(Dir.File("scratch"));
    WorkDir = Dir.File("work/");
    ScratchDir = Dir.File("scratch/");
    ActionLogEnabled = true;
    detail::SetClock([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
  }
  void TearDown() override {
    detail::SetClock({});
    WorkDir = FSavedWorkDir;
    ScratchDir = FSavedScratchDir;
    ActionLogEnabled = FSavedEnabled;
    ActionLogLimitKB = FSavedLimit;
  }

  std::string LogName() const { return WorkDir + "qrnl_actionlog.txt"; }
  std::string LogBytes() const { return ReadAllBytes(LogName()); }

  TempDir Dir;

private:
  std::string FSavedWorkDir = WorkDir;
  std::string FSavedScratchDir = ScratchDir;
  bool FSavedEnabled = ActionLogEnabled;
  Integer FSavedLimit = ActionLogLimitKB;
};

}  // namespace testsupport
