#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "module/commdata.h"
#include "platform/io/others_files.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/utf8.h"
#include "tests/support/as_user.h"
#include "tests/support/child_process.h"
#include "tests/support/ended_process.h"
#include "tests/support/exfat_image.h"
#include "tests/support/fat_image.h"
#include "tests/support/ntfs_image.h"
#include "tests/support/remounted_journal.h"
#include "tests/support/scoped_lock_call.h"
#include "tests/support/temp_dir.h"

namespace {

// A name that ends this process as a kill would (no destructor runs) when a rename is about to put a file under it;
// "" for none.
std::string KillAtRenameTo;
// Where set, every rename's two names are added to it.
std::vector<std::string>* RenamedNames = nullptr;
// Where set, the folders of the test program answer as the kernel's exFAT and FAT drivers do, whose conversion of a
// name to UTF-16 fails for one that is no UTF-8: EINVAL to a look at such a name and to its opening.
bool RefusesNamesOfNoUtf8 = false;

// Whether the last part of Name is no UTF-8 where RefusesNamesOfNoUtf8 is set.
bool Refused(const char* Name) {
  if (!RefusesNamesOfNoUtf8) return false;
  std::string_view own(Name);
  if (const std::size_t slash = own.rfind('/'); slash != std::string_view::npos) own.remove_prefix(slash + 1);
  while (!own.empty()) {
    const std::size_t length = detail::Utf8Decode(own).Length;
    if (length == 0) return true;
    own.remove_prefix(length);
  }
  return false;
}

}  // namespace

// Every look at a name of this test program comes here (under whatever name the system's headers give the function
// for the build's file offsets and times): the system's, through the look relative to a folder, unless the medium
// refuses the name.
extern "C" int lstat(const char* Name, struct stat* St) noexcept {
  if (Refused(Name)) {
    errno = EINVAL;
    return -1;
  }
  return fstatat(AT_FDCWD, Name, St, AT_SYMLINK_NOFOLLOW);
}

// Every opening by name of this test program comes here (as lstat): the system's, through the opening relative to a
// folder, unless the medium refuses the name.
extern "C" int open(const char* Name, int Flags, ...) {
  mode_t mode = 0;
  if ((Flags & O_CREAT) != 0 || (Flags & O_TMPFILE) == O_TMPFILE) {
    va_list rest;
    va_start(rest, Flags);
    mode = static_cast<mode_t>(va_arg(rest, int));
    va_end(rest);
  }
  if (Refused(Name)) {
    errno = EINVAL;
    return -1;
  }
  return openat(AT_FDCWD, Name, Flags, mode);
}

// Every rename of this test program comes here: the system's rename, unless it is the one to kill at.
extern "C" int rename(const char* From, const char* To) noexcept {
  using TRename = int (*)(const char*, const char*);
  static const auto systemRename = reinterpret_cast<TRename>(::dlsym(RTLD_NEXT, "rename"));
  if (!KillAtRenameTo.empty() && KillAtRenameTo == To) _exit(0);
  if (RenamedNames != nullptr) RenamedNames->insert(RenamedNames->end(), {From, To});
  return systemRename(From, To);
}

namespace {

namespace fs = std::filesystem;
using testsupport::AsUser;
using testsupport::FirstUser;
using testsupport::Nobody;
using testsupport::SecondUser;
using testsupport::SharedGroup;
using testsupport::ThirdUser;

// A 3 x 2 x 4 cube with distinct values, a mask with one masked pixel, and meta data sized for them.
class DataSetWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    detail::SetClock([] { return EncodeDate(2025, 1, 2) + EncodeTime(3, 4, 5, 0); });
    Cube.Resize(3, 2, 4, 1);
    for (Integer x = 1; x <= 3; ++x)
      for (Integer y = 1; y <= 2; ++y)
        for (Integer l = 1; l <= 4; ++l) Cube.SetVal(x, y, l, 1, x + 10.0 * y + 100.0 * l);
    Mask.Resize(3, 2);
    Mask.SetVal(3, 2, 7);
    Meta.ResizeContainers(3, 2, 4, 1);
    Meta.Clear();
    Meta.DFileDate = Now();
    WorkDir = Dir.File("work") + "/";
    fs::create_directories(WorkDir);
  }
  void TearDown() override {
    detail::SetClock({});
    WorkDir.clear();
  }
  // The files in folder Sub of the test's folder, sorted.
  std::vector<std::string> FilesIn(const std::string& Sub) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir.File(Sub))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  testsupport::TempDir Dir;
  TMat4D Cube{nullptr};
  TIntMatrix Mask{nullptr};
  TMetaData Meta{nullptr};
};

TEST_F(DataSetWriterTest, WritesTheThreeFilesAsTheirOwnWritersDoWithTheCubesChecksum) {
  fs::create_directories(Dir.File("d"));
  fs::create_directories(Dir.File("ref"));
  Cube.SaveBinary(Dir.File("ref/c.cube"), 0, 0);
  Mask.SaveBinary(Dir.File("ref/c.imsk"));
  const std::string crc = Cube.CRCofData();

  for (const char* name : {"d/run7", "d/run7.qrnl"}) {
    SCOPED_TRACE(name);
    SaveDataSet(Dir.File(name), Cube, Mask, Meta, nullptr);
    EXPECT_EQ(FilesIn("d"), (std::vector<std::string>{"run7.cube", "run7.imsk", "run7.qrnl"}));
    EXPECT_EQ(testsupport::ReadAllBytes(Dir.File("d/run7.cube")), testsupport::ReadAllBytes(Dir.File("ref/c.cube")));
    EXPECT_EQ(testsupport::ReadAllBytes(Dir.File("d/run7.imsk")), testsupport::ReadAllBytes(Dir.File("ref/c.imsk")));
    EXPECT_EQ(Meta.DataFPath, Dir.File("d") + "/");
    EXPECT_EQ(Meta.DataCubeCRC, crc);
    const std::string header = testsupport::ReadAllBytes(Dir.File("d/run7.qrnl"));
    EXPECT_NE(header.find("\\datacrc " + crc + "\r\n"), std::string::npos);
    EXPECT_NE(header.find("\\datetime 2025-01-02 03:04:05\r\n"), std::string::npos);
  }
  EXPECT_EQ(Meta.DataFName, "run7.qrnl");
}

TEST_F(DataSetWriterTest, AFailureLeavesNoNewFileAndNoTemporary) {
  fs::create_directories(Dir.File("d"));
  {
    SCOPED_TRACE("missing folder");
    EXPECT_THROW(SaveDataSet(Dir.File("nowhere/run7"), Cube, Mask, Meta, nullptr), Exception);
    EXPECT_FALSE(fs::exists(Dir.File("nowhere")));
  }
  {
    SCOPED_TRACE("header name taken by a folder");
    fs::create_directories(Dir.File("d/run7.qrnl"));
    EXPECT_THROW(SaveDataSet(Dir.File("d/run7"), Cube, Mask, Meta, nullptr), Exception);
    EXPECT_EQ(FilesIn("d"), (std::vector<std::string>{"run7.qrnl"}));
  }
  {
    SCOPED_TRACE("a cube too large for the disk quota");
    // An older data set stays as it was when the new one cannot be written in full.
    fs::remove(Dir.File("d/run7.qrnl"));
    SaveDataSet(Dir.File("d/run7"), Cube, Mask, Meta, nullptr);
    const std::string oldCube = testsupport::ReadAllBytes(Dir.File("d/run7.cube"));
    const std::string oldHeader = testsupport::ReadAllBytes(Dir.File("d/run7.qrnl"));
    TMat4D big(nullptr);
    big.Resize(3, 2, 4, 2);
    Meta.ResizeContainers(3, 2, 4, 2);
    const pid_t child = fork();
    if (child == 0) {
      rlimit limit{1024, 1024};  // the cube needs more than this
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);
      bool raised = false;
      try {
        SaveDataSet(Dir.File("d/run7"), big, Mask, Meta, nullptr);
      } catch (const Exception&) {
        raised = true;
      }
      _exit(raised ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(FilesIn("d"), (std::vector<std::string>{"run7.cube", "run7.imsk", "run7.qrnl"}));
    EXPECT_EQ(testsupport::ReadAllBytes(Dir.File("d/run7.cube")), oldCube);
    EXPECT_EQ(testsupport::ReadAllBytes(Dir.File("d/run7.qrnl")), oldHeader);
  }
}

// A pipe under a name of the data set would block the writer that opens it until a reader comes: the save refuses
// it before it writes anything. The test holds the pipe open for reading, so a writer that opens it anyway
// writes into it instead of blocking.
TEST_F(DataSetWriterTest, ATargetThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten) {
  fs::create_directories(Dir.File("d"));
  testsupport::WriteAllBytes(WorkDir + "$PHCACHE_a.png", "photo");
  Meta.NumPhotos = 1;
  Meta.Photos[1].FName = "a.png";
  Integer reports = 0;  // the cube's and the mask's progress: any is a write
  const TOnPercentDoneEvent progress = [&](TObject*, Integer) { ++reports; };
  for (const char* name : {"run7.cube", "run7.imsk", "run7.qrnl", "a.png"}) {
    SCOPED_TRACE(name);
    const std::string pipe = Dir.File(std::string("d/") + name);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    try {
      SaveDataSet(Dir.File("d/run7"), Cube, Mask, Meta, progress);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "I/O error 65536 on \"" + pipe + "\": Not a regular file");
    }
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0);  // no byte in the pipe
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(FilesIn("d"), (std::vector<std::string>{name}));
    close(reader);
    fs::remove(pipe);
  }
}

// Symbolic links under the names of the set and of a photo, all to one file outside: the save replaces each link
// with its new file and never writes the file that they point to.
TEST_F(DataSetWriterTest, LinksUnderTheNamesOfTheSetAreReplacedAndWhatTheyPointToIsNeverWritten) {
  fs::create_directories(Dir.File("d"));
  fs::create_directories(Dir.File("ref"));
  testsupport::WriteAllBytes(Dir.File("outside"), "outside");
  testsupport::WriteAllBytes(WorkDir + "$PHCACHE_a.png", "photo");
  Meta.NumPhotos = 1;
  Meta.Photos[1].FName = "a.png";
  SaveDataSet(Dir.File("ref/run7"), Cube, Mask, Meta, nullptr);
  for (const char* name : {"run7.cube", "run7.imsk", "run7.qrnl", "a.png"})
    fs::create_symlink(Dir.File("outside"), Dir.File(std::string("d/") + name));
  SaveDataSet(Dir.File("d/run7"), Cube, Mask, Meta, nullptr);
  EXPECT_EQ(testsupport::ReadAllBytes(Dir.File("outside")), "outside");
  for (const char* name : {"run7.cube", "run7.imsk", "a.png"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Dir.File(std::string("d/") + name))));
    EXPECT_EQ(testsupport::ReadAllBytes(Dir.File(std::string("d/") + name)),
              testsupport::ReadAllBytes(Dir.File(std::string("ref/") + name)));
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Dir.File("d/run7.qrnl"))));
  EXPECT_NE(testsupport::ReadAllBytes(Dir.File("d/run7.qrnl")).find("\\datacrc " + Cube.CRCofData() + "\r\n"),
            std::string::npos);
  EXPECT_EQ(FilesIn("d"), (std::vector<std::string>{"a.png", "run7.cube", "run7.imsk", "run7.qrnl"}));
}

TEST_F(DataSetWriterTest, PhotosComeFromTheHostsCacheOrFromBesideThePreviousHeader) {
  fs::create_directories(Dir.File("old"));
  fs::create_directories(Dir.File("new"));
  testsupport::WriteAllBytes(Dir.File("old/a.png"), "old a");
  testsupport::WriteAllBytes(Dir.File("old/b.png"), "old b");
  testsupport::WriteAllBytes(WorkDir + "$PHCACHE_a.png", "cached a");
  testsupport::WriteAllBytes(Dir.File("new/a.png"), "stale a");
  Meta.DataFPath = Dir.File("old") + "/";
  Meta.NumPhotos = 3;
  Meta.Photos[1].FName = "a.png";
  Meta.Photos[2].FName = "b.png";
  Meta.Photos[3].FName = "missing.png";
  SaveDataSet(Dir.File("new/set"), Cube, Mask, Meta, nullptr);
  EXPECT_EQ(testsupport::ReadAllBytes(Dir.File("new/a.png")), "cached a");
  EXPECT_EQ(testsupport::ReadAllBytes(Dir.File("new/b.png")), "old b");
  EXPECT_FALSE(fs::exists(Dir.File("new/missing.png")));
  EXPECT_NE(testsupport::ReadAllBytes(Dir.File("new/set.qrnl")).find("\\photos 3\r\n"), std::string::npos);
}

TEST_F(DataSetWriterTest, ASaveRemovesTheTemporaryFilesThatAKilledSaveLeftBesideItsFiles) {
  fs::create_directories(Dir.File("d"));
  const std::string ended = std::to_string(testsupport::EndedProcessId());
  const std::string running = std::to_string(getppid());
  // Under the set's lock no other writer of the set is at work: the set's leftovers go whatever process id they
  // carry, a photo's only where its writer has ended.
  const std::vector<std::string> left = {".run7.cube." + ended + "-1.tmp", ".run7.cube." + ended + "-2.tmp",
                                         ".run7.imsk." + ended + "-3.tmp", ".run7.qrnl." + ended + "-4.tmp",
                                         ".a.png." + ended + "-5.tmp",      ".run7.cube." + running + "-1.tmp"};
  const std::vector<std::string> others = {".a.png." + running + "-1.tmp", ".run8.cube." + ended + "-1.tmp",
                                           "notes.txt"};
  for (const auto& name : left) testsupport::WriteAllBytes(Dir.File("d/" + name), "left");
  for (const auto& name : others) testsupport::WriteAllBytes(Dir.File("d/" + name), "other");
  testsupport::WriteAllBytes(WorkDir + "$PHCACHE_a.png", "photo");
  Meta.NumPhotos = 1;
  Meta.Photos[1].FName = "a.png";
  SaveDataSet(Dir.File("d/run7"), Cube, Mask, Meta, nullptr);
  std::vector<std::string> expected = others;
  for (const char* name : {"a.png", "run7.cube", "run7.imsk", "run7.qrnl"}) expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn("d"), expected);
}

TEST_F(DataSetWriterTest, TheCubeAndTheMaskGetTheirOwnProgressHandlersBack) {
  // The save's handler reports to a window that is closed after the save; the handlers that the cube and the mask
  // had before must be theirs again, whether the save succeeded or raised.
  fs::create_directories(Dir.File("d"));
  std::vector<TObject*> own;
  Cube.OnPercentDone = [&](TObject* Sender, Integer) { own.push_back(Sender); };
  Mask.OnPercentDone = [&](TObject* Sender, Integer) { own.push_back(Sender); };
  struct Case {
    const char* Name;
    bool Fails;
  };
  for (const Case c : {Case{"d/run7", false}, {"nowhere/run7", true}}) {
    SCOPED_TRACE(c.Name);
    auto window = std::make_unique<std::vector<TObject*>>();
    const TOnPercentDoneEvent progress = [shown = window.get()](TObject* Sender, Integer) { shown->push_back(Sender); };
    if (c.Fails)
      EXPECT_THROW(SaveDataSet(Dir.File(c.Name), Cube, Mask, Meta, progress), Exception);
    else
      SaveDataSet(Dir.File(c.Name), Cube, Mask, Meta, progress);
    if (!c.Fails) {
      EXPECT_NE(std::count(window->begin(), window->end(), &Cube), 0);
      EXPECT_NE(std::count(window->begin(), window->end(), &Mask), 0);
    }
    EXPECT_TRUE(own.empty());
    window.reset();
    Cube.FirePercentDone(50);
    Mask.FirePercentDone(50);
    EXPECT_EQ(own, (std::vector<TObject*>{&Cube, &Mask}));
    own.clear();
  }
  // Without a handler of the save the containers report nothing while it runs.
  SaveDataSet(Dir.File("d/run8"), Cube, Mask, Meta, nullptr);
  EXPECT_TRUE(own.empty());
  Cube.FirePercentDone(50);
  EXPECT_EQ(own, std::vector<TObject*>{&Cube});
}

// Every file in the folder Sub of Dir with its bytes, sorted by name.
std::map<std::string, std::string> Snapshot(const testsupport::TempDir& Dir, const std::string& Sub) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(Dir.File(Sub)))
    files[e.path().filename().string()] = e.is_directory() ? "<folder>" : testsupport::ReadAllBytes(e.path());
  return files;
}

// An old data set and a new one of another size, each as the save writes it alone: the commit must leave one of
// them under the real names.
class DataSetCommitTest : public DataSetWriterTest {
protected:
  void SetUp() override {
    DataSetWriterTest::SetUp();
    NewCube.Resize(3, 2, 5, 1);
    for (Integer l = 1; l <= 5; ++l) NewCube.SetVal(2, 1, l, 1, -l);
    fs::create_directories(Dir.File("old"));
    fs::create_directories(Dir.File("new"));
    SaveDataSet(Dir.File("old/run7"), Cube, Mask, Meta, nullptr);
    OldSet = Snapshot(Dir, "old");
    SaveNew("new/run7");
    NewSet = Snapshot(Dir, "new");
  }
  void SaveNew(const std::string& Name) {
    Meta.ResizeContainers(3, 2, 5, 1);
    SaveDataSet(Dir.File(Name), NewCube, Mask, Meta, nullptr);
  }
  // The new set saved as Sub + "/run7", named from the test's folder (in which the users' children of AsUser start),
  // the work folder too; where Step is given, ended there as a kill ends it.
  void SaveNewHere(const std::string& Sub, const char* Step = nullptr) {
    if (Step != nullptr)
      detail::SetDataSetSaveObserver([Step](const std::string& Reached) {
        if (Reached == Step) _exit(0);
      });
    WorkDir = "work/";
    Meta.ResizeContainers(3, 2, 5, 1);
    SaveDataSet(Sub + "/run7", NewCube, Mask, Meta, nullptr);
  }
  // A folder Sub that holds the old data set, or nothing.
  void Prepare(const std::string& Sub, bool WithOldSet) {
    fs::create_directories(Dir.File(Sub));
    if (WithOldSet)
      for (const auto& [name, bytes] : OldSet) testsupport::WriteAllBytes(Dir.File(Sub + "/" + name), bytes);
  }
  // A child process saves the new set Name into folder Sub and ends there as a kill ends it (no destructor runs)
  // once the save reaches Step.
  void KilledSave(const std::string& Sub, const std::string& Step, const std::string& Name = "run7") {
    const pid_t child = fork();
    if (child == 0) {
      detail::SetDataSetSaveObserver([Step](const std::string& Reached) {
        if (Reached == Step) _exit(0);
      });
      try {
        SaveNew(Sub + "/" + Name);
      } catch (...) {
      }
      _exit(1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // The files of folder Sub under the data set's own names (no temporary file, no journal).
  std::map<std::string, std::string> RealNames(const std::string& Sub) const {
    std::map<std::string, std::string> holds;
    for (const auto& [name, bytes] : Snapshot(Dir, Sub))
      if (name[0] != '.') holds[name] = bytes;
    return holds;
  }
  TMat4D NewCube{nullptr};
  std::map<std::string, std::string> OldSet, NewSet, NoFiles;
};

const char* const SaveSteps[] = {"begin",        "written",      "journal written", "cube renamed",
                                 "mask renamed", "header renamed", "journal removed"};

// The save is killed at each of its steps (the child process ends there as a kill ends it: no destructor runs),
// and the commit is finished as the next start of the module finishes it, on the same mount or after the medium
// came back with other device or inode numbers (tests/support/remounted_journal.h): until the journal is written
// the old set stays, from then on the whole new one is put in place, and the folder holds nothing else. A save
// afterwards writes the new set over it.
TEST_F(DataSetCommitTest, AKillAtAnyStepLeavesTheOldSetOrTheWholeNewOneOnceFinished) {
  int i = 0;
  for (const testsupport::TRemount& remount : testsupport::Remounts) {
    for (const char* step : SaveSteps) {
      for (const bool withOldSet : {true, false}) {
        SCOPED_TRACE(std::string(step) + (withOldSet ? ", over an old set, " : ", in an empty folder, ") +
                     remount.Case);
        const std::string sub = "kill" + std::to_string(++i);
        Prepare(sub, withOldSet);
        KilledSave(sub, step);
        if (fs::exists(Dir.File(sub + "/.run7.commit")))
          testsupport::RemountJournal(Dir.File(sub + "/.run7.commit"), remount);
        FinishInterruptedSave(Dir.File(sub + "/run7.qrnl"));
        const bool committed = std::string(step) != "begin" && std::string(step) != "written";
        // Nothing else: the killed save's temporary and kept files are gone.
        EXPECT_EQ(Snapshot(Dir, sub), committed ? NewSet : withOldSet ? OldSet : NoFiles);
        SaveNew(sub + "/run7");
        EXPECT_EQ(Snapshot(Dir, sub), NewSet);
      }
    }
  }
}

// A save killed while its commit journal is written (just before the journal's temporary file takes the
// journal's name): the next start leaves the old set and nothing else, neither the journal's temporary file nor
// the kept old files.
TEST_F(DataSetCommitTest, AKillWhileTheJournalIsWrittenLeavesTheOldSetAndNothingElse) {
  int i = 0;
  for (const bool withOldSet : {true, false}) {
    SCOPED_TRACE(withOldSet ? "over an old set" : "in an empty folder");
    const std::string sub = "journal" + std::to_string(++i);
    Prepare(sub, withOldSet);
    const std::string journal = Dir.File(sub + "/.run7.commit");
    const pid_t child = fork();
    if (child == 0) {
      KillAtRenameTo = journal;
      try {
        SaveNew(sub + "/run7");
      } catch (...) {
      }
      _exit(1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the journal was not renamed into place";
    ASSERT_GT(Snapshot(Dir, sub).size(), (withOldSet ? OldSet : NoFiles).size() + 1) << "no temporary file left";
    FinishInterruptedSave(Dir.File(sub + "/run7"));
    EXPECT_EQ(Snapshot(Dir, sub), withOldSet ? OldSet : NoFiles);
  }
}

// A step of the commit fails (the observer raises there): the save raises that error and the old set is back,
// byte for byte, with nothing else beside it.
TEST_F(DataSetCommitTest, AFailureWithinTheCommitPutsTheOldSetBack) {
  int i = 0;
  for (const char* step : {"journal written", "cube renamed", "mask renamed", "header renamed"}) {
    for (const bool withOldSet : {true, false}) {
      SCOPED_TRACE(std::string(step) + (withOldSet ? ", over an old set" : ", in an empty folder"));
      const std::string sub = "fail" + std::to_string(++i);
      Prepare(sub, withOldSet);
      detail::SetDataSetSaveObserver([step](const std::string& Reached) {
        if (Reached == step) throw EInOutError("planted failure", 5);
      });
      try {
        SaveNew(sub + "/run7");
        ADD_FAILURE() << "no error";
      } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "planted failure");
      }
      detail::SetDataSetSaveObserver({});
      EXPECT_EQ(Snapshot(Dir, sub), withOldSet ? OldSet : NoFiles);
    }
  }
}

// The rename of one file of the set is refused (a folder has taken its name): the save raises the rename's error.
// Where the old file of that name cannot go back while the folder is there, the commit's journal stays and a
// finish says why; once the folder is gone, the next finish puts the whole old set back.
TEST_F(DataSetCommitTest, ARefusedRenameLeavesTheOldSetOnceFinished) {
  const struct {
    const char* Step;  // the moment just before the refused rename
    const char* Refused;
    bool WithOldSet;
  } cases[] = {{"journal written", "run7.cube", true},
               {"cube renamed", "run7.imsk", true},
               {"mask renamed", "run7.qrnl", true},
               {"cube renamed", "run7.imsk", false}};
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Refused) + (c.WithOldSet ? ", over an old set" : ", in an empty folder"));
    const std::string sub = "refused" + std::to_string(++i);
    Prepare(sub, c.WithOldSet);
    const std::string refused = Dir.File(sub + "/" + c.Refused);
    detail::SetDataSetSaveObserver([&](const std::string& Reached) {
      if (Reached != c.Step) return;
      fs::remove(refused);
      fs::create_directories(refused + "/taken");
    });
    try {
      SaveNew(sub + "/run7");
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "I/O error 21 on \"" + refused + "\": Is a directory");
    }
    detail::SetDataSetSaveObserver({});
    // Where an old file could not go back, the finish says so while the folder is there, naming the journal.
    try {
      FinishInterruptedSave(Dir.File(sub + "/run7"));
      EXPECT_FALSE(c.WithOldSet) << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "I/O error 21 on \"" + Dir.File(sub + "/.run7.commit") + "\": Is a directory (\"" +
                                 refused + "\" cannot be put back)");
    }
    fs::remove_all(refused);
    FinishInterruptedSave(Dir.File(sub + "/run7"));
    EXPECT_EQ(Snapshot(Dir, sub), c.WithOldSet ? OldSet : NoFiles);
  }
}

// A save killed once the cube was renamed, in a folder that is then moved or reached through a symbolic link: the
// finish there, or the next save, puts the whole new set in place.
TEST_F(DataSetCommitTest, AKilledSaveInAMovedOrLinkedFolderIsFinishedThere) {
  for (const bool moved : {true, false}) {
    SCOPED_TRACE(moved ? "moved" : "linked");
    const std::string sub = moved ? "before" : "real";
    Prepare(sub, true);
    KilledSave(sub, "cube renamed");
    const std::string now = moved ? "after" : "link";
    if (moved)
      fs::rename(Dir.File(sub), Dir.File(now));
    else
      fs::create_directory_symlink(Dir.File(sub), Dir.File(now));
    FinishInterruptedSave(Dir.File(now + "/run7"));
    EXPECT_EQ(RealNames(moved ? now : sub), NewSet);
    SaveNew(now + "/run7");
    EXPECT_EQ(Snapshot(Dir, moved ? now : sub), NewSet);
  }
}

// Two data sets in one folder whose names agree in all but their last bytes, longer than the part of a name that
// a temporary file can carry: a save of the one leaves alone what a killed save of the other left, whose finish
// then puts its whole new set in place.
TEST_F(DataSetCommitTest, ASaveOfAnotherSetLeavesAloneWhatAKilledSaveLeft) {
  const std::string x = std::string(230, 'n') + "x", y = std::string(230, 'n') + "y";
  Prepare("long", false);
  Meta.ResizeContainers(3, 2, 4, 1);
  SaveDataSet(Dir.File("long/" + x), Cube, Mask, Meta, nullptr);
  KilledSave("long", "cube renamed", x);
  Meta.ResizeContainers(3, 2, 4, 1);
  SaveDataSet(Dir.File("long/" + y), Cube, Mask, Meta, nullptr);
  FinishInterruptedSave(Dir.File("long/" + x));
  const std::map<std::string, std::string> files = Snapshot(Dir, "long");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{x + ".cube", x + ".imsk", x + ".qrnl", y + ".cube", y + ".imsk",
                                             y + ".qrnl"}));
  EXPECT_EQ(files.at(x + ".cube"), NewSet.at("run7.cube"));
  EXPECT_NE(files.at(x + ".qrnl").find("\\datacrc " + NewCube.CRCofData() + "\r\n"), std::string::npos);
  EXPECT_EQ(files.at(y + ".cube"), OldSet.at("run7.cube"));
}

// A pipe from a child process to the test: the child says where it is, and waits for the test to let it go on.
class TChildSignal {
public:
  TChildSignal() {
    if (pipe(FToTest) != 0 || pipe(FToChild) != 0) ADD_FAILURE() << "no pipe";
  }
  ~TChildSignal() {
    for (const int fd : {FToTest[0], FToTest[1], FToChild[0], FToChild[1]}) close(fd);
  }
  // In the child: says so, then waits until the test lets it go on (or ends).
  void Hold() const {
    char byte = 'h';
    if (write(FToTest[1], &byte, 1) != 1) _exit(9);
    if (read(FToChild[0], &byte, 1) < 0) _exit(9);
  }
  // In the test: whether the child said so within half a minute.
  bool Held() const {
    pollfd p{FToTest[0], POLLIN, 0};
    char byte = 0;
    return poll(&p, 1, 30000) == 1 && read(FToTest[0], &byte, 1) == 1;
  }
  void LetGo() const {
    const char byte = 'g';
    if (write(FToChild[1], &byte, 1) != 1) ADD_FAILURE() << "the child is gone";
  }

private:
  int FToTest[2] = {-1, -1};
  int FToChild[2] = {-1, -1};
};

// The exit status of a child process, -1 where it did not exit.
int ExitStatusOf(pid_t Child) {
  int status = -1;
  if (waitpid(Child, &status, 0) != Child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The result of a save in the child: 0 when it wrote the set, 1 when it raised.
[[noreturn]] void SaveInChild(const std::function<void()>& Save) {
  try {
    Save();
  } catch (const Exception&) {
    _exit(1);
  }
  _exit(0);
}

// A save (a child process) is held within its commit, its cube renamed, when another process saves the same set
// and when it starts and finishes what it finds: the other save is refused, naming the set and why, and the start
// leaves the set as it is; then the held save completes, and its whole new set stands.
TEST_F(DataSetCommitTest, ASecondWriterLeavesASaveAtWorkAlone) {
  Prepare("busy", true);
  const TChildSignal signal;
  const pid_t child = fork();
  if (child == 0) {
    detail::SetDataSetSaveObserver([&signal](const std::string& Reached) {
      if (Reached == "cube renamed") signal.Hold();
    });
    SaveInChild([&] { SaveNew("busy/run7"); });
  }
  ASSERT_TRUE(signal.Held());
  const std::map<std::string, std::string> during = Snapshot(Dir, "busy");
  Meta.ResizeContainers(3, 2, 4, 1);
  try {
    SaveDataSet(Dir.File("busy/run7"), Cube, Mask, Meta, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(),
              "I/O error 65539 on \"" + Dir.File("busy/run7.qrnl") + "\": Being written by another process");
  }
  FinishInterruptedSave(Dir.File("busy/run7"));
  EXPECT_EQ(Snapshot(Dir, "busy"), during);
  signal.LetGo();
  EXPECT_EQ(ExitStatusOf(child), 0);
  EXPECT_EQ(Snapshot(Dir, "busy"), NewSet);
}

// A save (a child process) holds the set's lock when another process comes, which finds it held at its first try
// and waits: for a save that is just ending (held once its commit is complete, then let go), which the second
// save then writes over, and for a save within its commit that is killed a moment after, whose commit the start
// then finishes.
TEST_F(DataSetCommitTest, ASecondWriterWaitsForASaveThatIsEndingAndAStartForOneJustKilled) {
  const struct {
    const char* Name;
    const char* Held;  // the save's step where it is held
    bool Killed;       // else let go
  } cases[] = {{"a save that is ending, then a second save", "journal removed", false},
               {"a save killed within its commit, then a start", "cube renamed", true}};
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string sub = "wait" + std::to_string(++i);
    Prepare(sub, true);
    const TChildSignal signal;
    const pid_t child = fork();
    if (child == 0) {
      detail::SetDataSetSaveObserver([&signal, &c](const std::string& Reached) {
        if (Reached == c.Held) signal.Hold();
      });
      SaveInChild([&] { SaveNew(sub + "/run7"); });
    }
    ASSERT_TRUE(signal.Held());
    int tries = 0, firstTry = 0, ended = -1;
    const testsupport::TScopedLockCall call([&](int Fd) {
      const int locked = flock(Fd, LOCK_EX | LOCK_NB);
      if (++tries == 1) {
        firstTry = locked == 0 ? 0 : errno;
        if (c.Killed)
          kill(child, SIGKILL);
        else
          signal.LetGo();
        waitpid(child, &ended, 0);
        errno = firstTry;
      }
      return locked;
    });
    if (c.Killed) {
      FinishInterruptedSave(Dir.File(sub + "/run7"));
    } else {
      Meta.ResizeContainers(3, 2, 4, 1);
      SaveDataSet(Dir.File(sub + "/run7"), Cube, Mask, Meta, nullptr);
    }
    EXPECT_EQ(firstTry, EWOULDBLOCK);
    EXPECT_TRUE(c.Killed ? WIFSIGNALED(ended) : WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << ended;
    EXPECT_EQ(Snapshot(Dir, sub), c.Killed ? NewSet : OldSet);
  }
}

// Where the folder's file system has no flock, a save fails naming the lock file and the system's reason before
// it touches anything, and a start does nothing: the old set stays, with nothing beside it.
TEST_F(DataSetCommitTest, WhereNoLockCanBeTakenASaveFailsAndLeavesNothing) {
  Prepare("nolock", true);
  const testsupport::TScopedLockCall call([](int) {
    errno = ENOLCK;
    return -1;
  });
  try {
    SaveNew("nolock/run7");
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "I/O error 37 on \"" + Dir.File("nolock/.run7.lock") + "\": No locks available");
  }
  FinishInterruptedSave(Dir.File("nolock/run7"));
  EXPECT_EQ(Snapshot(Dir, "nolock"), OldSet);
}

// Data sets whose names come near the limit of a name, whose journal and lock would be longer than a name can be:
// they get the set's name shortened as the names of temporary files have it, where a set's name fits it stays
// whole as an earlier build wrote it. A save of each is killed within its commit; a save of another set whose name
// agrees in all but its last byte leaves those alone, and the next start of each puts its whole new set in place.
TEST_F(DataSetCommitTest, ASetNamedNearTheLimitOfANameIsSavedAndAKilledSaveFinished) {
  const std::string fits(247, 'n');  // ".<name>.commit" of 255 bytes
  const std::string x = std::string(249, 'n') + "x", y = std::string(249, 'n') + "y";  // targets of 255 bytes
  Prepare("long", false);
  for (const std::string& name : {fits, x}) {
    SCOPED_TRACE(name.size());
    KilledSave("long", "cube renamed", name);
    std::vector<std::string> hidden;
    for (const auto& [entry, bytes] : Snapshot(Dir, "long"))
      if (entry.size() >= 6 && (entry.ends_with(".commit") || entry.ends_with(".lock"))) hidden.push_back(entry);
    if (name == fits) {
      EXPECT_EQ(hidden, (std::vector<std::string>{"." + fits + ".commit", "." + fits + ".lock"}));
    } else {
      const std::string part = "." + x.substr(0, 183) + "~";
      ASSERT_EQ(hidden.size(), 4u);
      for (const std::string& h : {hidden[2], hidden[3]})
        EXPECT_TRUE(h.starts_with(part) && h.size() == part.size() + 16 + (h.ends_with(".lock") ? 5 : 7)) << h;
    }
  }
  Meta.ResizeContainers(3, 2, 4, 1);
  SaveDataSet(Dir.File("long/" + y), Cube, Mask, Meta, nullptr);
  for (const std::string& name : {fits, x, y}) FinishInterruptedSave(Dir.File("long/" + name));
  const std::map<std::string, std::string> files = Snapshot(Dir, "long");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{fits + ".cube", fits + ".imsk", fits + ".qrnl", x + ".cube",
                                             x + ".imsk", x + ".qrnl", y + ".cube", y + ".imsk", y + ".qrnl"}));
  for (const std::string& name : {fits, x}) {
    EXPECT_EQ(files.at(name + ".cube"), NewSet.at("run7.cube"));
    EXPECT_NE(files.at(name + ".qrnl").find("\\datacrc " + NewCube.CRCofData() + "\r\n"), std::string::npos);
  }
  EXPECT_EQ(files.at(y + ".cube"), OldSet.at("run7.cube"));
}

// S repeated Count times.
std::string Times(std::size_t Count, const std::string& S) {
  std::string out;
  for (std::size_t i = 0; i < Count; ++i) out += S;
  return out;
}

// Whether Name is UTF-8 throughout.
bool IsUtf8(std::string_view Name) {
  for (std::size_t n; !Name.empty(); Name.remove_prefix(n))
    if ((n = detail::Utf8Decode(Name).Length) == 0) return false;
  return true;
}

// The files of Set (named "run7" + an extension) under the set's name Name.
std::map<std::string, std::string> Named(const std::map<std::string, std::string>& Set, const std::string& Name) {
  std::map<std::string, std::string> named;
  for (const auto& [file, bytes] : Set) named[Name + file.substr(4)] = bytes;
  return named;
}

// Data sets named in letters of several bytes, whose names of temporary files (and of the journal's own temporary
// file) carry a part of the name that a cut after byte 183 would end within a letter, which file systems that keep
// names in UTF-16 refuse: a save killed within its commit is finished, and a save over the set makes nothing but
// names in UTF-8 within the limit of a name, looked at after each step and at each rename.
TEST_F(DataSetCommitTest, ASetNamedInLettersOfSeveralBytesGetsNamesThatEndBetweenLetters) {
  const std::string names[] = {Times(120, "\xC3\xA9"), Times(80, "\xE4\xB8\xAD"), Times(60, "\xF0\x9F\x99\x82"),
                               Times(92, "\xD0\xB6"), Times(93, "\xCE\xBB"), Times(125, "\xC3\xA9")};
  int i = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes, starting with " + name.substr(0, 4));
    const std::string sub = "letters" + std::to_string(++i);
    Prepare(sub, false);
    for (const auto& [file, bytes] : Named(OldSet, name)) testsupport::WriteAllBytes(Dir.File(sub + "/" + file), bytes);
    KilledSave(sub, "cube renamed", name);
    FinishInterruptedSave(Dir.File(sub + "/" + name));
    EXPECT_EQ(Snapshot(Dir, sub), Named(NewSet, name));

    std::vector<std::string> seen;
    detail::SetDataSetSaveObserver([&](const std::string&) {
      for (const auto& [file, bytes] : Snapshot(Dir, sub)) seen.push_back(file);
    });
    RenamedNames = &seen;
    SaveNew(sub + "/" + name);
    RenamedNames = nullptr;
    detail::SetDataSetSaveObserver({});
    // The lock under an earlier build's name is taken where the medium takes that name, on purpose.
    const std::string earlierLock = "." + detail::ByteCutNamePart(name) + ".lock";
    for (const std::string& path : seen) {
      const std::string file = fs::path(path).filename().string();
      EXPECT_TRUE((IsUtf8(file) || file == earlierLock) && file.size() <= 255) << file;
    }
  }
}

// A save of an earlier build, which cut a long name after byte 183 whatever letter ended there, killed within its
// commit of a set whose journal and lock carry that part (a name of 250 bytes): its journal, temporary files, kept
// files and lock under the earlier names are found, and the start puts the whole new set in place.
TEST_F(DataSetCommitTest, AKilledSaveOfAnEarlierBuildUnderItsByteCutNamesIsFinished) {
  const std::string name = Times(125, "\xC3\xA9");
  Prepare("earlier", false);
  for (const auto& [file, bytes] : Named(OldSet, name)) testsupport::WriteAllBytes(Dir.File("earlier/" + file), bytes);
  KilledSave("earlier", "cube renamed", name);
  // The earlier build's names: each part of this build's in the killed save's names and journal as it cut it.
  std::vector<std::pair<std::string, std::string>> parts;
  for (const std::string& own : {name, name + ".cube", name + ".imsk", name + ".qrnl"})
    parts.emplace_back(detail::ShortNamePart(own), detail::ByteCutNamePart(own));
  const auto earlier = [&parts](std::string S) {
    for (const auto& [mine, old] : parts)
      for (std::size_t at = 0; (at = S.find(mine, at)) != std::string::npos; at += old.size())
        S.replace(at, mine.size(), old);
    return S;
  };
  int renamed = 0;
  for (const auto& [file, bytes] : Snapshot(Dir, "earlier")) {
    if (earlier(file) == file) continue;
    ++renamed;
    const std::string from = Dir.File("earlier/" + file), to = Dir.File("earlier/" + earlier(file));
    if (file.ends_with(".commit")) {
      testsupport::WriteAllBytes(to, earlier(bytes));
      fs::remove(from);
    } else {
      fs::rename(from, to);
    }
  }
  ASSERT_EQ(renamed, 7);  // the journal, the lock, the three kept files, the mask's and the header's temporary files
  ASSERT_TRUE(fs::exists(Dir.File("earlier/." + detail::ByteCutNamePart(name) + ".commit")));
  FinishInterruptedSave(Dir.File("earlier/" + name));
  EXPECT_EQ(Snapshot(Dir, "earlier"), Named(NewSet, name));
}

// A save of an earlier build holds the lock under its own name of a set's lock: a save here waits for it, and
// fails naming the header once the wait is over, the folder as it was.
TEST_F(DataSetCommitTest, ASaveWaitsForTheLockOfAnEarlierBuildUnderItsByteCutName) {
  const std::string name = Times(125, "\xC3\xA9");
  Prepare("earlier", false);
  const std::string lock = Dir.File("earlier/." + detail::ByteCutNamePart(name) + ".lock");
  const int held = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  try {
    SaveNew("earlier/" + name);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "I/O error 65539 on \"" + Dir.File("earlier/" + name + ".qrnl") +
                               "\": Being written by another process");
  }
  close(held);
  fs::remove(lock);
  EXPECT_TRUE(Snapshot(Dir, "earlier").empty());
}

// Data sets whose names are too long for their files (the name and an extension of 5 bytes longer than the 255
// bytes of a name): a save is refused with the system's error naming the cube before anything is written, the
// folder as it was; a start does nothing either.
TEST_F(DataSetCommitTest, ASetWhoseFilesCannotExistIsRefusedBeforeAnythingIsWritten) {
  Prepare("toolong", true);
  const std::string names[] = {std::string(251, 'n'), std::string(252, 'n'), std::string(253, 'n'),
                               Times(127, "\xC3\xA9"), std::string(255, 'n'), std::string(300, 'n')};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    try {
      SaveNew("toolong/" + name);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(),
                "I/O error 36 on \"" + Dir.File("toolong/" + name + ".cube") + "\": File name too long");
    }
    EXPECT_EQ(Snapshot(Dir, "toolong"), OldSet);
    FinishInterruptedSave(Dir.File("toolong/" + name));
    EXPECT_EQ(Snapshot(Dir, "toolong"), OldSet);
  }
}

// What a save of an earlier build, which did not refuse such names, left of a set whose files cannot exist: the
// three temporary files, named by its byte cut, and the journal that names them, under its name of the journal,
// going forward with no old file kept (the first rename failed, and nothing could be put back). The next start
// removes all of it, and the folder holds only the other set that it held.
TEST_F(DataSetCommitTest, AStartRemovesWhatAnEarlierBuildLeftOfASetWhoseFilesCannotExist) {
  namespace rj = detail::replace_journal;
  Prepare("toolong", true);
  const std::string folder = Dir.File("toolong/");
  const std::string ended = std::to_string(testsupport::EndedProcessId());
  for (const std::string& name : {std::string(251, 'n'), Times(126, "\xC3\xA9") + "x"}) {
    SCOPED_TRACE(name.size());
    std::vector<rj::TEntry> entries;
    for (const char* extension : {".cube", ".imsk", ".qrnl"}) {
      const std::string own = name + extension;
      const std::string temporary = folder + "." + detail::ByteCutNamePart(own) + "." + ended + "-" +
                                    std::to_string(entries.size() + 1) + ".tmp";
      testsupport::WriteAllBytes(temporary, "new");
      struct stat st {};
      ASSERT_EQ(lstat(temporary.c_str(), &st), 0);
      entries.push_back({temporary, rj::IdentityOf(st), folder + own, rj::NotKept, {}, "", false});
    }
    ASSERT_EQ(rj::WriteJournal(folder + "." + detail::ByteCutNamePart(name) + ".commit", entries, rj::Forward), 0);
    FinishInterruptedSave(folder + name);
    EXPECT_EQ(Snapshot(Dir, "toolong"), OldSet);
  }
}

// On every kind of stick (exFAT, NTFS and FAT, each through its FUSE driver; FAT's dates a rename and keeps times in
// ticks of 2 seconds, neither it nor exFAT's keeps hard links), a save over an old set and one into an empty folder,
// killed at each step, leave the whole old set (killed before the journal was in place) or the whole new one once the
// next start has finished them, and nothing beside the set.
TEST_F(DataSetCommitTest, OnEveryKindOfStickASaveKilledAtEachStepIsFinishedWhole) {
  const testsupport::TExfatImage exfat(Dir, "exfat");
  const testsupport::TNtfsImage ntfs(Dir, "ntfs");
  const testsupport::TFatImage fat(Dir, "fat");
  const struct {
    const char* Medium;
    const testsupport::TFuseImage& Image;
  } sticks[] = {{"exFAT", exfat}, {"NTFS", ntfs}, {"FAT", fat}};
  const char* const steps[] = {"written", "journal written", "cube renamed", "mask renamed", "header renamed",
                               "journal removed"};
  int tried = 0;
  for (const auto& stick : sticks) {
    SCOPED_TRACE(stick.Medium);
    if (!stick.Image.Why.empty()) {
      std::cout << "not on " << stick.Medium << ": " << stick.Image.Why << "\n";
      continue;
    }
    ++tried;
    const std::string medium = std::filesystem::path(stick.Image.Folder()).parent_path().filename().string();
    int i = 0;
    for (const char* step : steps)
      for (const bool withOldSet : {true, false}) {
        SCOPED_TRACE(std::string(step) + (withOldSet ? ", over an old set" : ", in an empty folder"));
        const std::string sub = medium + "/k" + std::to_string(++i);
        Prepare(sub, withOldSet);
        KilledSave(sub, step);
        FinishInterruptedSave(Dir.File(sub + "/run7"));
        const bool committed = std::string(step) != "written";
        EXPECT_EQ(Snapshot(Dir, sub), committed ? NewSet : withOldSet ? OldSet : NoFiles);
      }
  }
  if (tried == 0) GTEST_SKIP() << "no stick could be mounted here";
}

// On exFAT, which refuses a name that ends within a letter (EILSEQ), as a stick is mounted: a set named in letters
// of two bytes whose journal, lock and temporary files carry a part of its name (250 bytes) is saved, also over
// itself, and a save of it killed within its commit is finished by the next start, with nothing left beside the
// set; a set whose files cannot exist is refused with nothing written.
TEST_F(DataSetCommitTest, OnExfatASetNamedInLettersIsSavedAndFinishedAndOneTooLongRefused) {
  const testsupport::TExfatImage stick(Dir, "exfat");
  if (!stick.Why.empty()) GTEST_SKIP() << stick.Why;
  const std::string name = Times(125, "\xC3\xA9");
  SaveNew("exfat/" + name);
  EXPECT_EQ(Snapshot(Dir, "exfat"), Named(NewSet, name));
  for (const auto& [file, bytes] : Named(OldSet, name)) testsupport::WriteAllBytes(Dir.File("exfat/" + file), bytes);
  KilledSave("exfat", "cube renamed", name);
  FinishInterruptedSave(Dir.File("exfat/" + name));
  EXPECT_EQ(Snapshot(Dir, "exfat"), Named(NewSet, name));
  SaveNew("exfat/" + name);
  EXPECT_EQ(Snapshot(Dir, "exfat"), Named(NewSet, name));
  const std::string tooLong(251, 'n');
  try {
    SaveNew("exfat/" + tooLong);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENAMETOOLONG);
  }
  EXPECT_EQ(Snapshot(Dir, "exfat"), Named(NewSet, name));
}

// On NTFS through ntfs-3g, which cannot rename a file over a name of more than 236 UTF-16 units, with the driver's
// own options and with the system's checks of modes: a set whose files and journal keep within that (a name of 228
// bytes, whose journal has 236; one of 248 bytes in 231 letters, whose journal's name is shortened) is saved, saved
// over, and a save of it killed at each step is finished by the next start, with nothing beside the sets. A set whose
// files or journal are longer (a name of 229 bytes, whose journal has 237; of 232 and of 250, whose files have 237
// and 255; one of 249 bytes in 232 letters; one of 228 letters, one of which takes two units) is refused with
// ENAMETOOLONG naming the cube before anything is written, and a start does nothing: the folder stays as it was,
// for the sets that follow.
TEST_F(DataSetCommitTest, OnNtfsASetIsSavedOverAndFinishedWhereItsNamesCanBeRenamedOverAndElseRefused) {
  const struct {
    std::string Name;
    bool Saved;
  } cases[] = {
      {std::string(229, 'n'), false},
      {std::string(228, 'n'), true},
      {std::string(232, 'n'), false},
      {std::string(250, 'n'), false},
      {Times(17, "\xC3\xA9") + std::string(215, 'n'), false},
      {"\xF0\x9F\x99\x82" + std::string(227, 'n'), false},
      {Times(17, "\xC3\xA9") + std::string(214, 'n'), true},
  };
  for (const std::string options : {"", "permissions"}) {
    SCOPED_TRACE("mounted with \"" + options + "\"");
    const std::string sub = "ntfs" + options;
    const testsupport::TNtfsImage stick(Dir, sub, options);
    if (!stick.Why.empty()) GTEST_SKIP() << stick.Why;
    // The sets saved so far, and with them Set under Name.
    std::map<std::string, std::string> saved;
    const auto with = [&saved](const std::map<std::string, std::string>& Set, const std::string& Name) {
      std::map<std::string, std::string> all = Named(Set, Name);
      all.insert(saved.begin(), saved.end());
      return all;
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.Name.size()) + " bytes, starting with " + c.Name.substr(0, 4));
      const std::string set = Dir.File(sub + "/" + c.Name);
      if (!c.Saved) {
        try {
          SaveNew(sub + "/" + c.Name);
          ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
          EXPECT_EQ(e.Message(), "I/O error 36 on \"" + set + ".cube\": File name too long");
        }
        EXPECT_EQ(Snapshot(Dir, sub), saved);
        FinishInterruptedSave(set);
        EXPECT_EQ(Snapshot(Dir, sub), saved);
        continue;
      }
      SaveNew(sub + "/" + c.Name);
      EXPECT_EQ(Snapshot(Dir, sub), with(NewSet, c.Name));
      for (const char* step : SaveSteps) {
        SCOPED_TRACE(step);
        Meta.ResizeContainers(3, 2, 4, 1);
        SaveDataSet(set, Cube, Mask, Meta, nullptr);
        ASSERT_EQ(Snapshot(Dir, sub), with(OldSet, c.Name));
        KilledSave(sub, step, c.Name);
        FinishInterruptedSave(set);
        const bool committed = std::string(step) != "begin" && std::string(step) != "written";
        EXPECT_EQ(Snapshot(Dir, sub), with(committed ? NewSet : OldSet, c.Name));
      }
      saved = Snapshot(Dir, sub);
    }
  }
}

// What a save of an earlier build, which did not refuse such a set on NTFS through ntfs-3g, left once killed after
// its journal was written, over a set whose files that driver cannot rename over (a name of 250 bytes: files of 255
// UTF-16 units, a journal whose name is shortened): the old set, the new files under temporary names, the old files
// kept under names of their own, and the journal going forward. The next start puts the whole new set in place, with
// nothing beside it: renames over the set's names would leave the old cube under a short name and fail at the mask.
// So does a start after one that was killed as it put a file in place, once it had removed the old one.
TEST_F(DataSetCommitTest, OnNtfsAStartFinishesASaveOfAnEarlierBuildOverNamesThatCannotBeRenamedOver) {
  namespace rj = detail::replace_journal;
  const testsupport::TNtfsImage stick(Dir, "ntfs");
  if (!stick.Why.empty()) GTEST_SKIP() << stick.Why;
  const std::string name(250, 'n');
  const std::string ended = std::to_string(testsupport::EndedProcessId());
  int i = 0;
  for (const std::string killedAt : {"", ".cube", ".imsk", ".qrnl"}) {
    SCOPED_TRACE(killedAt.empty() ? "one start" : "a start killed as it puts the " + killedAt + " file in place");
    const std::string sub = "ntfs/start" + std::to_string(++i), folder = Dir.File(sub) + "/";
    ASSERT_TRUE(fs::create_directory(folder));
    std::vector<rj::TEntry> entries;
    int serial = 0;
    for (const std::string extension : {".cube", ".imsk", ".qrnl"}) {
      const std::string target = folder + name + extension;
      const auto temporaryName = [&] {
        return folder + "." + detail::ShortNamePart(name + extension) + "." + ended + "-" +
               std::to_string(++serial) + ".tmp";
      };
      const std::string temporary = temporaryName(), kept = temporaryName();
      testsupport::WriteAllBytes(target, OldSet.at("run7" + extension));
      testsupport::WriteAllBytes(temporary, NewSet.at("run7" + extension));
      ASSERT_EQ(link(target.c_str(), kept.c_str()), 0);
      struct stat made {}, old {};
      ASSERT_EQ(lstat(temporary.c_str(), &made), 0);
      ASSERT_EQ(lstat(kept.c_str(), &old), 0);
      entries.push_back({temporary, rj::IdentityOf(made), target, kept, rj::IdentityOf(old), "", false});
    }
    ASSERT_EQ(rj::WriteJournal(folder + "." + detail::ShortNamePart(name) + ".commit", entries, rj::Forward), 0);
    if (!killedAt.empty()) {
      const pid_t child = fork();
      if (child == 0) {
        KillAtRenameTo = folder + name + killedAt;
        try {
          FinishInterruptedSave(folder + name);
        } catch (...) {
        }
        _exit(1);
      }
      int status = -1;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the start was not killed";
      EXPECT_FALSE(fs::exists(folder + name + killedAt));
    }
    FinishInterruptedSave(folder + name);
    EXPECT_EQ(Snapshot(Dir, sub), Named(NewSet, name));
  }
}

// Where the medium answers a name that is no UTF-8 with EINVAL (as the kernel's exFAT and FAT drivers do), the
// earlier build's names of a set's journal and lock that end within a letter are nothing there: sets named with 248
// and 250 bytes of letters of two bytes, whose journal (and, at 250 bytes, lock) carry a cut part of the name, are
// saved, saved over, and a save killed within its commit is finished by the next start, with nothing left.
TEST_F(DataSetCommitTest, WhereTheMediumAnswersANameOfNoUtf8WithEinvalASetNamedInLettersIsSavedAndFinished) {
  for (const std::size_t letters : {124u, 125u}) {
    const std::string name = Times(letters, "\xC3\xA9");
    SCOPED_TRACE(name.size());
    const std::string sub = "einval" + std::to_string(letters);
    Prepare(sub, false);
    RefusesNamesOfNoUtf8 = true;
    try {
      SaveNew(sub + "/" + name);
      SaveNew(sub + "/" + name);
      KilledSave(sub, "cube renamed", name);
      FinishInterruptedSave(Dir.File(sub + "/" + name));
    } catch (const EInOutError& e) {
      ADD_FAILURE() << e.Message();
    }
    RefusesNamesOfNoUtf8 = false;
    EXPECT_EQ(Snapshot(Dir, sub), Named(NewSet, name));
  }
}

// A save of an earlier build killed while it wrote its journal, under the earlier build's name of the journal (the
// set's name cut within a letter): the next start removes the journal's temporary file, and the set stays.
TEST_F(DataSetCommitTest, AStartRemovesTheJournalsTemporaryFileThatAnEarlierBuildLeftUnderItsName) {
  const std::string name = Times(125, "\xC3\xA9");
  Prepare("earlierjournal", false);
  for (const auto& [file, bytes] : Named(OldSet, name))
    testsupport::WriteAllBytes(Dir.File("earlierjournal/" + file), bytes);
  const std::string journal = "." + detail::ByteCutNamePart(name) + ".commit";
  const std::string left = Dir.File("earlierjournal/." + detail::ByteCutNamePart(journal) + "." +
                                    std::to_string(testsupport::EndedProcessId()) + "-1.tmp");
  testsupport::WriteAllBytes(left, "replacement set 2 forward\n");
  FinishInterruptedSave(Dir.File("earlierjournal/" + name));
  EXPECT_EQ(Snapshot(Dir, "earlierjournal"), Named(OldSet, name));
}

// A save killed once the cube was renamed, and then a file of the new cube's size and owner put under the cube's
// name (another cube of that shape, copied there later): the next start never takes it for the save's cube. It
// refuses, naming the journal, and touches nothing but the lock that the kill left, on a local disk and on an exFAT
// stick (root only), where a rename may give the cube another time, times are kept to the second, and the save told
// its files by their bytes; and on a local disk for a journal of the earlier form, without digests, where a rename
// keeps a file's time as well.
TEST_F(DataSetCommitTest, AFilePutUnderTheCubesNameAfterAKillIsNeverTakenForTheSaves) {
  TMat4D other(nullptr);
  other.Resize(3, 2, 5, 1);
  other.SetVal(1, 1, 1, 1, 42);
  fs::create_directories(Dir.File("other"));
  Meta.ResizeContainers(3, 2, 5, 1);
  SaveDataSet(Dir.File("other/run7"), other, Mask, Meta, nullptr);
  const std::string copy = testsupport::ReadAllBytes(Dir.File("other/run7.cube"));
  ASSERT_EQ(copy.size(), NewSet.at("run7.cube").size());
  ASSERT_NE(copy, NewSet.at("run7.cube"));
  const testsupport::TExfatImage stick(Dir, "exfat");
  for (const int where : {0, 1, 2}) {
    const bool onStick = where == 2, earlierForm = where == 1;
    SCOPED_TRACE(onStick       ? "an exFAT stick"
                 : earlierForm ? "a local disk, a journal of the earlier form"
                               : "a local disk");
    if (onStick && !stick.Why.empty()) {
      std::cout << "not on an exFAT stick: " << stick.Why << "\n";
      continue;
    }
    const std::string sub = onStick ? "exfat" : earlierForm ? "earlier" : "put";
    Prepare(sub, true);
    KilledSave(sub, "cube renamed");
    if (earlierForm) {
      // The form that earlier builds wrote: its number 2, and each file's line without the last field (the digest,
      // empty on a local disk).
      std::string journal = testsupport::ReadAllBytes(Dir.File(sub + "/.run7.commit"));
      ASSERT_EQ(journal.compare(0, 18, "replacement set 3 "), 0);
      journal[16] = '2';
      for (std::size_t from = journal.find('\n') + 1, end; (end = journal.find('\n', from)) != std::string::npos;
           from = end) {
        if (journal.compare(from, end - from, "end") != 0) journal.erase(end - 1, 1), --end;
        ++end;
      }
      testsupport::WriteAllBytes(Dir.File(sub + "/.run7.commit"), journal);
    }
    const std::string cube = Dir.File(sub + "/run7.cube");
    testsupport::WriteAllBytes(cube, copy);
    // Copied an hour after the save.
    struct stat st {};
    ASSERT_EQ(lstat(cube.c_str(), &st), 0);
    const timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 3600, st.st_mtim.tv_nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, cube.c_str(), times, 0), 0);
    fs::remove(Dir.File(sub + "/.run7.lock"));
    const auto before = Snapshot(Dir, sub);
    try {
      FinishInterruptedSave(Dir.File(sub + "/run7"));
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_NE(e.Message().find("\"" + cube + "\" is not the file that the save made"), std::string::npos)
          << e.Message();
    }
    EXPECT_TRUE(Snapshot(Dir, sub) == before);
  }
}

// The commit among several users, whom only root can act as: the test's folder open to them, its work folder
// writable by all of them.
class DataSetCommitAmongUsers : public DataSetCommitTest {
protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as several users";
    DataSetCommitTest::SetUp();
    ASSERT_EQ(chmod(Dir.File("").c_str(), 0755), 0);
    ASSERT_EQ(chmod(WorkDir.c_str(), 0777), 0);
  }
};

// In a sticky folder (a group's, and a drop folder that every user may write), a second user's save over a data set
// that the first user saved there is refused before anything is written: the message names the cube and says whose
// file it is; nothing is left, and the first user's next save works. Only root can act as two users.
TEST_F(DataSetCommitAmongUsers, ASaveOverAnotherUsersSetInAStickyFolderIsRefusedBeforeAnythingIsWritten) {
  const std::vector<std::string> set = {"run7.cube", "run7.imsk", "run7.qrnl"};
  for (const mode_t mode : {03775, 01777}) {
    SCOPED_TRACE(mode);
    const std::string sub = "sticky" + std::to_string(mode);
    Prepare(sub, false);
    const std::string folder = Dir.File(sub);
    ASSERT_EQ(chown(folder.c_str(), 0, SharedGroup), 0);
    ASSERT_EQ(chmod(folder.c_str(), mode), 0);
    // A save by the set's name from the test's folder, in which the users' children start.
    const auto save = [&] {
      try {
        SaveNewHere(sub);
      } catch (const EInOutError& e) {
        return e.Message();
      }
      return std::string();
    };
    const auto names = [&] {
      std::vector<std::string> in;
      for (const auto& [name, bytes] : Snapshot(Dir, sub)) in.push_back(name);
      return in;
    };
    ASSERT_TRUE(AsUser(Dir.File(""), FirstUser, save));
    ASSERT_EQ(names(), set);
    const auto before = Snapshot(Dir, sub);
    EXPECT_TRUE(AsUser(Dir.File(""), SecondUser, [&] {
      const std::string message = save();
      const std::string refused = "I/O error 1 on \"" + sub + "/run7.cube\": Operation not permitted (a file of user " +
                                  detail::UserText(FirstUser) + ", whom alone this folder lets replace it)";
      return message == refused ? "" : "the save says: " + message;
    }));
    EXPECT_EQ(Snapshot(Dir, sub), before);
    EXPECT_TRUE(AsUser(Dir.File(""), FirstUser, save));
    EXPECT_EQ(names(), set);
  }
}

// The entries of folder Sub that user Owner owns, each with its kind and what it holds (a link's target).
std::map<std::string, std::string> EntriesOf(const testsupport::TempDir& Dir, const std::string& Sub, uid_t Owner) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::directory_iterator(Dir.File(Sub))) {
    struct stat st {};
    if (lstat(e.path().c_str(), &st) != 0 || st.st_uid != Owner) continue;
    entries[e.path().filename().string()] = S_ISLNK(st.st_mode)   ? "link to " + fs::read_symlink(e.path()).string()
                                            : S_ISDIR(st.st_mode) ? "<folder>"
                                                                  : testsupport::ReadAllBytes(e.path());
  }
  return entries;
}

// The entries of folder Sub that user Owner does not own, as Snapshot gives them.
std::map<std::string, std::string> EntriesNotOf(const testsupport::TempDir& Dir, const std::string& Sub,
                                                uid_t Owner) {
  std::map<std::string, std::string> entries = Snapshot(Dir, Sub);
  for (const auto& [name, bytes] : EntriesOf(Dir, Sub, Owner)) entries.erase(name);
  return entries;
}

// A save of FirstUser's over his own set is killed at each step, in a drop folder that every user may write (sticky,
// of a user who is neither the writer nor root: a teacher's) and in a folder that a group shares. Then a second user
// puts entries of his own (a file, a link, a folder in turn) under every free name that a temporary file of the
// save has or could have had, the names that the commit no longer needs among them. The next start, by the writer,
// by the folder's owner or by root, leaves the whole old or new set, every entry of the second user's as it was and
// nothing else. Only root can act as several users.
TEST_F(DataSetCommitAmongUsers,
       WhatAnotherUserPutsUnderTheTemporaryNamesOfAKilledSaveStaysHisAndTheSetIsFinishedWhole) {
  // The process id of the killed save, noted by its child process.
  auto* const saver = static_cast<pid_t*>(
      mmap(nullptr, sizeof(pid_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(saver, MAP_FAILED);
  const struct {
    const char* Case;
    mode_t Mode;
  } folders[] = {{"a drop folder of a teacher's", 01777}, {"a folder that a group shares", 02770}};
  const char* const steps[] = {"journal written", "cube renamed", "mask renamed", "header renamed",
                               "journal removed"};
  const struct {
    const char* Who;
    uid_t Uid;
  } nexts[] = {{"the writer", FirstUser}, {"the folder's owner", ThirdUser}, {"root", 0}};
  int i = 0;
  for (const auto& folder : folders)
    for (const char* step : steps)
      for (const auto& next : nexts) {
        SCOPED_TRACE(std::string(folder.Case) + ", killed at " + step + ", " + next.Who + " next");
        const std::string sub = "planted" + std::to_string(++i);
        Prepare(sub, true);
        ASSERT_EQ(chown(Dir.File(sub).c_str(), ThirdUser, SharedGroup), 0);
        ASSERT_EQ(chmod(Dir.File(sub).c_str(), folder.Mode), 0);
        for (const auto& [name, bytes] : OldSet)
          ASSERT_EQ(chown(Dir.File(sub + "/" + name).c_str(), FirstUser, FirstUser), 0);
        ASSERT_TRUE(AsUser(Dir.File(""), FirstUser, [&] {
          *saver = getpid();
          SaveNewHere(sub, step);
          return std::string("not killed");
        }));
        ASSERT_TRUE(AsUser(Dir.File(sub), SecondUser, [&]() -> std::string {
          int planted = 0;
          for (const char* target : {"run7.cube", "run7.imsk", "run7.qrnl", ".run7.commit"})
            for (int serial = 1; serial <= 12; ++serial) {
              const std::string name =
                  "." + std::string(target) + "." + std::to_string(*saver) + "-" + std::to_string(serial) + ".tmp";
              struct stat st {};
              if (lstat(name.c_str(), &st) == 0) continue;
              const int kind = planted++ % 3;
              if (kind == 0) testsupport::WriteAllBytes(name, "the second user's");
              if ((kind == 1 && symlink("elsewhere", name.c_str()) != 0) ||
                  (kind == 2 && mkdir(name.c_str(), 0755) != 0))
                return "cannot plant " + name;
            }
          return planted > 30 ? "" : "too few free names";
        }));
        const auto seconds = EntriesOf(Dir, sub, SecondUser);
        EXPECT_TRUE(AsUser(Dir.File(""), next.Uid, [&] {
          FinishInterruptedSave(sub + "/run7");
          return std::string();
        }));
        EXPECT_EQ(EntriesOf(Dir, sub, SecondUser), seconds);
        const auto set = EntriesNotOf(Dir, sub, SecondUser);
        EXPECT_TRUE(set == OldSet || set == NewSet) << "the set's files: " << set.size();
      }
  munmap(saver, sizeof(pid_t));
}

// A killed save in a folder without the sticky bit is finished whole by whoever may rename and remove its files
// there, whatever groups the writer's process had and whether he may still write there: a writer whose right to
// the folder came from a group that the user database does not give him (sg, newgrp, a service's groups), and a
// folder whose rights were taken away after the kill.
TEST_F(DataSetCommitAmongUsers, AKilledSaveInAFolderWithoutTheStickyBitIsFinishedByWhoeverMayRemoveItsFiles) {
  const struct {
    const char* Case;
    uid_t Writer;
    mode_t After;  // the folder's mode once the save was killed
    uid_t Next;
    uid_t FolderOwner = 0;
  } cases[] = {
      {"the group in the writer's process only, root next", Nobody, 02770, 0},
      {"the group in the writer's process only, a member next", Nobody, 02770, SecondUser},
      {"the group's right to write taken away, root next", FirstUser, 02750, 0},
      {"root's save (a service's) in a member's folder, a member next", 0, 02770, FirstUser, SecondUser},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string sub = "group" + std::to_string(++i);
    Prepare(sub, false);
    ASSERT_EQ(chown(Dir.File(sub).c_str(), c.FolderOwner, SharedGroup), 0);
    ASSERT_EQ(chmod(Dir.File(sub).c_str(), 02770), 0);
    ASSERT_TRUE(AsUser(Dir.File(""), c.Writer, [&] {
      SaveNewHere(sub, "cube renamed");
      return std::string("not killed");
    }));
    ASSERT_EQ(chmod(Dir.File(sub).c_str(), c.After), 0);
    EXPECT_TRUE(AsUser(Dir.File(""), c.Next, [&]() -> std::string {
      try {
        FinishInterruptedSave(sub + "/run7");
      } catch (const EInOutError& e) {
        return e.Message();
      }
      return "";
    }));
    EXPECT_EQ(Snapshot(Dir, sub), NewSet);
  }
}

// A save over another user's files in a sticky folder is refused up front, naming their owner, with nothing written
// and nothing left, exactly where the system would refuse the save's rename over them; where it lets the saver (the
// superuser, the folder's owner) the save replaces them. In the system's temporary folder (root's, mode 1777) and in
// a teacher's drop folder; the files are a data set or a symbolic link under a set's name.
TEST_F(DataSetCommitAmongUsers, ASaveOverAnotherUsersFilesInAStickyFolderIsRefusedUpFrontWhereTheSystemWouldRefuseIt) {
  const struct {
    const char* Case;
    uid_t FolderOwner, Owner, Saver;
    bool Link;  // the owner's symbolic link under the cube's name in place of a data set
    bool Saved;
  } cases[] = {
      {"root over a user's set in root's drop folder", 0, FirstUser, 0, false, true},
      {"a user over root's set in root's drop folder", 0, 0, FirstUser, false, false},
      {"a user where another user's link is under the cube's name", 0, SecondUser, FirstUser, true, false},
      {"a teacher over a user's set in his drop folder", ThirdUser, FirstUser, ThirdUser, false, true},
      {"root over a user's set in a teacher's drop folder", ThirdUser, FirstUser, 0, false, true},
      {"a user over a teacher's set in the teacher's drop folder", ThirdUser, ThirdUser, FirstUser, false, false},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string sub = "over" + std::to_string(++i);
    Prepare(sub, !c.Link);
    ASSERT_EQ(chown(Dir.File(sub).c_str(), c.FolderOwner, SharedGroup), 0);
    ASSERT_EQ(chmod(Dir.File(sub).c_str(), 01777), 0);
    if (c.Link) {
      ASSERT_EQ(symlink("elsewhere", Dir.File(sub + "/run7.cube").c_str()), 0);
    }
    for (const auto& e : fs::directory_iterator(Dir.File(sub)))
      ASSERT_EQ(lchown(e.path().c_str(), c.Owner, c.Owner), 0);
    // What the system answers to a rename of the saver's over the owner's file.
    const std::string probe = sub + "/.probe";
    testsupport::WriteAllBytes(Dir.File(probe), "probe");
    ASSERT_EQ(chown(Dir.File(probe).c_str(), c.Saver, c.Saver), 0);
    ASSERT_TRUE(AsUser(Dir.File(""), c.Saver, [&] {
      const std::string target = sub + (c.Link ? "/run7.cube" : "/run7.qrnl");
      const bool system = rename(probe.c_str(), target.c_str()) == 0;
      return system == c.Saved ? "" : std::string("the system ") + (system ? "lets the rename" : "refuses it");
    }));
    // The folder as it was before the probe, which may have replaced the header or the link.
    fs::remove(Dir.File(probe));
    if (c.Link) {
      fs::remove(Dir.File(sub + "/run7.cube"));
      ASSERT_EQ(symlink("elsewhere", Dir.File(sub + "/run7.cube").c_str()), 0);
    } else {
      for (const auto& [name, bytes] : OldSet) testsupport::WriteAllBytes(Dir.File(sub + "/" + name), bytes);
    }
    // Files that every user may write: the question is the sticky bit's alone.
    for (const auto& e : fs::directory_iterator(Dir.File(sub))) {
      ASSERT_EQ(lchown(e.path().c_str(), c.Owner, c.Owner), 0);
      if (!e.is_symlink()) {
        ASSERT_EQ(chmod(e.path().c_str(), 0666), 0);
      }
    }
    const auto before = Snapshot(Dir, sub);
    EXPECT_TRUE(AsUser(Dir.File(""), c.Saver, [&]() -> std::string {
      try {
        SaveNewHere(sub);
      } catch (const EInOutError& e) {
        const std::string refused = "I/O error 1 on \"" + sub +
                                    "/run7.cube\": Operation not permitted (a file of user " +
                                    detail::UserText(c.Owner) + ", whom alone this folder lets replace it)";
        return !c.Saved && e.Message() == refused ? "" : "the save says: " + e.Message();
      }
      return c.Saved ? "" : "saved";
    }));
    EXPECT_EQ(Snapshot(Dir, sub), c.Saved ? NewSet : before);
  }
}

// Another user's file under the name of a set's journal or lock in a sticky folder: the owner of the set may remove
// neither, so his saves are refused until that user, the folder's owner or root does; the message says whose file it
// is and who may remove it, and the file stays.
TEST_F(DataSetCommitAmongUsers,
       AnotherUsersFileUnderTheJournalsOrTheLocksNameInAStickyFolderIsNamedWithWhoMayRemoveIt) {
  const std::string removable = "; only that user, the folder's owner or the superuser may remove it)";
  const struct {
    const char* Case;
    const char* Name;
    mode_t Mode;
    std::string Message;  // after the file's name
  } cases[] = {
      {"a file under the journal's name", ".run7.commit", 0644,
       "\": Operation not permitted (a file of user " + detail::UserText(SecondUser) +
           ", which is no commit journal of these files" + removable},
      {"a file under the journal's name that only its owner may read", ".run7.commit", 0600,
       "\": Operation not permitted (a file of user " + detail::UserText(SecondUser) +
           ", which this user may not read" + removable},
      {"a file under the lock's name that only its owner may read", ".run7.lock", 0600,
       "\": Permission denied (a file of user " + detail::UserText(SecondUser) + ", which this user may not read" +
           removable},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string sub = "drop" + std::to_string(++i);
    Prepare(sub, true);
    ASSERT_EQ(chmod(Dir.File(sub).c_str(), 01777), 0);
    for (const auto& [name, bytes] : OldSet)
      ASSERT_EQ(chown(Dir.File(sub + "/" + name).c_str(), FirstUser, FirstUser), 0);
    ASSERT_TRUE(AsUser(Dir.File(sub), SecondUser, [&] {
      testsupport::WriteAllBytes(c.Name, "the second user's");
      return chmod(c.Name, c.Mode) == 0 ? "" : "no mode";
    }));
    const auto before = Snapshot(Dir, sub);
    EXPECT_TRUE(AsUser(Dir.File(""), FirstUser, [&]() -> std::string {
      const std::string expected = "I/O error " + std::string(c.Name == std::string(".run7.lock") ? "13" : "1") +
                                   " on \"" + sub + "/" + c.Name + c.Message;
      try {
        SaveNewHere(sub);
      } catch (const EInOutError& e) {
        return e.Message() == expected ? "" : "the save says: " + e.Message();
      }
      return "saved";
    }));
    EXPECT_EQ(Snapshot(Dir, sub), before);
  }
}

// A folder put under the cube's name after a kill, and the cube's kept old file removed by another hand: the finish
// cannot put the cube in place, nor its old file back, and keeps the journal and the new cube; once the folder is
// gone, the next start puts the whole new set in place.
TEST_F(DataSetCommitTest, AFinishThatCanNeitherGoOnNorBackKeepsTheNewFilesForTheNextStart) {
  Prepare("blocked", true);
  KilledSave("blocked", "journal written");
  const std::string cube = Dir.File("blocked/run7.cube");
  ASSERT_TRUE(fs::remove(cube));
  ASSERT_TRUE(fs::create_directories(cube + "/taken"));
  for (const auto& [name, bytes] : Snapshot(Dir, "blocked"))
    if (name.rfind(".run7.cube.", 0) == 0 && bytes == OldSet.at("run7.cube")) fs::remove(Dir.File("blocked/" + name));
  try {
    FinishInterruptedSave(Dir.File("blocked/run7"));
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "I/O error 21 on \"" + Dir.File("blocked/.run7.commit") + "\": Is a directory (\"" + cube +
                               "\" cannot be put in place)");
  }
  fs::remove_all(cube);
  FinishInterruptedSave(Dir.File("blocked/run7"));
  EXPECT_EQ(Snapshot(Dir, "blocked"), NewSet);
}

// The least process id from 2 up that no process of this PID namespace has, 0 when there is none below 4096.
pid_t FreeProcessId() {
  for (pid_t pid = 2; pid < 4096; ++pid)
    if (kill(pid, 0) != 0 && errno == ESRCH) return pid;
  return 0;
}

// Makes this process the first of a new PID namespace for its next child (with a user namespace of its own where
// that is needed and allowed): "" or why it cannot.
std::string EnterNewPidNamespace() {
  if (unshare(CLONE_NEWPID) == 0) return "";
  const std::string asIs = std::string("a PID namespace: ") + strerror(errno);
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) return asIs + "; with a user namespace: " + strerror(errno);
  std::ofstream("/proc/self/setgroups") << "deny";
  std::ofstream("/proc/self/uid_map") << uid << " " << uid << " 1";
  std::ofstream("/proc/self/gid_map") << gid << " " << gid << " 1";
  return geteuid() == uid ? "" : "no user map in the user namespace";
}

// A save in another PID namespace (another container on the same folder) is held once its files are written,
// under a process id that no process here has; the start of a module here leaves its temporary files alone, and
// the held save completes.
TEST_F(DataSetCommitTest, AStartLeavesAloneTheFilesOfASaveInAnotherPidNamespace) {
  const pid_t inside = FreeProcessId();
  if (inside == 0) GTEST_SKIP() << "every process id below 4096 is taken";
  Prepare("ns", true);
  const TChildSignal signal;
  int reason[2] = {-1, -1};
  ASSERT_EQ(pipe(reason), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The child makes the namespace; its first child is the namespace's first process, which forks until a
    // process gets the id that is free here, and that process saves.
    close(reason[0]);
    const std::string cannot = EnterNewPidNamespace();
    if (!cannot.empty()) {
      if (write(reason[1], cannot.data(), cannot.size()) < 0) _exit(9);
      _exit(77);
    }
    close(reason[1]);
    const pid_t first = fork();
    if (first == 0) {
      for (int i = 0; i < 8192; ++i) {
        const pid_t next = fork();
        if (next == 0) {
          if (getpid() != inside) _exit(0);
          detail::SetDataSetSaveObserver([&signal](const std::string& Reached) {
            if (Reached == "written") signal.Hold();
          });
          SaveInChild([&] { SaveNew("ns/run7"); });
        }
        const int status = ExitStatusOf(next);
        if (next == inside) _exit(status);
      }
      _exit(8);
    }
    _exit(ExitStatusOf(first));
  }
  close(reason[1]);
  char text[256] = {};
  const ssize_t said = read(reason[0], text, sizeof(text) - 1);
  close(reason[0]);
  if (said > 0) {
    EXPECT_EQ(ExitStatusOf(child), 77);
    GTEST_SKIP() << "no new PID namespace here: " << text;
  }
  ASSERT_TRUE(signal.Held());
  const std::map<std::string, std::string> written = Snapshot(Dir, "ns");
  EXPECT_EQ(std::count_if(written.begin(), written.end(), [](const auto& f) { return f.first[0] == '.'; }), 4)
      << "three temporary files and the lock";
  FinishInterruptedSave(Dir.File("ns/run7"));
  EXPECT_EQ(Snapshot(Dir, "ns"), written);
  signal.LetGo();
  EXPECT_EQ(ExitStatusOf(child), 0);
  EXPECT_EQ(Snapshot(Dir, "ns"), NewSet);
}

TEST(BoolMask, ResetGivesColumnsOfFalseEntries) {
  BoolMask = {{true}};
  ResetBoolMask(3, 2);
  ASSERT_EQ(BoolMask.size(), 3u);
  for (const auto& column : BoolMask) EXPECT_EQ(column, std::vector<bool>(2, false));
  ResetBoolMask(0, 5);
  EXPECT_TRUE(BoolMask.empty());
}

}  // namespace
