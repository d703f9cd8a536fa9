// The module's real executable driven by the host stand-in, out of process and offscreen.

#include "host/host_standin.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "bench/gen/jcamp_image.h"
#include "host/dataset_check.h"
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

// The module with a scripted user: it picks the file in JDX_SCRIPT_OPEN, waits for the load and presses Import.
class HostImportTest : public HostStandInTest {
protected:
  ~HostImportTest() override {
    for (const char* name : {"JDX_SCRIPT_OPEN", "JDX_SCRIPT_MARK", "JDX_SCRIPT_SLOW"}) unsetenv(name);
  }
  detail::THostSetup ScriptedSetup(Integer Width, Integer Height, Integer Points) {
    TJcampImageSpec spec;
    spec.Width = Width;
    spec.Height = Height;
    spec.Points = Points;
    WriteJcampImageFile(Dir.File("image.dx"), spec);
    setenv("JDX_SCRIPT_OPEN", Dir.File("image.dx").c_str(), 1);
    detail::THostSetup s = Setup();
    s.ModuleExe = JDX_SCRIPTED_MODULE_EXE;
    return s;
  }
  bool DataSetFilesLeft(const detail::THostStandIn& Host) const {
    const std::filesystem::path base(Host.OutFile());
    for (const auto& e : std::filesystem::directory_iterator(base.parent_path())) {
      const std::string name = e.path().filename().string();
      if (name.find(base.filename().string()) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(HostImportTest, AFinishedImportPassesTheHostsCheck) {
  detail::THostStandIn host(ScriptedSetup(4, 3, 10));
  host.Prepare();
  host.Start();
  ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
  EXPECT_EQ(host.ExitCode(), 0);
  EXPECT_EQ(testsupport::ReadAllBytes(host.StatusFile()), "DONEEXIT\r\n0\r\n");
  EXPECT_TRUE(host.DataSetWritten()) << host.Report();
  const detail::TDataSetCheck check = detail::CheckDataSet(host.OutFile());
  EXPECT_EQ(check.CubeL, 10);
  EXPECT_EQ(check.CubeX * check.CubeY, 12);
  EXPECT_NE(host.Report().find("matches the header"), std::string::npos) << host.Report();
}

TEST_F(HostImportTest, AKillDuringTheFillEndsTheModuleWithoutADataSet) {
  // 1000 image rows, each served with the slowed message handling: the fill lasts well over the module's
  // command poll of 500 ms.
  detail::THostStandIn host(ScriptedSetup(8, 1000, 5));
  setenv("JDX_SCRIPT_MARK", Dir.File("importing").c_str(), 1);
  setenv("JDX_SCRIPT_SLOW", "1", 1);
  host.Prepare();
  host.Start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EndLimitMs);
  while (!std::filesystem::exists(Dir.File("importing")) && host.Running() &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  host.SendKill();
  ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
  EXPECT_EQ(testsupport::ReadAllBytes(host.StatusFile()), "DONEEXIT\r\n1\r\n");
  EXPECT_FALSE(DataSetFilesLeft(host));
}
