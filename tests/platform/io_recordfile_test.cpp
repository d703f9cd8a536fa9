#include <cerrno>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <string>
#include <vector>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "platform/io/posix_file.h"
#include "platform/io/replace_textfile.h"
#include "platform/io/replace_file.h"
#include "platform/io/whole_file.h"
#include "platform/io/recordfile.h"
#include "tests/support/ended_process.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

int ErrorCodeOf(const std::function<void()>& F) {
  try {
    F();
  } catch (const EInOutError& e) {
    return e.ErrorCode;
  }
  return 0;
}

TEST(RecordFiles, WholeRecordsAreWrittenReadAndCountedAtAnyPosition) {
  TempDir dir;
  const std::string name = dir.File("r.bin");
  TRecordFile f(4);
  f.Rewrite(name);
  f.BlockWrite("abcdefgh", 2);
  f.Seek(3);  // beyond the end: the gap reads as zeros
  f.BlockWrite("wxyz", 1);
  f.Seek(1);
  f.BlockWrite("EFGH", 1);
  f.CloseFile();
  EXPECT_EQ(ReadAllBytes(name), std::string("abcdEFGH\0\0\0\0wxyz", 16));

  WriteAllBytes(name, ReadAllBytes(name) + "pq");  // a partial record is not counted
  f.Reset(name, fmOpenRead);
  EXPECT_EQ(f.FileSize(), 4);
  char buf[9] = {};
  f.Seek(1);
  f.BlockRead(buf, 2);
  EXPECT_EQ(std::string(buf, 8), std::string("EFGH\0\0\0\0", 8));
  f.Seek(3);
  EXPECT_EQ(ErrorCodeOf([&] { f.BlockRead(buf, 2); }), 100);
  // Opened read-only: writing fails with the system's error.
  f.Seek(0);
  EXPECT_EQ(ErrorCodeOf([&] { f.BlockWrite("1234", 1); }), EBADF);
  f.CloseFile();
  EXPECT_EQ(ErrorCodeOf([&] { f.Seek(0); }), 103);
  EXPECT_EQ(ErrorCodeOf([&] { f.Reset(dir.File("missing"), fmOpenReadWrite); }), ENOENT);
}

TEST(ReplacementFile, CommitReplacesTheTargetAndFailureKeepsIt) {
  TempDir dir;
  const std::string target = dir.File("data.bin");
  WriteAllBytes(target, "old");
  {
    detail::TReplacementFile w(target);
    ASSERT_EQ(w.CreateEmpty(), 0);
    EXPECT_NE(w.Name(), target);
    EXPECT_EQ(std::filesystem::path(w.Name()).parent_path(), std::filesystem::path(target).parent_path());
    WriteAllBytes(w.Name(), "half");
    // Destroyed without Commit: the target stays and the temporary file goes.
  }
  EXPECT_EQ(ReadAllBytes(target), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 1);
  {
    detail::TReplacementFile w(target);
    ASSERT_EQ(w.CreateEmpty(), 0);
    WriteAllBytes(w.Name(), "new");
    EXPECT_EQ(w.Commit(), 0);
  }
  EXPECT_EQ(ReadAllBytes(target), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 1);
}

TEST(ReplacementFile, NewFileGetsThePermissionsOfAFileCreatedDirectly) {
  TempDir dir;
  const std::string direct = dir.File("direct");
  WriteAllBytes(direct, "");
  detail::TReplacementFile w(dir.File("atomic"));
  ASSERT_EQ(w.CreateEmpty(), 0);
  ASSERT_EQ(w.Commit(), 0);
  struct stat a {}, b {};
  ASSERT_EQ(::stat(direct.c_str(), &a), 0);
  ASSERT_EQ(::stat(dir.File("atomic").c_str(), &b), 0);
  EXPECT_EQ(a.st_mode & 0777, b.st_mode & 0777);
}

// The new file, now the writer's, takes the old one's permissions but never its set-user-ID, set-group-ID or
// sticky bit.
TEST(ReplacementFile, AReplacementTakesOnlyThePermissionBitsOfTheOldFile) {
  TempDir dir;
  const std::string target = dir.File("cube");
  for (const mode_t old : {06777, 04750, 01640}) {
    SCOPED_TRACE(old);
    WriteAllBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), old), 0);
    detail::TReplacementFile w(target);
    ASSERT_EQ(w.CreateEmpty(), 0);
    ASSERT_EQ(w.Commit(), 0);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, old & 0777);
    ::unlink(target.c_str());
  }
}

TEST(ReplacementFile, TemporaryFilesCarryTheTargetsNameAndTheirWritersId) {
  TempDir dir;
  const std::string own = std::to_string(getpid());
  const struct {
    const char* Target;
    std::string Prefix;  // of the temporary file's name
  } cases[] = {
      {"data.bin", ".data.bin." + own + "-"},
      // The temporary file of a temporary file is its sibling.
      {".data.bin.123-4.tmp", ".data.bin." + own + "-"},
      {".data.bin.123.tmp", "..data.bin.123.tmp." + own + "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    detail::TReplacementFile w(dir.File(c.Target));
    ASSERT_EQ(w.CreateEmpty(), 0);
    const std::string name = std::filesystem::path(w.Name()).filename().string();
    EXPECT_EQ(name.rfind(c.Prefix, 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
  }
}

// S repeated Count times.
std::string Times(std::size_t Count, const std::string& S) {
  std::string out;
  for (std::size_t i = 0; i < Count; ++i) out += S;
  return out;
}

// A target's name longer than the part that its temporary files carry keeps its first 183 bytes at most: cut before
// a letter that would reach beyond them (a name that ends within a letter is refused where names are kept in
// UTF-16), or after byte 183 where the name is no UTF-8, as earlier builds cut every name. The digest of the whole
// name follows. A temporary file of the target carries that part; one that an earlier build named by the byte cut
// is a temporary file of the target too, and goes with the others of a writer that ended.
TEST(ReplacementFile, ALongTargetsPartIsCutBetweenLettersAndTheEarlierByteCutIsStillFound) {
  TempDir dir;
  const std::string ended = std::to_string(testsupport::EndedProcessId());
  const struct {
    const char* Case;
    std::string Own;
    std::size_t Cut;  // the bytes of Own that its part keeps; 0 where it is kept whole
  } cases[] = {
      {"183 bytes, kept whole", std::string(183, 'a'), 0},
      {"184 bytes", std::string(184, 'a'), 183},
      {"120 two-byte letters", Times(120, "\xC3\xA9"), 182},
      {"80 three-byte letters", Times(80, "\xE4\xB8\xAD"), 183},
      {"80 three-byte letters after a dot", "." + Times(80, "\xE4\xB8\xAD"), 181},
      {"60 four-byte letters", Times(60, "\xF0\x9F\x99\x82"), 180},
      {"92 Cyrillic letters", Times(92, "\xD0\xB6"), 182},
      {"93 Greek letters and an extension", Times(93, "\xCE\xBB") + ".cube", 182},
      {"120 two-byte letters and a stray byte: no UTF-8", Times(120, "\xC3\xA9") + "\xFF", 183},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string part = detail::ShortNamePart(c.Own), earlier = detail::ByteCutNamePart(c.Own);
    if (c.Cut == 0) {
      EXPECT_EQ(part, c.Own);
      EXPECT_EQ(earlier, c.Own);
      continue;
    }
    ASSERT_EQ(part.size(), c.Cut + 1 + 16);
    EXPECT_EQ(part.substr(0, c.Cut + 1), c.Own.substr(0, c.Cut) + "~");
    EXPECT_EQ(part.find_first_not_of("0123456789abcdef", c.Cut + 1), std::string::npos);
    EXPECT_EQ(earlier, c.Own.substr(0, 183) + part.substr(c.Cut));

    const std::string folder = dir.File(std::to_string(&c - cases));
    std::filesystem::create_directory(folder);
    detail::TReplacementFile w(folder + "/" + c.Own);
    ASSERT_EQ(w.CreateEmpty(), 0);
    const std::string name = std::filesystem::path(w.Name()).filename().string();
    EXPECT_EQ(name.rfind("." + part + "." + std::to_string(getpid()) + "-", 0), 0u) << name;
    const std::string mine = "." + part + "." + ended + "-1.tmp", old = "." + earlier + "." + ended + "-2.tmp";
    for (const std::string& name : {mine, old}) {
      WriteAllBytes(folder + "/" + name, "left");
      EXPECT_TRUE(w.IsTemporaryName(folder + "/" + name)) << name;
    }
    w.RemoveDeadTemporaries();
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + mine));
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + old));
    EXPECT_TRUE(std::filesystem::exists(w.Name()));
  }
}

TEST(ReplacementFile, RemovesOnlyTheTemporaryFilesOfEndedWritersOfItsTarget) {
  TempDir dir;
  const std::string ended = std::to_string(testsupport::EndedProcessId());
  const std::string running = std::to_string(getppid());
  const struct {
    std::string Name;
    bool Removed;
  } cases[] = {
      {".data.bin." + ended + "-1.tmp", true},
      {".data.bin." + ended + "-17.tmp", true},
      {".data.bin." + running + "-1.tmp", false},
      {".data.bin." + std::to_string(getpid()) + "-1.tmp", false},
      {".other.bin." + ended + "-1.tmp", false},
      {".data.bin.x." + ended + "-1.tmp", false},
      {"data.bin." + ended + "-1.tmp", false},
      {".data.bin." + ended + "-1.tmp.bak", false},
      {".data.bin." + ended + ".tmp", false},
      {".data.bin." + ended + "-x.tmp", false},
      {"data.bin", false},
  };
  for (const auto& c : cases) WriteAllBytes(dir.File(c.Name), "x");
  // A folder of such a name is not a temporary file.
  std::filesystem::create_directory(dir.File(".data.bin." + ended + "-2.tmp"));

  detail::TReplacementFile(dir.File("data.bin")).RemoveDeadTemporaries();
  for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir.File(c.Name)), !c.Removed) << c.Name;
  EXPECT_TRUE(std::filesystem::is_directory(dir.File(".data.bin." + ended + "-2.tmp")));
}

// A name that is no regular file is refused before anything is opened or created: a pipe (held open for reading
// here, so that a writer that opens it anyway does not block), a socket, a folder; so is a name longer than a name
// can be. The writers on top of the
// replacement file report it naming the target. (No system device is a target here: a writer that renamed over
// one would replace it.)
TEST(ReplacementFile, ATargetThatIsNoRegularFileIsRefused) {
  TempDir dir;
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ::mkdir(dir.File("folder").c_str(), 0700);
  const std::string socketName = dir.File("socket");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketName.size(), sizeof(address.sun_path));
  socketName.copy(address.sun_path, socketName.size());
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  const struct {
    std::string Target;
    int Error;
  } cases[] = {{pipe, detail::ENotRegularFile},
               {socketName, detail::ENotRegularFile},
               {dir.File("folder"), EISDIR},
               // A name longer than a name can be: no temporary file is written for it.
               {dir.File(std::string(256, 'n')), ENAMETOOLONG}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    detail::TReplacementFile w(c.Target);
    EXPECT_EQ(w.CheckTarget(), c.Error);
    int error = 0;
    EXPECT_EQ(w.Open(error), -1);
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(w.Commit(), ENOENT);
  }
  try {
    WriteWholeFile(pipe, "bytes");
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "I/O error 65536 on \"" + pipe + "\": Not a regular file");
  }
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);  // no byte in the pipe
  ::close(reader);
  ::close(socket);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 3);
}

// A symbolic link under a target's name is replaced by the new file: the file or the pipe that it points to is
// never opened or changed, nothing is written into a folder that it points to, and a link to nothing creates
// nothing there. The writers on top of the replacement file do so alike.
TEST(ReplacementFile, ALinkUnderTheTargetsNameIsReplacedAndWhatItPointsToIsNeverOpened) {
  TempDir dir;
  const std::string outside = dir.File("outside"), pipe = dir.File("outside/pipe");
  std::filesystem::create_directory(outside);
  WriteAllBytes(dir.File("outside/file"), "outside");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  WriteAllBytes(dir.File("source"), "new");
  const struct {
    const char* Writer;
    std::function<void(const std::string&)> Write;
  } writers[] = {
      {"WriteWholeFile", [](const std::string& n) { WriteWholeFile(n, "new"); }},
      {"CopyFile", [&](const std::string& n) { EXPECT_TRUE(CopyFile(dir.File("source"), n, false)); }},
      {"WriteTextFileReplacing",
       [](const std::string& n) {
         detail::WriteTextFileReplacing(n, detail::TTextFileStart::Empty, [](TextFile& F) { Write(F, "new"); });
       }},
      {"the replacement file",
       [](const std::string& n) {
         detail::TReplacementFile w(n);
         ASSERT_EQ(w.CheckTarget(), 0);
         ASSERT_EQ(w.CreateEmpty(), 0);
         WriteAllBytes(w.Name(), "new");
         ASSERT_EQ(w.Commit(), 0);
       }},
  };
  const std::string target = dir.File("target");
  for (const auto& w : writers) {
    for (const std::string& pointsTo : {dir.File("outside/file"), pipe, outside, dir.File("outside/missing")}) {
      SCOPED_TRACE(std::string(w.Writer) + " over a link to " + pointsTo);
      std::filesystem::remove(target);
      std::filesystem::create_symlink(pointsTo, target);
      w.Write(target);
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
      EXPECT_EQ(ReadAllBytes(target), "new");
      EXPECT_EQ(ReadAllBytes(dir.File("outside/file")), "outside");
      EXPECT_EQ(testsupport::FolderEntries(outside), (std::vector<std::string>{"file", "pipe"}));
      char byte = 0;
      EXPECT_LE(::read(reader, &byte, 1), 0);  // no byte in the pipe
    }
  }
  ::close(reader);
}

TEST(ReplacementFile, MissingFolderGivesTheSystemsError) {
  TempDir dir;
  detail::TReplacementFile w(dir.File("no/such.bin"));
  EXPECT_EQ(w.CreateEmpty(), ENOENT);
}

// A file on a read-only file system is refused with EROFS, not as a file without write permission. The file
// system is a tmpfs mounted read-only in a mount namespace of a child process; without the right to make one the
// test is skipped.
TEST(ReplacementFile, ReadOnlyFileSystemGivesItsOwnError) {
  TempDir dir;
  const std::string folder = dir.File("ro");
  std::filesystem::create_directory(folder);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!testsupport::EnterOwnMountNamespace() || ::mount("tmpfs", folder.c_str(), "tmpfs", 0, nullptr) != 0)
      ::_exit(77);
    const std::string existing = folder + "/old.bin";
    const int fd = ::open(existing.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || ::close(fd) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      ::_exit(77);
    detail::TReplacementFile old(existing);
    detail::TReplacementFile fresh(folder + "/new.bin");
    ::_exit(old.CreateEmpty() == EROFS && fresh.CreateEmpty() == EROFS ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
