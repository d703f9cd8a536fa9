// A pipe under the name of a file that the suite's readers read is refused before the read can wait for a writer:
// each reader gives its own failure at once. Each runs in a child process that an alarm ends if it waits.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/exceptions.h"
#include "suite/foundation/KRD_dstruct.h"
#include "suite/foundation/KRD_filesys.h"
#include "suite/foundation/KRD_krdcolors.h"
#include "suite/foundation/KRD_replist.h"
#include "tests/support/child_process.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/temp_dir.h"

namespace {

// "" when Body raises an EInOutError that names Name as not a regular file, else what happened.
std::string RefusesPipe(const std::function<void()>& Body, const std::string& Name) {
  try {
    Body();
  } catch (const EInOutError& e) {
    return e.Message() == "I/O error 65536 on \"" + Name + "\": Not a regular file" ? "" : e.Message();
  }
  return "no error";
}

TEST(SuiteReadersOfAPipe, EachRefusesItAtOnce) {
  testsupport::TempDir dir;
  const std::string pipe = dir.File("file.pipe");
  testsupport::MakePipe(pipe);
  const struct {
    const char* Label;
    std::function<std::string()> Reader;
  } cases[] = {
      {"string-array XML", [&] { return RefusesPipe([&] { TStringArray(nullptr).LoadFromXMLFile(pipe, ""); }, pipe); }},
      {"report-list XML", [&] { return TRLData(nullptr).LoadFromXMLFile(pipe, "") ? "loaded" : ""; }},
      {"palette", [&] { return TColorArray(nullptr).LoadFromFile(pipe, true) ? "loaded" : ""; }},
      {"ASCII table header",
       [&] {
         std::string name;
         Integer cols = 0, rows = 0;
         bool a = false, b = false, c = false, d = false;
         return RefusesPipe([&] { ReadAsciiDataHeader(pipe, name, cols, rows, a, b, c, d); }, pipe);
       }},
      {"line count", [&] { return RefusesPipe([&] { CountLinesOfFile(pipe); }, pipe); }},
      {"copy with progress",
       [&] { return RefusesPipe([&] { CopyFileWithProgress(pipe, dir.File("copy"), true, nullptr); }, pipe); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_TRUE(testsupport::PassesInChild(c.Reader));
  }
}

}  // namespace
