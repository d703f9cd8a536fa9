// A write of the data set that fails midway names the file of the set that could not be written, the one the user
// looks for, and the hidden temporary file that was being written only after the reason. The medium's limit is
// the file-size limit of a child process (RLIMIT_FSIZE, with SIGXFSZ ignored: the write fails with EFBIG), which
// needs no rights.

#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "module/commdata.h"
#include "module/commdata/header_writer.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs Write in a child process whose files may not grow beyond LimitBytes; "" when the message it raised is
// Named + "\": File too large (writing its temporary file \"" + Temporary + "<process id>-<serial>.tmp\")", after
// "I/O error 27 on \"", else what it raised.
::testing::AssertionResult FailsNaming(const std::function<void()>& Write, rlim_t LimitBytes, const std::string& Named,
                                       const std::string& Temporary) {
  return testsupport::PassesInChild([&]() -> std::string {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{LimitBytes, LimitBytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      Write();
    } catch (const Exception& E) {
      const std::string m = E.Message();
      const std::string head = "I/O error 27 on \"" + Named + "\": File too large (writing its temporary file \"" +
                               Temporary + std::to_string(::getpid()) + "-";
      return m.starts_with(head) && m.ends_with(".tmp\")") ? "" : m;
    }
    return "nothing raised";
  });
}

class WriteFailureNames : public ::testing::Test {
protected:
  void SetUp() override {
    Cube.Resize(8, 8, 16, 1);
    Mask.Resize(8, 8);
    Meta.ResizeContainers(8, 8, 16, 1);
    Meta.Clear();
  }
  testsupport::TempDir Dir;
  TMat4D Cube{nullptr};
  TIntMatrix Mask{nullptr};
  TMetaData Meta{nullptr};
};

}  // namespace

// The cube (8 KB of values) is the first file of the save that the limit stops; the header alone is stopped by a
// smaller one.
TEST_F(WriteFailureNames, AWriteThatTheMediumStopsNamesTheFileOfTheDataSet) {
  const std::string set = Dir.File("run7");
  EXPECT_TRUE(FailsNaming([&] { SaveDataSet(set, Cube, Mask, Meta, nullptr); }, 4096, set + ".cube", ".run7.cube."));
  EXPECT_TRUE(FailsNaming([&] { WriteDataSetHeader(set + ".qrnl", Meta, Cube); }, 64, set + ".qrnl", ".run7.qrnl."));
  EXPECT_TRUE(testsupport::FolderEntries(Dir.File("")).empty());
}
