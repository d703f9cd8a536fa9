// The module's real executable driven by the host stand-in, out of process and offscreen.

#include "host/host_standin.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/dataset_check.h"
#include "platform/registry.h"
#include "tests/gen/jcamp_image.h"
#include "tests/host/child_run.h"
#include "tests/support/child_process.h"
#include "tests/support/config_home.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// Generous limit for the module's start and end, so that a slow (sanitizer) build does not fail; not a timing
// requirement.
constexpr int EndLimitMs = 30000;

// The registry store of the run lives in a temporary folder of its own.
class HostStandInTest : public ::testing::Test {
protected:
  detail::THostSetup HostSetup() const {
    detail::THostSetup s;
    s.ModuleExe = JDX_MODULE_EXE;
    s.SessionDir = Dir.File("session");
    return s;
  }
  testsupport::TempDir Dir;

private:
  testsupport::ScopedConfigHome FConfig;
};

}  // namespace

TEST_F(HostStandInTest, PreparesTheFilesTheHostProvides) {
  detail::THostSetup s = HostSetup();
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
  detail::THostStandIn host(HostSetup());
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
    detail::THostStandIn host(HostSetup());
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

// Only a regular file under the status file's name is read, and only as far as a status can reach: a pipe
// without a writer would block the host for ever in its open, an endless device or a huge file would fill its
// memory, and a device that reads as empty (the null device here) is no status either. The reads run in a child
// process that an alarm ends if it blocks.
TEST_F(HostStandInTest, TheStatusIsReadOnlyFromARegularFileAndOnlyItsHead) {
  const std::string pipe = Dir.File("pipe"), folder = Dir.File("folder"), device = Dir.File("device");
  const std::string longFile = Dir.File("long"), missing = Dir.File("missing");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink("/dev/null", device);
  testsupport::WriteAllBytes(longFile, "DONEEXIT\r\n0\r\n" + std::string(64 << 20, 'x'));
  const std::string expected = "pipe: not regular\nfolder: not regular\ndevice: not regular\nlong: DONEEXIT 0 (" +
                               std::to_string(detail::MaxStatusBytes) + " bytes)\nmissing: absent\n";
  EXPECT_TRUE(testsupport::PassesInChild(
      [&]() -> std::string {
        testsupport::CapChildMemory(1ull << 30);
        std::string r;
        for (const std::string& name : {pipe, folder, device, longFile, missing}) {
          const detail::THostStatus s = detail::ReadStatusFile(name);
          r += std::filesystem::path(name).filename().string() + ": ";
          if (s.NotRegular) r += "not regular";
          else if (!s.Present) r += "absent";
          else r += s.Keyword + " " + s.Argument + " (" + std::to_string(s.Bytes.size()) + " bytes)";
          r += "\n";
        }
        return r == expected ? "" : r;
      },
      30));
}

// The host gives the module a runtime folder of its own (mode 0700) when its environment names none, and removes
// it with itself; a folder that the environment names is passed on. A script stands in for the module and notes
// what it was given.
TEST_F(HostStandInTest, TheModuleGetsAPrivateRuntimeFolderWhereTheEnvironmentHasNone) {
  const testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR");
  const std::string given = Dir.File("given");
  std::filesystem::create_directory(given);
  chmod(given.c_str(), 0750);
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named by the environment" : "none in the environment");
    if (named) runtime.Set(given);
    else runtime.Unset();
    detail::THostSetup s = HostSetup();
    s.ModuleExe = Dir.File("notes_runtime");
    testsupport::WriteScript(s.ModuleExe, "stat -c '%n %a' \"$XDG_RUNTIME_DIR\" > \"$0.seen\"\n");
    std::string folder;
    {
      detail::THostStandIn host(s);
      host.Prepare();
      host.Start();
      ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
      folder = named ? given : host.RuntimeFolder();
      EXPECT_EQ(host.RuntimeFolder().empty(), named);
      EXPECT_EQ(testsupport::ReadAllBytes(s.ModuleExe + ".seen"), folder + (named ? " 750\n" : " 700\n"));
    }
    EXPECT_EQ(std::filesystem::exists(folder), named) << folder;
  }
}

// Started by another host that names no runtime folder, the module stays as quiet as under the stand-in: at a
// normal start (the window shown, the host's "kill" served) it writes nothing to standard error, and the runtime
// folder it made for itself is gone when it has ended.
TEST_F(HostStandInTest, AStartWithoutARuntimeFolderIsQuietAndLeavesNothing) {
  detail::THostStandIn host(HostSetup());
  host.Prepare();
  host.SendKill();
  const std::string temp = Dir.File("tmp");
  std::filesystem::create_directory(temp);
  const testsupport::TChildRun run = testsupport::RunChild(
      {JDX_MODULE_EXE, "usmname=jdximport", "semaphdir=" + host.SemaphDir()},
      {{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", temp}}, Dir.File("module"), EndLimitMs / 1000);
  EXPECT_EQ(run.ExitCode(), 0) << run.WaitStatus;
  EXPECT_EQ(testsupport::ReadAllBytes(host.StatusFile()), "DONEEXIT\r\n1\r\n");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, "");
  EXPECT_TRUE(testsupport::FolderEntries(temp).empty());
}

// The module with a scripted user: it picks the file in JDX_SCRIPT_OPEN, waits for the load and presses Import.
class HostImportTest : public HostStandInTest {
protected:
  ~HostImportTest() override {
    for (const char* name : {"JDX_SCRIPT_OPEN", "JDX_SCRIPT_MARK", "JDX_SCRIPT_SLOW", "JDX_SCRIPT_STEPS",
                             "JDX_SCRIPT_PAUSE", "JDX_SCRIPT_CLOSE"})
      unsetenv(name);
  }
  // Writes the image file Name into the test's folder and returns its path.
  std::string WriteImage(const std::string& Name, Integer Width, Integer Height, Integer Points) const {
    return WriteJcampImageFile(Dir.File(Name), Width, Height, Points);
  }
  detail::THostSetup ScriptedSetup(Integer Width, Integer Height, Integer Points) {
    setenv("JDX_SCRIPT_OPEN", WriteImage("image.dx", Width, Height, Points).c_str(), 1);
    detail::THostSetup s = HostSetup();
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

// Four runs in one session folder, each reported by its own files alone: an import after a run that the host
// killed is not taken for killed by the old command, an import after a failed one is not reported with the old
// failure note, and a module that dies without a word after a written data set is not reported with the old
// "DONEEXIT" 0.
TEST_F(HostImportTest, AReusedSessionReportsOnlyItsOwnRun) {
  // 200 image rows, each served with the slowed message handling: the import outlasts the module's first command
  // poll.
  const detail::THostSetup scripted = ScriptedSetup(8, 200, 5);
  setenv("JDX_SCRIPT_SLOW", "1", 1);
  {
    detail::THostSetup s = scripted;
    s.ModuleExe = JDX_MODULE_EXE;
    detail::THostStandIn host(s);
    host.Prepare();
    host.SendKill();
    host.Start();
    ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
    ASSERT_EQ(testsupport::ReadAllBytes(host.StatusFile()), "DONEEXIT\r\n1\r\n");
  }
  {
    // The open dialog answers with no file: the scripted user notes that nothing was loaded.
    const testsupport::ScopedEnv open("JDX_SCRIPT_OPEN", "");
    detail::THostStandIn host(scripted);
    host.Prepare();
    host.Start();
    ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
    ASSERT_EQ(host.ScriptFailure(), "the file was not loaded");
  }
  {
    detail::THostStandIn host(scripted);
    host.Prepare();
    host.Start();
    ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
    ASSERT_TRUE(host.DataSetWritten()) << host.Report();
    EXPECT_EQ(host.ScriptFailure(), "");
    EXPECT_EQ(host.Report().find("not written"), std::string::npos) << host.Report();
  }
  detail::THostSetup s = scripted;
  s.ModuleExe = Dir.File("dies");
  testsupport::WriteScript(s.ModuleExe, "kill -9 $$\n");
  detail::THostStandIn host(s);
  host.Prepare();
  host.Start();
  ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
  EXPECT_EQ(host.ExitCode(), 137);
  EXPECT_FALSE(host.Status().Present);
  EXPECT_FALSE(host.DataSetWritten());
  EXPECT_EQ(host.Report(), "module ended with exit code 137; no status file");
}

// The user closes the window at a chosen moment of the import (a close event queued as the window system queues
// it): before the cube took the spectra the import ends with status 4 and nothing written; once the save has
// begun the import completes, the status is 0 and stays so, and the host's check passes.
TEST_F(HostImportTest, ACloseAtAnyStepOfTheImportLeavesAStatusThatTheDataSetBearsOut) {
  const struct {
    const char* Step;
    const char* Status;
  } cases[] = {{"import", "DONEEXIT\r\n4\r\n"},         {"fill", "DONEEXIT\r\n4\r\n"},
               {"begin", "DONEEXIT\r\n0\r\n"},          {"written", "DONEEXIT\r\n0\r\n"},
               {"journal written", "DONEEXIT\r\n0\r\n"}, {"cube renamed", "DONEEXIT\r\n0\r\n"},
               {"mask renamed", "DONEEXIT\r\n0\r\n"},   {"header renamed", "DONEEXIT\r\n0\r\n"},
               {"journal removed", "DONEEXIT\r\n0\r\n"}};
  // 50 image rows, each served with the slowed message handling: the fill outlasts the first timer.
  detail::THostSetup setup = ScriptedSetup(8, 50, 6);
  setenv("JDX_SCRIPT_SLOW", "1", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    setenv("JDX_SCRIPT_CLOSE", c.Step, 1);
    detail::THostStandIn host(setup);
    host.Prepare();
    host.Start();
    ASSERT_TRUE(host.WaitForEnd(EndLimitMs));
    EXPECT_EQ(host.ExitCode(), 0);
    const std::string status = testsupport::ReadAllBytes(host.StatusFile());
    EXPECT_EQ(status, c.Status);
    if (status == "DONEEXIT\r\n0\r\n") {
      const detail::TDataSetCheck check = detail::CheckDataSet(host.OutFile());
      EXPECT_TRUE(check.Ok()) << check.Problem;
      EXPECT_EQ(check.CubeX * check.CubeY * check.CubeL, 8 * 50 * 6);
    } else {
      EXPECT_FALSE(DataSetFilesLeft(host));
    }
  }
}

namespace {

// The save's steps that the scripted module noted: name and monotonic time in microseconds, in order.
std::vector<std::pair<std::string, long long>> SaveSteps(const std::string& File) {
  std::vector<std::pair<std::string, long long>> steps;
  std::istringstream in(testsupport::ReadAllBytes(File));
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) steps.emplace_back(line.substr(0, tab), std::stoll(line.substr(tab + 1)));
  }
  return steps;
}

bool StepReached(const std::string& File, const std::string& Step) {
  for (const auto& s : SaveSteps(File))
    if (s.first == Step) return true;
  return false;
}

// What the real names of the data set Base hold, judged by the host's check on a copy of them alone (so that
// temporary files beside them do not count): "no header", "mixed: <problem>", or the sizes "XxYxL" of a sound set.
std::string RealNamesHold(const std::string& Base, const std::string& CopyDir) {
  namespace fs = std::filesystem;
  if (!fs::exists(Base + ".qrnl")) return "no header";
  fs::remove_all(CopyDir);
  fs::create_directories(CopyDir);
  for (const char* ext : {".qrnl", ".cube", ".imsk"})
    if (fs::exists(Base + ext)) fs::copy_file(Base + ext, CopyDir + "/set" + ext);
  const detail::TDataSetCheck c = detail::CheckDataSet(CopyDir + "/set");
  if (!c.Ok()) return "mixed: " + c.Problem;
  return std::to_string(c.CubeX) + "x" + std::to_string(c.CubeY) + "x" + std::to_string(c.CubeL);
}

// Every entry of the folder of the data set Base with what it holds.
std::map<std::string, std::string> FolderBytes(const std::string& Base) {
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Base).parent_path()))
    entries[e.path().filename().string()] = testsupport::ReadAllBytes(e.path().string());
  return entries;
}

bool TemporariesBeside(const std::string& Base) {
  const std::filesystem::path base(Base);
  for (const auto& e : std::filesystem::directory_iterator(base.parent_path()))
    if (e.path().filename().string().rfind("." + base.filename().string() + ".", 0) == 0) return true;
  return false;
}

}  // namespace

TEST_F(HostImportTest, AKillAtAnyMomentOfTheSaveLeavesTheOldSetOrTheNewOneOnceTheModuleStartsAgain) {
  // Two images of different sizes (their preselected layouts differ too), so that files of the one beside files
  // of the other fail the host's check.
  const std::string imageA = WriteImage("a.dx", 12, 16, 200);
  const std::string imageB = WriteImage("b.dx", 10, 15, 180);
  const std::string setA = "12x16x200", setB = "10x15x180";
  const std::string steps = Dir.File("steps");
  setenv("JDX_SCRIPT_STEPS", steps.c_str(), 1);
  detail::THostSetup setup = HostSetup();
  setup.ModuleExe = JDX_SCRIPTED_MODULE_EXE;
  int runs = 0;
  const std::string base = detail::THostStandIn(setup).OutFile();
  const auto realNames = [&base] {
    std::string bytes;
    for (const char* ext : {".qrnl", ".cube", ".imsk"}) bytes += testsupport::ReadAllBytes(base + ext) + "|";
    return bytes;
  };

  // Imports Image; with Step set the module is killed once it reaches it, else after DelayUs microseconds from
  // the beginning of the save (a negative delay lets the import finish). After a kill the module is started once
  // more, without a file to load: its start finishes what the killed save left. The result is what the real
  // names hold then.
  const auto runImport = [&](const std::string& Image, const std::string& Step, long long DelayUs) {
    setenv("JDX_SCRIPT_OPEN", Image.c_str(), 1);
    setenv("JDX_SCRIPT_PAUSE", Step.c_str(), 1);
    std::filesystem::remove(steps);
    detail::THostStandIn host(setup);
    host.Prepare();
    host.Start();
    if (!Step.empty() || DelayUs >= 0) {
      const std::string awaited = Step.empty() ? "begin" : Step;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EndLimitMs);
      while (!StepReached(steps, awaited) && host.Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      EXPECT_TRUE(StepReached(steps, awaited)) << awaited;
      if (DelayUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(DelayUs));
      host.KillProcess();
      setenv("JDX_SCRIPT_OPEN", "", 1);
      setenv("JDX_SCRIPT_PAUSE", "", 1);
      detail::THostStandIn again(setup);
      again.Prepare();
      again.Start();
      EXPECT_TRUE(again.WaitForEnd(EndLimitMs));
    } else {
      EXPECT_TRUE(host.WaitForEnd(EndLimitMs));
      EXPECT_TRUE(host.DataSetWritten()) << host.Report();
    }
    return RealNamesHold(host.OutFile(), Dir.File("copy" + std::to_string(++runs)));
  };

  std::string holds = runImport(imageA, "", -1);
  ASSERT_EQ(holds, setA);
  const auto whole = SaveSteps(steps);
  ASSERT_FALSE(whole.empty());
  const long long saveUs = whole.back().second - whole.front().second;

  std::mt19937 random(std::random_device{}());
  for (int i = 0; i < 4; ++i) {
    const long long delay = std::uniform_int_distribution<long long>(0, saveUs)(random);
    SCOPED_TRACE("killed " + std::to_string(delay) + " us into a save of " + std::to_string(saveUs) + " us");
    holds = runImport(i % 2 == 0 ? imageB : imageA, "", delay);
    EXPECT_TRUE(holds == setA || holds == setB) << holds;
  }

  // Before the journal of the commit is written the real names keep what they held, byte for byte; from then on
  // the new set is put in place.
  EXPECT_EQ(runImport(imageA, "", -1), setA);
  const std::string before = realNames();
  EXPECT_EQ(runImport(imageB, "written", -1), setA);
  EXPECT_EQ(realNames(), before);
  for (const char* step : {"journal written", "cube renamed", "mask renamed", "header renamed", "journal removed"}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(runImport(imageA, "", -1), setA);
    EXPECT_EQ(runImport(imageB, step, -1), setB);
  }

  // A successful import afterwards leaves nothing of the killed ones: the host's check passes.
  EXPECT_EQ(runImport(imageB, "", -1), setB);
  EXPECT_FALSE(TemporariesBeside(base));
}

// A second host's module imports into the data set while the first one's save is held within its commit (its cube
// renamed): the second save is refused before it touches anything and its module reports status 1; the first
// module, killed there, never reported a status, and its next start puts its whole new set in place.
TEST_F(HostImportTest, ASecondModuleLeavesTheDataSetToTheOneThatSavesIt) {
  const std::string imageA = WriteImage("a.dx", 12, 16, 200);
  const std::string imageB = WriteImage("b.dx", 10, 15, 180);
  detail::THostSetup first = HostSetup();
  first.ModuleExe = JDX_SCRIPTED_MODULE_EXE;
  detail::THostSetup second = first;
  second.SessionDir = Dir.File("second");
  second.OutFile = detail::THostStandIn(first).OutFile();
  const std::string stepsA = Dir.File("steps-a"), stepsB = Dir.File("steps-b");
  const auto awaitStep = [](detail::THostStandIn& Host, const std::string& Steps, const std::string& Step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EndLimitMs);
    while (!StepReached(Steps, Step) && Host.Running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return StepReached(Steps, Step);
  };
  // A host whose module imports Image ("" none), noting its save's steps in Steps and stopping at Pause.
  const auto startImport = [](const detail::THostSetup& Setup, const std::string& Image, const std::string& Steps,
                              const char* Pause) {
    setenv("JDX_SCRIPT_OPEN", Image.c_str(), 1);
    setenv("JDX_SCRIPT_STEPS", Steps.c_str(), 1);
    setenv("JDX_SCRIPT_PAUSE", Pause, 1);
    auto host = std::make_unique<detail::THostStandIn>(Setup);
    host->Prepare();
    host->Start();
    return host;
  };

  const auto hostA = startImport(first, imageA, stepsA, "cube renamed");
  ASSERT_TRUE(awaitStep(*hostA, stepsA, "cube renamed"));
  const std::map<std::string, std::string> held = FolderBytes(second.OutFile);

  const auto hostB = startImport(second, imageB, stepsB, "");
  ASSERT_TRUE(awaitStep(*hostB, stepsB, "begin"));
  // Served once the save has ended: no message is served during it.
  hostB->SendKill();
  ASSERT_TRUE(hostB->WaitForEnd(EndLimitMs));
  EXPECT_EQ(testsupport::ReadAllBytes(hostB->StatusFile()), "DONEEXIT\r\n1\r\n");
  EXPECT_EQ(SaveSteps(stepsB).size(), 1u) << "the refused save went on";
  EXPECT_EQ(FolderBytes(second.OutFile), held);

  hostA->KillProcess();
  EXPECT_FALSE(std::filesystem::exists(hostA->StatusFile()));
  EXPECT_TRUE(startImport(first, "", stepsA, "")->WaitForEnd(EndLimitMs));
  EXPECT_EQ(RealNamesHold(second.OutFile, Dir.File("copy")), "12x16x200");
  EXPECT_FALSE(TemporariesBeside(second.OutFile));
}

// A data set whose files' names are as long as a name can be (the set's name 250 bytes): the module saves it, and
// after a kill within the commit its next start, without a word, puts the whole new set in place and leaves
// nothing beside it.
TEST_F(HostImportTest, ADataSetNamedNearTheLimitOfANameIsSavedAndAKilledSaveFinishedAtTheNextStart) {
  detail::THostSetup setup = ScriptedSetup(4, 3, 10);
  std::filesystem::create_directories(Dir.File("sets"));
  setup.OutFile = Dir.File("sets/" + std::string(250, 'n'));
  const std::string steps = Dir.File("steps");
  const testsupport::ScopedEnv stepsFile("JDX_SCRIPT_STEPS", steps), pause("JDX_SCRIPT_PAUSE", "cube renamed");
  detail::THostStandIn host(setup);
  host.Prepare();
  host.Start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EndLimitMs);
  while (!StepReached(steps, "cube renamed") && host.Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(StepReached(steps, "cube renamed")) << testsupport::ReadAllBytes(steps);
  host.KillProcess();

  setenv("JDX_SCRIPT_OPEN", "", 1);
  pause.Unset();
  detail::THostStandIn again(setup);
  again.Prepare();
  again.Start();
  ASSERT_TRUE(again.WaitForEnd(EndLimitMs));
  const detail::TDataSetCheck check = detail::CheckDataSet(setup.OutFile);
  EXPECT_TRUE(check.Ok()) << check.Problem;
  EXPECT_EQ(check.CubeL, 10);
  EXPECT_EQ(testsupport::FolderEntries(Dir.File("sets")).size(), 3u);
}
