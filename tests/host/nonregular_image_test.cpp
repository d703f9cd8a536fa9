// The module's real executable, started by the host stand-in with a scripted user who picks a pipe as the image:
// the load is refused before it can wait for a writer, and the scripted user, with nobody there to read the
// refusal, ends the run and notes why.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "host/host_standin.h"
#include "tests/support/config_home.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Generous limit for the module's start and end, so that a slow (sanitizer) build does not fail; not a timing
// requirement. A module that waits in the open of the pipe never ends.
constexpr int ModuleEndLimitMs = 30000;

class HostPicksAPipe : public ::testing::Test {
protected:
  ~HostPicksAPipe() override { unsetenv("JDX_SCRIPT_OPEN"); }

  testsupport::TempDir Dir;
  testsupport::ScopedConfigHome Config;
};

TEST_F(HostPicksAPipe, TheModuleRefusesItAndTheRunEndsSayingThatTheFileWasNotLoaded) {
  const std::string pipe = Dir.File("image.dx");
  testsupport::MakePipe(pipe);
  setenv("JDX_SCRIPT_OPEN", pipe.c_str(), 1);
  detail::THostSetup setup;
  setup.ModuleExe = JDX_SCRIPTED_MODULE_EXE;
  setup.SessionDir = Dir.File("session");
  detail::THostStandIn host(setup);
  host.Prepare();
  host.Start();
  ASSERT_TRUE(host.WaitForEnd(ModuleEndLimitMs)) << "the module did not end";
  EXPECT_EQ(host.ExitCode(), 0);
  EXPECT_EQ(testsupport::ReadAllBytes(host.StatusFile()), "DONEEXIT\r\n4\r\n");
  const std::string failure = host.ScriptFailure();
  EXPECT_EQ(failure.rfind("the file was not loaded: ", 0), 0u) << failure;
  EXPECT_NE(failure.find(pipe + "\": Not a regular file"), std::string::npos) << failure;
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
