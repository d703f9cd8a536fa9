#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <utility>

#include <gtest/gtest.h>

#include "platform/io/filesys.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/random.h"
#include "suite/foundation/General.h"
#include "suite/foundation/KRD_filesys.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FolderEntries;
using testsupport::ReadAllBytes;
using testsupport::TempDir;
using testsupport::WriteAllBytes;

TEST(PathTexts, RemoveFileExtensionCutsTheFileNameOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"/x/scan.01.dx", "/x/scan"},       {"/a.b/file", "/a.b/file"},  {"/x/.cfg", "/x/"},
      {"/home/u/.config/x.dx", "/home/u/.config/x"}, {"name", "name"}, {"a.b", "a"},
      {"dir/", "dir/"},                   {"", ""},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(RemoveFileExtension(in), out);
  }
}

TEST(PathTexts, ParentDirectoryClimbsToTheEmptyText) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b", "/a/"}, {"/a/b/", "/a/"}, {"/a/", "/"}, {"/", ""},        {"name", ""},
      {"", ""},        {"a//", "a/"},    {"C:\\a\\b\\", "C:\\a\\"},      {"C:\\", ""},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(ParentDirectory(in), out);
  }
  std::string p = "/home/u/.config/jdx/";
  for (int guard = 0; !p.empty() && guard < 10; ++guard) p = ParentDirectory(p);
  EXPECT_EQ(p, "");
}

TEST(PathTexts, AbbreviatePathKeepsTheFirstComponentAndTheFileName) {
  struct Case {
    const char* Path;
    Integer MaxLen;
    const char* Result;
  };
  const Case cases[] = {
      {"C:\\dir1\\dir2\\file.txt", 22, "C:\\dir1\\dir2\\file.txt"},
      {"C:\\dir1\\dir2\\file.txt", 20, "C:\\..\\dir2\\file.txt"},
      {"C:\\dir1\\dir2\\file.txt", 15, "C:\\..\\..\\file.txt"},
      {"relative/path/to/file", 10, "relative/../../file"},
      {"/home/user/data/scan.dx", 22, "/../user/data/scan.dx"},
      {"/home/user/data/scan.dx", 20, "/../../data/scan.dx"},
      {"/home/user/data/scan.dx", 5, "/../../../scan.dx"},
      {"/a/b/c/file", 5, "/../../../file"},  // one-letter names grow
      {"file.txt", 2, "file.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " / " + std::to_string(c.MaxLen));
    EXPECT_EQ(AbbreviatePath(c.Path, c.MaxLen), c.Result);
  }
}

TEST(PathTexts, IsExistingDirectoryNeedsADirectory) {
  TempDir dir;
  WriteAllBytes(dir.File("f"), "x");
  EXPECT_TRUE(IsExistingDirectory(dir.File("")));
  EXPECT_TRUE(IsExistingDirectory(dir.File("")));
  EXPECT_FALSE(IsExistingDirectory(dir.File("f")));
  EXPECT_FALSE(IsExistingDirectory(dir.File("missing")));
  EXPECT_FALSE(IsExistingDirectory(""));
}

TEST(RandomNames, LengthIsClampedAndDigitsSitAtPositionSeven) {
  SetRandSeed(12345);
  const std::string vowels = "aeiouy";
  for (Integer len : {-1, 3, 4, 5, 8, 9, 14, 20}) {
    SCOPED_TRACE(len);
    const std::string name = RandomPronounceableName(len);
    const std::size_t n = static_cast<std::size_t>(std::clamp(len, 4, 14));
    ASSERT_EQ(name.size(), n);
    const std::size_t digitsAt = std::min<std::size_t>(6, n - 2);
    std::string letters = name;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[digitsAt])));
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[digitsAt + 1])));
    letters.erase(digitsAt, 2);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const bool vowel = vowels.find(letters[i]) != std::string::npos;
      EXPECT_EQ(vowel, (i % 2 == 0) == (n % 2 == 1)) << name;
    }
  }
}

struct ProgressLog {
  std::vector<std::pair<Int64, Int64>> Calls;
  TCopyProgressProc Proc() {
    return [this](Int64 Done, Int64 Total) { Calls.emplace_back(Done, Total); };
  }
};

TEST(CopyWithProgress, ReportsBeforeEachBlockAndAtTheEnd) {
  TempDir dir;
  using Calls = std::vector<std::pair<Int64, Int64>>;
  WriteAllBytes(dir.File("empty"), "");
  WriteAllBytes(dir.File("block"), std::string(8192, 'b'));
  WriteAllBytes(dir.File("more"), std::string(8192 * 2 + 5, 'm'));
  struct Case {
    const char* Name;
    Calls Expected;
  };
  const Case cases[] = {
      {"empty", {{0, 0}, {0, 0}, {0, 0}}},
      {"block", {{0, 8192}, {0, 8192}, {8192, 8192}, {8192, 8192}}},
      {"more", {{0, 16389}, {0, 16389}, {8192, 16389}, {16384, 16389}, {16389, 16389}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgressLog log;
    EXPECT_EQ(CopyFileWithProgress(dir.File(c.Name), dir.File(std::string(c.Name) + ".copy"), false, log.Proc()), 0);
    EXPECT_EQ(log.Calls, c.Expected);
    EXPECT_EQ(ReadAllBytes(dir.File(std::string(c.Name) + ".copy")), ReadAllBytes(dir.File(c.Name)));
  }
}

TEST(CopyWithProgress, ReplacesTheTargetWithDateAndOptionallyPermissions) {
  TempDir dir;
  const std::string src = dir.File("lang-eng.itl");
  WriteAllBytes(src, "new text");
  std::filesystem::permissions(src, std::filesystem::perms(0444));
  const TDateTime when = 44000.5;
  ASSERT_EQ(FileSetDate(src, when), 0);

  WriteAllBytes(dir.File("lang.itl"), "old text that is longer");
  std::filesystem::permissions(dir.File("lang.itl"), std::filesystem::perms(0600));
  EXPECT_EQ(CopyFileWithProgress(src, dir.File("lang.itl"), false, nullptr), 0);
  EXPECT_EQ(ReadAllBytes(dir.File("lang.itl")), "new text");
  EXPECT_NEAR(FileAge(dir.File("lang.itl")), when, 1e-3 / 86400);
  EXPECT_EQ(std::filesystem::status(dir.File("lang.itl")).permissions(), std::filesystem::perms(0600));

  EXPECT_EQ(CopyFileWithProgress(src, dir.File("kept.itl"), true, nullptr), 0);
  EXPECT_EQ(std::filesystem::status(dir.File("kept.itl")).permissions(), std::filesystem::perms(0644));

  ASSERT_TRUE(CreateDir(dir.File("sub")));
  EXPECT_EQ(CopyFileWithProgress(src, dir.File("sub"), false, nullptr), 0);
  EXPECT_EQ(ReadAllBytes(dir.File("sub/lang-eng.itl")), "new text");
}

TEST(CopyWithProgress, FailuresAndStopsLeaveNoPartialTarget) {
  TempDir dir;
  const std::string src = dir.File("src");
  WriteAllBytes(src, std::string(30000, 's'));
  WriteAllBytes(dir.File("dst"), "previous");

  EXPECT_EQ(CopyFileWithProgress(src, dir.File("no/folder/dst"), false, nullptr), -2);
  // A folder is no file to read: refused where the source is opened first, before anything else happens.
  try {
    CopyFileWithProgress(dir.File(""), dir.File("dst"), false, nullptr);
    ADD_FAILURE() << "a folder was copied";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, EISDIR);
  }

  ProgressLog log;
  const TCopyProgressProc stopAtSecondBlock = [&log](Int64 Done, Int64 Total) {
    log.Calls.emplace_back(Done, Total);
    if (Done >= 8192) AbortFileCopy = true;
  };
  EXPECT_EQ(CopyFileWithProgress(src, dir.File("dst"), false, stopAtSecondBlock), -5);
  EXPECT_EQ(log.Calls.back(), (std::pair<Int64, Int64>(16384, 30000)));
  EXPECT_EQ(CopyFileWithProgress(src, dir.File("fresh"), false, stopAtSecondBlock), -5);

  // Writes beyond a file-size limit fail with EFBIG (the signal that would end the process is ignored here).
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limited = old;
  limited.rlim_cur = 10000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const Integer writeResult = CopyFileWithProgress(src, dir.File("dst"), false, nullptr);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(writeResult, -3);

  EXPECT_EQ(ReadAllBytes(dir.File("dst")), "previous");
  EXPECT_EQ(FolderEntries(dir.File("")), (std::vector<std::string>{"dst", "src"}));

  try {
    CopyFileWithProgress(dir.File("missing"), dir.File("new"), false, nullptr);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENOENT);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("new")));
}

TEST(FileListing, SizesDrivesAndRecursiveCollection) {
  TempDir dir;
  const std::string root = dir.File("");
  for (const char* name : {"Maps/a.colmap", "Maps/B.COLMAP", "Maps/c.txt", "Maps/sub/d.ColMap", "Maps/sub/deep/e.colmap",
                           "Maps/Zub/f.colmap"}) {
    std::filesystem::create_directories(std::filesystem::path(root + name).parent_path());
    WriteAllBytes(root + name, name);
  }
  std::filesystem::create_directory_symlink(root + "Maps", root + "Maps/sub/loop");

  std::vector<std::string> list{"kept"};
  std::vector<std::pair<std::string, Integer>> visits;
  CollectFilesRecursive(root + "Maps/*.colmap", true, &list,
                        [&visits](const std::string& Dir, Integer Found) { visits.emplace_back(Dir, Found); });
  const std::string m = root + "Maps/";
  EXPECT_EQ(list, (std::vector<std::string>{"kept", m + "B.COLMAP", m + "a.colmap", m + "Zub/f.colmap",
                                            m + "sub/d.ColMap", m + "sub/deep/e.colmap"}));
  EXPECT_EQ(visits, (std::vector<std::pair<std::string, Integer>>{
                        {m, 0}, {m + "Zub/", 2}, {m + "sub/", 3}, {m + "sub/deep/", 4}}));
  list.clear();
  CollectFilesRecursive(root + "Maps/*.colmap", false, &list, nullptr);
  EXPECT_EQ(list.size(), 2u);
  CollectFilesRecursive(root + "Maps/*.colmap", true, nullptr, nullptr);  // no list: nothing happens

  EXPECT_EQ(FileSizeByName(root + "Maps/c.txt"), 10);
  EXPECT_GT(FileSizeByName(root + "Maps"), 0);
  EXPECT_EQ(FileSizeByName(root + "Maps/none"), -1);

  std::vector<std::string> drives{"old"};
  ListLogicalDrives(&drives);
  EXPECT_EQ(drives, (std::vector<std::string>{"/"}));
}

TEST(TextLines, AppendCreatesOnlyMissingFilesAndCountsFollowLineEnds) {
  TempDir dir;
  const std::string log = dir.File("actionlog.txt");
  AppendLineToTextFile(log, "first");
  AppendLineToTextFile(log, "second");
  EXPECT_EQ(ReadAllBytes(log), "first\r\nsecond\r\n");
  EXPECT_THROW(AppendLineToTextFile(dir.File(""), "x"), EInOutError);
  EXPECT_THROW(AppendLineToTextFile(dir.File("no/dir/x.txt"), "x"), EInOutError);

  const std::pair<const char*, Int64> cases[] = {{"a\r\nb", 2}, {"a\r\nb\r\n", 2}, {"", 0}, {"\n\n", 2}, {"x", 1}};
  for (const auto& [bytes, count] : cases) {
    SCOPED_TRACE(bytes);
    WriteAllBytes(dir.File("c.txt"), bytes);
    EXPECT_EQ(CountLinesOfFile(dir.File("c.txt")), count);
  }
  TextFile f;
  AssignFile(f, log);
  EXPECT_EQ(CountLinesOfTextFile(f), 2);
  std::string line;
  ReadLn(f, line);  // open again at the start
  EXPECT_EQ(line, "first");
  CloseFile(f);
  EXPECT_THROW(CountLinesOfFile(dir.File("missing")), EInOutError);
}

TEST(AsciiDataHeader, ReadsNameCountsAndFlags) {
  struct Case {
    const char* Text;
    Integer Result, Cols, Rows;
    bool RowAttribs, ColNames, RowNames, Fourth;
  };
  const Case cases[] = {
      {"My data\r\n2\r\n3\r\nFALSE TRUE FALSE ;row attributes, column names, row names\r\n", 0, 2, 3, false, true,
       false, false},
      {"d\r\n4 cols\r\n5\r\ntrue  false\tTRUE\r\n", 0, 4, 5, true, false, true, false},
      {"d\n1\n1\nTRUEFALSEtrue true\n", 0, 1, 1, true, false, true, true},
      {"d\r\n1\r\n1\r\nYES\r\n", -3, 1, 1, false, false, false, false},
      {"only a name", -3, 0, 0, false, false, false, false},
      {"d\r\nx\r\n1\r\nTRUE TRUE TRUE\r\n", -1, -7, -7, false, false, false, false},
      {"d\r\n1\r\n1.5\r\nTRUE TRUE TRUE\r\n", -2, 1, -7, false, false, false, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    WriteAllBytes(dir.File("t.asc"), c.Text);
    std::string name;
    Integer cols = -7, rows = -7;
    bool ra = false, cn = false, rn = false, ff = false;
    EXPECT_EQ(ReadAsciiDataHeader(dir.File("t.asc"), name, cols, rows, ra, cn, rn, ff), c.Result);
    EXPECT_EQ(cols, c.Cols);
    EXPECT_EQ(rows, c.Rows);
    if (c.Result == 0) {
      EXPECT_EQ(std::vector<bool>({ra, cn, rn, ff}), std::vector<bool>({c.RowAttribs, c.ColNames, c.RowNames, c.Fourth}));
    }
  }
  std::string name;
  Integer cols = 0, rows = 0;
  bool ra, cn, rn, ff;
  WriteAllBytes(dir.File("n.asc"), "  Name with blanks \r\n1\r\n1\r\nFALSE FALSE FALSE\r\n");
  ASSERT_EQ(ReadAsciiDataHeader(dir.File("n.asc"), name, cols, rows, ra, cn, rn, ff), 0);
  EXPECT_EQ(name, "  Name with blanks ");
  EXPECT_THROW(ReadAsciiDataHeader(dir.File("missing"), name, cols, rows, ra, cn, rn, ff), EInOutError);
}

TEST(GeneralUnit, CopySingleFileOverwritesOnlyWhenAsked) {
  TempDir dir;
  WriteAllBytes(dir.File("a"), "A");
  WriteAllBytes(dir.File("b"), "B");
  EXPECT_FALSE(CopySingleFile(dir.File("a"), dir.File("b"), false));
  EXPECT_EQ(ReadAllBytes(dir.File("b")), "B");
  EXPECT_TRUE(CopySingleFile(dir.File("a"), dir.File("b"), true));
  EXPECT_EQ(ReadAllBytes(dir.File("b")), "A");
  EXPECT_TRUE(CopySingleFile(dir.File("a"), dir.File("c"), false));
  EXPECT_FALSE(CopySingleFile(dir.File("missing"), dir.File("d"), true));
}

}  // namespace
