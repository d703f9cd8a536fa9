#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/module/actionlog_fixture.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::WriteAllBytes;

class WriteToActionLogTest : public testsupport::ActionLogTest {
protected:
  static std::string Line(int I) { return "line " + std::string(I < 10 ? "00" : I < 100 ? "0" : "") + std::to_string(I); }
  // 101 lines "line 001" .. "line 101" ended by LF, the last without line end, the first padded with "x" so
  // that the file has Size bytes (at least 908).
  static std::string LogOfSize(std::size_t Size) {
    std::string rest;
    for (int i = 2; i <= 101; ++i) rest += "\n" + Line(i);
    return Line(1) + std::string(Size - Line(1).size() - rest.size(), 'x') + rest;
  }
  // Lines 51 .. 101, each ended by CR LF.
  static std::string SecondHalf() {
    std::string text;
    for (int i = 51; i <= 101; ++i) text += Line(i) + "\r\n";
    return text;
  }
  std::string ScratchName() const { return ScratchDir + "$$ACTLOGTEMP.TXT"; }
};

TEST_F(WriteToActionLogTest, ALogOverTheLimitIsHalvedFirstAndTheLineAppendedWhenLoggingIsOn) {
  const std::string line = "2024-03-05 14:07:09: new\r\n";
  struct Case {
    const char* Name;
    long Size;  // -1: no log
    bool Enabled;
    bool Halved;
  } cases[] = {
      {"one byte over, on", 1025, true, true},   {"one byte over, off", 1025, false, true},
      {"at the limit, on", 1024, true, false},   {"at the limit, off", 1024, false, false},
      {"missing, on", -1, true, false},          {"missing, off", -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(LogName());
    std::filesystem::remove(ScratchName());
    ActionLogLimitKB = 1;
    ActionLogEnabled = c.Enabled;
    const std::string before = c.Size < 0 ? "" : LogOfSize(static_cast<std::size_t>(c.Size));
    if (c.Size >= 0) WriteAllBytes(LogName(), before);
    WriteToActionLog("new");
    const std::string kept = c.Halved ? SecondHalf() : before;
    EXPECT_EQ(LogBytes(), c.Enabled ? kept + line : kept);
    EXPECT_EQ(std::filesystem::exists(LogName()), c.Size >= 0 || c.Enabled);
    EXPECT_EQ(ReadAllBytes(ScratchName()), c.Halved ? SecondHalf() : "");
  }
}

TEST_F(WriteToActionLogTest, AMissingScratchFolderRaisesAndLeavesTheLogAlone) {
  ScratchDir = Dir.File("missing/");
  ActionLogLimitKB = 1;
  const std::string before = LogOfSize(2000);
  WriteAllBytes(LogName(), before);
  EXPECT_THROW(WriteToActionLog("new"), EInOutError);
  EXPECT_EQ(LogBytes(), before);
}

}  // namespace
