// The host stand-in's program (jdxhost) run as a user runs it, in a child process with an alarm: its exit status,
// what it leaves in the temporary folder, and what it and the module print.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/gen/jcamp_image.h"
#include "tests/host/child_run.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/temp_dir.h"

namespace {

// Generous limit for a whole run, so that a slow (sanitizer) build does not fail; not a timing requirement.
constexpr unsigned HostRunAlarmS = 60;

class JdxHostRun : public ::testing::Test {
protected:
  JdxHostRun() { std::filesystem::create_directory(Temp()); }

  // The temporary folder of the runs (TMPDIR).
  std::string Temp() const { return Dir.File("tmp"); }

  // Runs jdxhost with Args, without a display and with no runtime folder in its environment; Prepare as
  // testsupport::RunChild runs it.
  testsupport::TChildRun Run(std::vector<std::string> Args, const std::function<bool()>& Prepare = {}) const {
    Args.insert(Args.begin(), JDX_HOST_EXE);
    return testsupport::RunChild(Args,
                                 {{"TMPDIR", Temp()},
                                  {"XDG_RUNTIME_DIR", std::nullopt},
                                  {"DISPLAY", std::nullopt},
                                  {"QT_QPA_PLATFORM", "offscreen"}},
                                 Dir.File("jdxhost"), HostRunAlarmS, Prepare);
  }

  // A JCAMP-DX image of Width x Height spectra of Points points written as Name in the test's folder; its name.
  std::string Image(const std::string& Name, Integer Width, Integer Height, Integer Points) const {
    return WriteJcampImageFile(Dir.File(Name), Width, Height, Points);
  }

  // A script that stands in for the module: Body runs with $status the name of the status file.
  std::string FakeModule(const std::string& Body) const {
    const std::string exe = Dir.File("module");
    testsupport::WriteScript(exe, "status=\"${2#semaphdir=}jdximport_usmstat.sem\"\n" + Body);
    return exe;
  }

  testsupport::TempDir Dir;
};

}  // namespace

// The exit status is 0 only for a sound data set or a closed window after a clean end of the module, as the usage
// says; the report tells what the module left; the session folder that the host made and the module's runtime
// folder are gone afterwards, while a folder given with --session is kept.
TEST_F(JdxHostRun, ItsExitStatusFollowsTheFinalStatusAndItLeavesNothingInTheTemporaryFolder) {
  const struct {
    const char* Label;
    const char* Body;
    int Exit;
    const char* Report;
  } cases[] = {
      {"killed by the host", "printf 'DONEEXIT\\r\\n1\\r\\n' >\"$status\"\n", 1,
       "exit code 0; status DONEEXIT 1 (killed by the host)"},
      {"window closed", "printf 'DONEEXIT\\r\\n4\\r\\n' >\"$status\"\n", 0,
       "exit code 0; status DONEEXIT 4 (window closed)"},
      {"window closed, the module failed", "printf 'DONEEXIT\\r\\n4\\r\\n' >\"$status\"\nexit 3\n", 1,
       "exit code 3; status DONEEXIT 4"},
      {"a data set reported and none written", "printf 'DONEEXIT\\r\\n0\\r\\n' >\"$status\"\n", 1,
       "status DONEEXIT 0 (data set written"},
      {"help asked for at the end", "printf 'HELP\\r\\ntopic\\r\\n' >\"$status\"\n", 1,
       "status HELP topic (help asked for)"},
      {"no status", "", 1, "exit code 0; no status file"},
      // As the module with a scripted user does where its load failed and its window could not even close.
      {"no status, a failure noted", "printf 'the file was not loaded: bad\\r\\n' >\"$JDX_SCRIPT_FAILED\"\nexit 1\n", 1,
       "exit code 1; no status file: the data set was not written: the file was not loaded: bad\n"},
      // As the module does when it refuses a pipe under the name: a read of it would block the host for ever.
      {"a pipe under the status file's name", "mkfifo \"$status\"\nexit 1\n", 1,
       "exit code 1; the status file is not a regular file"},
      // A termination, an interrupt or a hangup signal (here from the module itself) ends the module and the run,
      // which says so and whether the module had reported its data set written.
      {"the host terminated", "kill -TERM $PPID\nexec sleep 60\n", 1,
       "exit code 137; no status file\n"
       "the run was interrupted (SIGTERM): the module was ended and no data set was written\n"},
      {"the host interrupted", "kill -INT $PPID\nexec sleep 60\n", 1,
       "exit code 137; no status file\n"
       "the run was interrupted (SIGINT): the module was ended and no data set was written\n"},
      {"the host hung up", "kill -HUP $PPID\nexec sleep 60\n", 1,
       "exit code 137; no status file\n"
       "the run was interrupted (SIGHUP): the module was ended and no data set was written\n"},
      {"the host interrupted after the save",
       "printf 'DONEEXIT\\r\\n0\\r\\n' >\"$status\"\nkill -INT $PPID\nexec sleep 60\n", 1,
       "\nthe run was interrupted (SIGINT) after the module had reported the data set written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const testsupport::TChildRun run = Run({"--module", FakeModule(c.Body)});
    ASSERT_FALSE(run.EndedByAlarm());
    EXPECT_EQ(run.ExitCode(), c.Exit) << run.Out << run.Err;
    EXPECT_NE(run.Out.find(c.Report), std::string::npos) << run.Out;
    EXPECT_TRUE(testsupport::FolderEntries(Temp()).empty());
    std::filesystem::remove_all(Temp());
    std::filesystem::create_directory(Temp());
  }
  const std::string session = Dir.File("kept");
  const testsupport::TChildRun run =
      Run({"--session", session, "--module", FakeModule("printf 'DONEEXIT\\r\\n4\\r\\n' >\"$status\"\n")});
  EXPECT_EQ(run.ExitCode(), 0) << run.Out << run.Err;
  EXPECT_EQ(testsupport::ReadAllBytes(session + "/semaph/jdximport_usmstat.sem"), "DONEEXIT\r\n4\r\n");
  EXPECT_TRUE(testsupport::FolderEntries(Temp()).empty());
}

// A module named relative to the folder jdxhost runs in is that file, also where the module runs in the sample's
// folder.
TEST_F(JdxHostRun, AModuleNamedRelativeToTheCurrentFolderStartsBesideASample) {
  const std::string sample = Dir.File("sample.dx");
  testsupport::WriteAllBytes(sample, "x");
  const std::string module =
      std::filesystem::relative(FakeModule("printf 'DONEEXIT\\r\\n4\\r\\n' >\"$status\"\n")).string();
  ASSERT_NE(module.front(), '/');
  const testsupport::TChildRun run = Run({"--module", module, "--sample", sample});
  EXPECT_EQ(run.ExitCode(), 0) << run.Out << run.Err;
}

// A sample that is no regular file is refused with what it is, as the module's own load says it, before the copy
// into the session could wait for a writer (a pipe, also the host's standard input as /dev/stdin) or read without
// end (a device); the run exits 1 and leaves nothing.
TEST_F(JdxHostRun, ASampleThatIsNoRegularFileIsRefusedSayingWhatItIs) {
  const std::string folder = Dir.File("folder"), fifo = Dir.File("fifo");
  std::filesystem::create_directory(folder);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The run's standard input a pipe that nobody writes and that is never closed: a read of it waits for ever.
  const std::function<bool()> pipedInput = [] {
    int ends[2];
    return pipe(ends) == 0 && dup2(ends[0], 0) == 0;
  };
  const struct {
    std::string Sample;
    std::string Reason;  // after "I/O error "
    std::function<bool()> Prepare;
  } cases[] = {
      {folder, "21 on \"" + folder + "\": Is a directory", {}},
      {fifo, "65536 on \"" + fifo + "\": Not a regular file", {}},
      {"/dev/stdin", "65536 on \"/dev/stdin\": Not a regular file", pipedInput},
      {"/dev/zero", "65536 on \"/dev/zero\": Not a regular file", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Sample);
    const testsupport::TChildRun run = Run({"--unattended", "--sample", c.Sample}, c.Prepare);
    ASSERT_FALSE(run.EndedByAlarm());
    EXPECT_EQ(run.ExitCode(), 1) << run.Out << run.Err;
    EXPECT_EQ(run.Err, "jdxhost: I/O error " + c.Reason + "\n");
    EXPECT_TRUE(testsupport::FolderEntries(Temp()).empty());
  }
}

// Names on the command line are taken from the folder that jdxhost is started in, as the user's shell takes them,
// also where the module runs in another folder (the session's "samples"): a sample and a session named relative to
// it. The session given is kept, with the data set in it, and the run does not say that anything was removed.
TEST_F(JdxHostRun, NamesOnTheCommandLineAreTakenFromTheFolderItRunsIn) {
  std::filesystem::create_directories(Dir.File("images"));
  std::filesystem::create_directories(Dir.File("data"));
  Image("images/image.dx", 4, 3, 10);
  const std::string data = Dir.File("data");
  const testsupport::TChildRun run = Run({"--unattended", "--sample", "../images/image.dx", "--session", "session"},
                                         [data] { return chdir(data.c_str()) == 0; });
  ASSERT_FALSE(run.EndedByAlarm());
  EXPECT_EQ(run.ExitCode(), 0) << run.Out << run.Err;
  EXPECT_NE(run.Out.find("\nsession " + data + "/session\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("(data set written: " + data + "/session/work/dataset)\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("matches the header"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("removed"), std::string::npos) << run.Out;
  for (const char* ext : {".qrnl", ".cube", ".imsk"})
    EXPECT_TRUE(std::filesystem::is_regular_file(data + "/session/work/dataset" + ext)) << ext;
  EXPECT_TRUE(testsupport::FolderEntries(Temp()).empty());
}

// The real module, without a display and without a runtime folder in the environment: an unattended import ends
// 0, a run that the host kills ends 1; neither the host nor the module writes anything to standard error, and
// nothing is left in the temporary folder. The session that the host made is removed: after a written data set
// the last line says that the data set went with it and how to keep the next one.
TEST_F(JdxHostRun, RealRunsAreQuietAndEndAsTheirStatusSays) {
  Image("image.dx", 4, 3, 10);
  const struct {
    const char* Label;
    std::vector<std::string> Args;
    int Exit;
    const char* Report;
    bool Written;
  } cases[] = {
      {"unattended import", {"--unattended", "--sample", Dir.File("image.dx")}, 0, "matches the header", true},
      {"killed by the host", {"--module", JDX_MODULE_EXE, "--kill-after", "0"}, 1,
       "exit code 0; status DONEEXIT 1 (killed by the host)", false},
  };
  const std::string removedWithIt =
      " removed\nthe data set written in it was removed with it; to keep the data set of a run, give the run a "
      "session folder of your own: --session DIR (the data set is then DIR/work/dataset.qrnl, .cube and .imsk)\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const testsupport::TChildRun run = Run(c.Args);
    ASSERT_FALSE(run.EndedByAlarm());
    EXPECT_EQ(run.ExitCode(), c.Exit) << run.Out << run.Err;
    EXPECT_NE(run.Out.find(c.Report), std::string::npos) << run.Out;
    EXPECT_TRUE(run.Out.ends_with(c.Written ? removedWithIt : std::string(" removed\n"))) << run.Out;
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(testsupport::FolderEntries(Temp()).empty());
  }
}

namespace {

// A medium on which the data set's save fails.
enum TFailingMedium { fmFolderNotWritable, fmFull };

// The run as scripts/run starts it without a display, on an image whose data set (a cube of about 100 KB) the
// session's "work" folder, where it goes, does not take.
class JdxHostFailingSave : public JdxHostRun, public ::testing::WithParamInterface<TFailingMedium> {};

// A tmpfs mounted on Folder with Flags and Options, in a mount namespace of the child alone: the mount ends with
// the last process of the run. For testsupport::RunChild's Prepare: the strings are made before the fork.
std::function<bool()> TmpfsInChild(const std::string& Folder, unsigned long Flags, const std::string& Options) {
  return [Folder, Flags, Options] {
    return testsupport::EnterOwnMountNamespace() &&
           mount("tmpfs", Folder.c_str(), "tmpfs", Flags, Options.c_str()) == 0;
  };
}

}  // namespace

// An unattended run whose save fails ends by itself within the alarm, once the scripted user has answered the
// error box: the host says that the data set was not written, quoting the module's message (the one that its
// error box showed on standard error), and exits 1. The folder that may not be written is a folder of mode 0555
// for a plain user and a read-only file system for root, whom the rights do not stop; the full medium is a small
// tmpfs, on which the cube's write fails: the message names the cube, the file the user looks for, and its
// temporary file only after the reason. Each tmpfs is mounted in a mount namespace of the run, which needs root's
// rights: without them the case is skipped.
TEST_P(JdxHostFailingSave, EndsByItselfSayingThatTheDataSetWasNotWrittenAndWhy) {
  Image("image.dx", 8, 8, 200);
  const std::string session = Dir.File("session"), work = session + "/work";
  std::filesystem::create_directories(work);
  const bool root = geteuid() == 0;
  std::function<bool()> prepare;
  std::string reason;
  if (GetParam() == fmFull) {
    prepare = TmpfsInChild(work, 0, "size=64k");
    reason = "No space left on device";
  } else if (root) {
    prepare = TmpfsInChild(work, MS_RDONLY, "");
    reason = "Read-only file system";
  } else {
    ASSERT_EQ(chmod(work.c_str(), 0555), 0);
    reason = "Permission denied";
  }
  const testsupport::TChildRun run =
      Run({"--unattended", "--sample", Dir.File("image.dx"), "--session", session}, prepare);
  chmod(work.c_str(), 0755);
  if (run.ExitCode() == testsupport::ChildNotPrepared)
    GTEST_SKIP() << "this process may not make a mount namespace for the run's tmpfs (root may)";
  ASSERT_FALSE(run.EndedByAlarm()) << run.Out << run.Err;
  EXPECT_EQ(run.ExitCode(), 1) << run.Out << run.Err;
  // The module's error box as the scripted user answered it, on standard error: the module's title and the text.
  const std::string title = "jdximport: ";
  const std::size_t box = run.Err.find(title);
  ASSERT_NE(box, std::string::npos) << run.Err;
  const std::size_t start = box + title.size();
  const std::string message = run.Err.substr(start, run.Err.find('\n', start) - start);
  if (GetParam() == fmFull) {
    EXPECT_TRUE(message.starts_with("I/O error 28 on \"" + work + "/dataset.cube\": " + reason +
                                    " (writing its temporary file \".dataset.cube."))
        << run.Err;
    EXPECT_TRUE(message.ends_with(".tmp\")")) << run.Err;
  } else {
    EXPECT_TRUE(message.ends_with(reason)) << run.Err;
  }
  EXPECT_NE(run.Out.find("; status DONEEXIT 4 (window closed): the data set was not written: " + message + "\n"),
            std::string::npos)
      << run.Out;
  EXPECT_TRUE(testsupport::FolderEntries(Temp()).empty());
}

// A session folder whose name the basic-information file cannot carry (the module takes the data set's name up to a
// line end, "<" or "=", without double quotes and blanks at its ends): the host refuses the run before it makes
// anything, saying why, where the module would write the data set under another name (before the line break,
// outside the session). Nothing is written, in the session or beside it.
TEST_F(JdxHostRun, ASessionWhoseNameTheModulesFilesCannotCarryIsRefusedBeforeAnythingIsMade) {
  const struct {
    const char* Name;
    const char* What;
  } cases[] = {{"a\nsession", "a line break"}, {"a\rsession", "a line break"}, {"a<b", "\"<\""},
               {"run=2", "\"=\""}, {"\"quoted\"", "\"\"\""}};
  Image("image.dx", 2, 2, 20);
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string parent = Dir.File("p" + std::to_string(++i)), session = parent + "/" + c.Name;
    std::filesystem::create_directories(parent);
    const testsupport::TChildRun run =
        Run({"--unattended", "--sample", Dir.File("image.dx"), "--session", session});
    ASSERT_FALSE(run.EndedByAlarm()) << run.Out << run.Err;
    EXPECT_EQ(run.ExitCode(), 1) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("jdxhost: the data set's name \"" + session + "/work/dataset\" holds " + c.What +
                           ", which the basic-information file cannot carry"),
              std::string::npos)
        << run.Err;
    EXPECT_TRUE(testsupport::FolderEntries(parent).empty());
    EXPECT_TRUE(testsupport::FolderEntries(Temp()).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(, JdxHostFailingSave, ::testing::Values(fmFolderNotWritable, fmFull),
                         [](const ::testing::TestParamInfo<TFailingMedium>& Info) {
                           return Info.param == fmFull ? "OnAFullMedium" : "OnAFolderThatMayNotBeWritten";
                         });
