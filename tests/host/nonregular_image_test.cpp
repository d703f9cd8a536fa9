// The module's real executable, started by the host stand-in with a scripted user who picks a pipe as the image:
// the load is refused before it can wait for a writer, the window goes on serving its messages, and the host's
// "kill" ends the module.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "host/host_standin.h"
#include "tests/support/config_home.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Generous limit for the module's start and end, so that a slow (sanitizer) build does not fail; not a timing
// requirement.
constexpr int ModuleEndLimitMs = 30000;
// How long the module is left alone with the refused file before the kill: time enough for the scripted user to
// pick it (50 ms after the window starts) in any build. A module that ended meanwhile closed itself.
constexpr int UnattendedMs = 2000;

class HostPicksAPipe : public ::testing::Test {
protected:
  ~HostPicksAPipe() override { unsetenv("JDX_SCRIPT_OPEN"); }

  testsupport::TempDir Dir;
  testsupport::ScopedConfigHome Config;
};

TEST_F(HostPicksAPipe, TheModuleRefusesItAndStillEndsOnTheHostsKill) {
  const std::string pipe = Dir.File("image.dx");
  testsupport::MakePipe(pipe);
  setenv("JDX_SCRIPT_OPEN", pipe.c_str(), 1);
  detail::THostSetup setup;
  setup.ModuleExe = JDX_SCRIPTED_MODULE_EXE;
  setup.SessionDir = Dir.File("session");
  detail::THostStandIn host(setup);
  host.Prepare();
  host.Start();
  EXPECT_FALSE(host.WaitForEnd(UnattendedMs)) << host.Report();
  host.SendKill();
  ASSERT_TRUE(host.WaitForEnd(ModuleEndLimitMs)) << "the module did not serve the kill";
  EXPECT_EQ(host.ExitCode(), 0);
  EXPECT_EQ(testsupport::ReadAllBytes(host.StatusFile()), "DONEEXIT\r\n1\r\n");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
