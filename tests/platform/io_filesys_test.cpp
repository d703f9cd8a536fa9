#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/io.h"
#include "platform/io/posix_file.h"
#include "platform/runtime/datetime.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FolderEntries;
using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

std::vector<std::string> FindAll(const std::string& Path, Integer Attr, bool IgnoreCase = false) {
  std::vector<std::string> names;
  TSearchRec rec;
  for (Integer r = FindFirst(Path, Attr, rec, IgnoreCase); r == 0; r = FindNext(rec)) names.push_back(rec.Name);
  FindClose(rec);
  return names;
}

TEST(FileMasks, StarsAndQuestionMarksMatchAsTheSearchDoes) {
  struct Case {
    const char* Name;
    const char* Mask;
    bool IgnoreCase, Match;
  };
  const Case cases[] = {
      {"scan.dx", "*.dx", false, true},     {"scan.DX", "*.dx", false, false}, {"scan.DX", "*.dx", true, true},
      {"noext", "*.*", false, true},        {"a.b.c", "*.c", false, true},     {"abc", "a?c", false, true},
      {"ac", "a?c", false, false},          {"abcbc", "a*bc", false, true},    {"abcb", "a*bc", false, false},
      {"x", "*", false, true},              {"", "*", false, true},            {"ab", "a", false, false},
      {"file.colmap", "*.COLMAP", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " ~ " + c.Mask);
    EXPECT_EQ(MatchesFileMask(c.Name, c.Mask, c.IgnoreCase), c.Match);
  }
}

TEST(FileSearch, AttributesSelectEntriesAndNamesComeInByteOrder) {
  TempDir dir;
  for (const char* name : {"b.txt", "a.txt", "C.TXT", ".hidden.txt", "d.dat"}) WriteAllBytes(dir.File(name), "x");
  ASSERT_TRUE(CreateDir(dir.File("sub.txt")));
  const std::string folder = dir.File("");
  EXPECT_EQ(FindAll(folder + "*.txt", 0), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(FindAll(folder + "*.txt", 0, true), (std::vector<std::string>{"C.TXT", "a.txt", "b.txt"}));
  EXPECT_EQ(FindAll(folder + "*.txt", faDirectory), (std::vector<std::string>{"a.txt", "b.txt", "sub.txt"}));
  EXPECT_EQ(FindAll(folder + "*.*", faAnyFile),
            (std::vector<std::string>{".", "..", ".hidden.txt", "C.TXT", "a.txt", "b.txt", "d.dat", "sub.txt"}));
  EXPECT_EQ(FindAll(folder + "d.dat", 0), (std::vector<std::string>{"d.dat"}));

  TSearchRec rec;
  ASSERT_EQ(FindFirst(folder + "sub.txt", faAnyFile, rec), 0);
  EXPECT_EQ(rec.Attr & faDirectory, faDirectory);
  ASSERT_EQ(FindFirst(folder + ".hidden.txt", faAnyFile, rec), 0);
  EXPECT_EQ(rec.Attr, faHidden);
  EXPECT_EQ(rec.Size, 1);
  EXPECT_EQ(FindFirst(folder + ".hidden.txt", 0, rec), ENOENT);
  EXPECT_EQ(FindFirst(folder + "*.none", faAnyFile, rec), ENOENT);
  EXPECT_EQ(FindFirst(folder + "missing/*", faAnyFile, rec), ENOENT);
  EXPECT_EQ(FindNext(rec), ENOENT);
}

TEST(FileAttributes, ReadOnlyDatesAndKinds) {
  TempDir dir;
  const std::string f = dir.File("f.txt");
  WriteAllBytes(f, "data");
  EXPECT_EQ(FileGetAttr(f), 0);
  EXPECT_EQ(FileSetAttr(f, faReadOnly), 0);
  EXPECT_EQ(FileGetAttr(f), faReadOnly);
  EXPECT_EQ(FileSetAttr(f, 0), 0);
  EXPECT_EQ(FileGetAttr(f), 0);
  EXPECT_EQ(FileGetAttr(dir.File("")), faDirectory);
  EXPECT_EQ(FileGetAttr("/dev/null"), faSysFile);
  EXPECT_EQ(FileGetAttr(dir.File("missing")), -1);

  const TDateTime when = EncodeDate(2021, 7, 4) + EncodeTime(13, 45, 10, 250);
  EXPECT_EQ(FileSetDate(f, when), 0);
  EXPECT_NEAR(FileAge(f), when, 1e-3 / 86400);
  const TDateTime winter = EncodeDate(2020, 1, 15) + EncodeTime(3, 0, 0, 0);
  EXPECT_EQ(FileSetDate(f, winter), 0);
  EXPECT_NEAR(FileAge(f), winter, 1e-3 / 86400);
  EXPECT_EQ(FileAge(dir.File("missing")), -1);
  EXPECT_EQ(FileSetDate(dir.File("missing"), when), ENOENT);

  EXPECT_TRUE(FileExists(f));
  EXPECT_FALSE(FileExists(dir.File("")));
  EXPECT_TRUE(DirectoryExists(dir.File("")));
  EXPECT_FALSE(DirectoryExists(f));
  EXPECT_FALSE(DirectoryExists(""));
}

TEST(FileNames, ExpandFileNameResolvesDotsWithoutTheFileSystem) {
  struct Case {
    const char* Name;
    const char* Full;
  };
  const Case cases[] = {
      {"/a/b/../c", "/a/c"},  {"/a/./b//c", "/a/b/c"}, {"/a/b/", "/a/b/"}, {"/..", "/"},
      {"/", "/"},             {"/a/..", "/"},          {"/x/.cfg", "/x/.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ExpandFileName(c.Name), c.Full);
  }
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(ExpandFileName("x.dx"), (cwd == "/" ? "" : cwd) + "/x.dx");
  EXPECT_EQ(ExpandFileName(""), cwd == "/" ? "/" : cwd);
}

TEST(FileCopy, CopiesBytesPermissionsAndDateHonoursFailIfExistsAndLeavesWhyItFailedInErrno) {
  TempDir dir;
  const std::string src = dir.File("src.bin"), dst = dir.File("dst.bin");
  std::string bytes(200000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  WriteAllBytes(src, bytes);
  const TDateTime when = EncodeDate(2019, 3, 2) + EncodeTime(8, 0, 0, 0);
  ASSERT_EQ(FileSetDate(src, when), 0);
  std::filesystem::permissions(src, std::filesystem::perms(0640));

  ASSERT_TRUE(CopyFile(src, dst, true));
  EXPECT_EQ(ReadAllBytes(dst), bytes);
  EXPECT_NEAR(FileAge(dst), when, 1e-3 / 86400);
  EXPECT_EQ(std::filesystem::status(dst).permissions(), std::filesystem::perms(0640));

  // A failed copy's reason in errno, taken at once after the call; 0 for a copy made.
  const auto reason = [](bool Copied) { return Copied ? 0 : errno; };
  WriteAllBytes(dst, "old");
  EXPECT_EQ(reason(CopyFile(src, dst, true)), EEXIST);
  EXPECT_EQ(ReadAllBytes(dst), "old");
  EXPECT_TRUE(CopyFile(src, dst, false));
  EXPECT_EQ(ReadAllBytes(dst), bytes);

  EXPECT_EQ(reason(CopyFile(dir.File("missing"), dir.File("new"), false)), ENOENT);
  EXPECT_EQ(reason(CopyFile(src, dir.File("no/such/folder"), false)), ENOENT);
  EXPECT_EQ(reason(CopyFile(dir.File(""), dir.File("new"), false)), EISDIR);
  // A pipe is neither written (it is held open for reading, so a write would not block) nor renamed over, nor read.
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_EQ(reason(CopyFile(src, pipe, false)), detail::ENotRegularFile);
  EXPECT_EQ(reason(CopyFile(pipe, dir.File("new"), false)), detail::ENotRegularFile);
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_EQ(FolderEntries(dir.File("")), (std::vector<std::string>{"dst.bin", "pipe", "src.bin"}));
}

TEST(Directories, CreateAndRemoveOneLevel) {
  TempDir dir;
  const std::string d = dir.File("d");
  EXPECT_TRUE(CreateDir(d));
  EXPECT_FALSE(CreateDir(d));
  EXPECT_FALSE(CreateDir(dir.File("x/y")));
  WriteAllBytes(d + "/f", "x");
  EXPECT_FALSE(RemoveDir(d));
  std::filesystem::remove(d + "/f");
  EXPECT_TRUE(RemoveDir(d));
  EXPECT_FALSE(DirectoryExists(d));
}

}  // namespace
