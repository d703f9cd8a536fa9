// The module's real executable driven by the host stand-in, out of process and offscreen.

#include "host/host_standin.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "tests/support/temp_dir.h"

namespace {

// Generous limit for the module's start and end, so that a slow (sanitizer) build does not fail; not a timing
// requirement.
constexpr int EndLimitMs = 30000;

// The registry store of the run lives in the test's folder.
class HostStandInTest : public ::testing::Test {
protected:
  HostStandInTest() {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old != nullptr) FOldConfig = old;
    FHadConfig = old != nullptr;
    setenv("XDG_CONFIG_HOME", Dir.File("config").c_str(), 1);
  }
  ~HostStandInTest() override {
    if (FHadConfig) setenv("XDG_CONFIG_HOME", FOldConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  detail::THostSetup Setup() const {
    detail::THostSetup s;
    s.ModuleExe = JDX_MODULE_EXE;
    s.SessionDir = Dir.File("session");
    return s;
  }
  testsupport::TempDir Dir;

private:
  std::string FOldConfig;
  bool FHadConfig = false;
};

}  // namespace

TEST_F(HostStandInTest, PreparesTheFilesTheHostProvides) {
  detail::THostSetup s = Setup();
  s.ModuleExe = Dir.File("prog/jdximport_64");
  s.Language = "lgFrench";
  std::filesystem::create_directory(Dir.File("prog"));
  detail::THostStandIn host(s);
  host.Prepare();
  const std::string info = testsupport::ReadAllBytes(host.BasicInfoFile());
  EXPECT_NE(info.find("<language>lgFrench</language>"), std::string::npos) << info;
  EXPECT_NE(info.find("<userinfo>outfile=" + host.WorkDir() + "dataset</userinfo>"), std::string::npos) << info;
  EXPECT_EQ(host.BasicInfoFile(), host.SemaphDir() + "jdximport_basicinfo.xml");
  for (const char* lang : {"eng", "ger", "fra", "esp"})
    EXPECT_TRUE(std::filesystem::exists(Dir.File("prog/quarnelo-") + lang + ".itl")) << lang;
  EXPECT_EQ(testsupport::ReadAllBytes(Dir.File("prog/quarnelo.itl")),
            testsupport::ReadAllBytes(Dir.File("prog/quarnelo-fra.itl")));
  EXPECT_NE(testsupport::ReadAllBytes(Dir.File("prog/quarnelo.itl")).find("[$dlglanguage$]=lgFrench|$$"),
            std::string::npos);
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Zemra\\Quarnelo"));
  EXPECT_EQ(reg.ReadString("WorkDir"), host.WorkDir());
  EXPECT_NE(reg.ReadString("ScratchDir"), "");
  EXPECT_NE(reg.ReadString("ScriptDir"), "");
  EXPECT_TRUE(reg.KeyExists("\\Software\\Zemra\\Quarnelo\\lastfiles"));
}

TEST_F(HostStandInTest, ModuleAnswersKillWithDoneExitOneAndEnds) {
  detail::THostStandIn host(Setup());
  host.Prepare();
  host.SendKill();
  host.Start();
  ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
  EXPECT_EQ(testsupport::ReadAllBytes(host.StatusFile()), "DONEEXIT\r\n1\r\n");
  const detail::THostStatus status = host.Status();
  EXPECT_EQ(status.Keyword, "DONEEXIT");
  EXPECT_EQ(status.Argument, "1");
  EXPECT_NE(host.Report().find("killed by the host"), std::string::npos) << host.Report();
  // The module never touches the host's command file.
  EXPECT_EQ(testsupport::ReadAllBytes(host.CommandFile()), "kill\r\n");
}

TEST_F(HostStandInTest, StartThatTheChecksRefuseEndsWithoutStatusFile) {
  const struct {
    const char* Label;
    bool WithParameters;
    bool WithBasicInfo;
  } cases[] = {{"no parameters", false, true}, {"no basic-information file", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    detail::THostStandIn host(Setup());
    host.Prepare();
    if (!c.WithBasicInfo) std::filesystem::remove(host.BasicInfoFile());
    if (c.WithParameters) host.Start();
    else host.StartWith({});
    ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
    EXPECT_NE(host.ExitCode(), 0);
    EXPECT_FALSE(host.Status().Present);
    EXPECT_NE(host.Report().find("no status file"), std::string::npos) << host.Report();
  }
}
