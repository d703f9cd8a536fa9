// The commit of a replacement set and the finish of its journal after a kill. The journal lies in the data's
// folder, which others may write too: a finish renames or removes only the very files that its commit made or
// kept, and refuses, naming the journal and touching nothing, a journal that says anything else.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/others_files.h"
#include "platform/io/replace_set.h"
#include "platform/runtime/exceptions.h"
#include "tests/support/as_user.h"
#include "tests/support/child_process.h"
#include "tests/support/ended_process.h"
#include "tests/support/exfat_image.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/ntfs_image.h"
#include "tests/support/remounted_journal.h"
#include "tests/support/temp_dir.h"

namespace {

// A file name that the next rename from it finds swapped for a symbolic link to SwappedFor (as another user who
// may write the folder could swap it between a look at the file and its rename); "" swaps nothing.
std::string SwapBeforeRename;
std::string SwappedFor;
// Called (when set) with the names that each rename of the test program renames from and to, before it does.
std::function<void(const std::string& From, const std::string& To)> BeforeRename;
// Whether hard links fail as on a file system that has none (exFAT): EPERM.
bool NoHardLinks = false;
// Whether a rename gives the renamed file a time 2 seconds later than it had, as FAT through FUSE gives it the time
// of the rename in 2-second ticks (a rename that falls across a tick).
bool DatesRenames = false;
// A target name whose file goes right after the next rename to it, as a medium that is gone within the commit
// shows it (ENOENT to every look, after a lazy unmount); "" for none.
std::string GoneAfterRenameTo;

}  // namespace

// Every rename of this test program comes here: the system's rename, after the swap above where one is set.
extern "C" int rename(const char* From, const char* To) noexcept {
  using TRename = int (*)(const char*, const char*);
  static const auto systemRename = reinterpret_cast<TRename>(::dlsym(RTLD_NEXT, "rename"));
  if (BeforeRename) BeforeRename(From, To);
  if (!SwapBeforeRename.empty() && SwapBeforeRename == From) {
    SwapBeforeRename.clear();
    ::unlink(From);
    if (::symlink(SwappedFor.c_str(), From) != 0) return -1;
  }
  const int renamed = systemRename(From, To);
  struct stat st {};
  if (renamed == 0 && DatesRenames && ::lstat(To, &st) == 0 && S_ISREG(st.st_mode)) {
    const timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 2, st.st_mtim.tv_nsec}};
    ::utimensat(AT_FDCWD, To, times, AT_SYMLINK_NOFOLLOW);
  }
  if (renamed == 0 && !GoneAfterRenameTo.empty() && GoneAfterRenameTo == To) {
    GoneAfterRenameTo.clear();
    ::unlink(To);
  }
  return renamed;
}

// Every hard link of this test program comes here: the system's, or EPERM where NoHardLinks is set.
extern "C" int linkat(int FromDir, const char* From, int ToDir, const char* To, int Flags) noexcept {
  using TLinkAt = int (*)(int, const char*, int, const char*, int);
  static const auto systemLinkAt = reinterpret_cast<TLinkAt>(::dlsym(RTLD_NEXT, "linkat"));
  if (NoHardLinks) {
    errno = EPERM;
    return -1;
  }
  return systemLinkAt(FromDir, From, ToDir, To, Flags);
}

// Every look at a medium of this test program comes here (the build's 64-bit file offsets name the system's function
// statfs64): where renames are dated, the medium shows as a FUSE driver's, which is not known to keep a renamed file's
// time.
extern "C" int statfs(const char* Path, struct statfs* Medium) noexcept {
  using TStatFs = int (*)(const char*, struct statfs*);
  static const auto systemStatFs = reinterpret_cast<TStatFs>(::dlsym(RTLD_NEXT, "statfs64"));
  const int looked = systemStatFs(Path, Medium);
  if (looked == 0 && DatesRenames) Medium->f_type = 0x65735546;
  return looked;
}

namespace {

namespace fs = std::filesystem;
using testsupport::AsUser;
using testsupport::FirstUser;
using testsupport::ReadAllBytes;
using testsupport::SecondUser;
using testsupport::SharedGroup;
using testsupport::ThirdUser;
using testsupport::WriteAllBytes;

// Every entry of Folder with what it holds: a regular file's bytes, a link's target, or its kind.
std::map<std::string, std::string> Snapshot(const std::string& Folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::directory_iterator(Folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_symlink())
      entries[name] = "link to " + fs::read_symlink(e.path()).string();
    else if (e.is_regular_file())
      entries[name] = ReadAllBytes(e.path().string());
    else
      entries[name] = e.is_directory() ? "<folder>" : "<other>";
  }
  return entries;
}

// "device inode size modified" of what lies under Name, the time in nanoseconds.
std::string IdentityOf(const std::string& Name) {
  struct stat st {};
  if (::lstat(Name.c_str(), &st) != 0) return "none";
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
         std::to_string(st.st_mtim.tv_sec * 1000000000ull + st.st_mtim.tv_nsec);
}

// The targets Names in Folder and their set, with its journal Folder + ".set.commit".
struct TSet {
  TSet(const std::string& Folder, const std::vector<std::string>& Names) : Set(Folder + ".set.commit") {
    for (const std::string& name : Names) {
      Files.push_back(std::make_unique<detail::TReplacementFile>(Folder + name));
      Set.Add(*Files.back());
    }
  }
  std::vector<std::unique_ptr<detail::TReplacementFile>> Files;
  detail::TReplacementSet Set;
};

// A commit that no kill ends.
constexpr std::size_t NoKill = static_cast<std::size_t>(-1);

const std::vector<std::string> TwoFiles = {"set.a", "set.b"};

class ReplacementSetTest : public ::testing::Test {
protected:
  ReplacementSetTest() {
    fs::create_directory(Outside());
    WriteAllBytes(Outside() + "precious", "precious");
  }
  std::string Outside() const { return Dir.File("outside") + "/"; }
  // A new folder of the test, ending in "/".
  std::string NewFolder(const std::string& Name) const {
    fs::create_directory(Dir.File(Name));
    return Dir.File(Name) + "/";
  }
  static std::string Journal(const std::string& Folder) { return Folder + ".set.commit"; }
  // The journal in Folder turned into one of an undo, as a kill leaves it once its commit began to undo.
  static void TurnJournalToUndo(const std::string& Folder) {
    std::string journal = ReadAllBytes(Journal(Folder));
    journal.replace(0, journal.find('\n'), "replacement set 3 undo");
    WriteAllBytes(Journal(Folder), journal);
  }

  // The old files of Names in Folder, each holding "old " + its name.
  static void WriteOldSet(const std::string& Folder, const std::vector<std::string>& Names = TwoFiles) {
    for (const std::string& name : Names) WriteAllBytes(Folder + name, "old " + name);
  }
  // What the targets Names in Folder hold: "old" or "new" when all of them hold their old or new bytes, "none"
  // when none is there, else "mixed".
  static std::string TargetsHold(const std::string& Folder, const std::vector<std::string>& Names = TwoFiles) {
    std::string holds;
    for (const std::string& name : Names) {
      const std::string bytes = ReadAllBytes(Folder + name);
      std::string one = "?";
      if (bytes.empty()) one = "none";
      if (bytes == "old " + name) one = "old";
      if (bytes == "new " + name) one = "new";
      holds = holds.empty() || holds == one ? one : "mixed";
    }
    return holds;
  }
  // A child process writes the new files of Names in Folder (each "new " + its name) and commits them; it ends as
  // a kill ends it (no destructor runs) once the commit reaches step KillAt: 0 the journal is written, 1 .. the
  // number of files renamed; NoKill lets it end, also by raising. Within the commit At (when set) runs at each step.
  static void KilledCommit(const std::string& Folder, std::size_t KillAt,
                           const std::vector<std::string>& Names = TwoFiles,
                           const std::function<void(std::size_t)>& At = {}) {
    const pid_t child = ::fork();
    if (child == 0) {
      TSet s(Folder, Names);
      for (std::size_t i = 0; i < Names.size(); ++i) {
        if (s.Files[i]->CreateEmpty() != 0) ::_exit(2);
        WriteAllBytes(s.Files[i]->Name(), "new " + Names[i]);
      }
      try {
        s.Set.Commit([&](std::size_t Done) {
          if (At) At(Done);
          if (Done == KillAt) ::_exit(0);
        });
      } catch (const Exception&) {
        ::_exit(KillAt == NoKill ? 0 : 3);
      }
      ::_exit(KillAt == NoKill ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // Finishes the set of Names in Folder; "" or the message it raised.
  static std::string Finish(const std::string& Folder, const std::vector<std::string>& Names = TwoFiles) {
    try {
      TSet(Folder, Names).Set.Finish();
    } catch (const EInOutError& e) {
      return e.Message();
    }
    return "";
  }
  // The name of the temporary or kept file of Target in Folder that holds Bytes.
  static std::string FileHolding(const std::string& Folder, const std::string& Target, const std::string& Bytes) {
    for (const auto& [name, holds] : Snapshot(Folder))
      if (name.rfind("." + Target + ".", 0) == 0 && holds == Bytes) return name;
    return "none";
  }

  testsupport::TempDir Dir;
};

// The journal says which way the commit goes and names, for each file, its temporary file with the device, inode
// and size of it, the target, and the kept old target with its identity, each by its name within the folder and
// escaped where a name holds "%", a tab or a line end; a finish puts the new files in place by these names.
TEST_F(ReplacementSetTest, TheJournalNamesEachFileWithinItsFolderWithItsIdentity) {
  const struct {
    const char* Case;
    std::vector<std::string> Names;
    std::vector<std::string> Escaped;
    bool WithOldSet;
  } cases[] = {
      {"plain names over an old set", TwoFiles, TwoFiles, true},
      {"plain names in an empty folder", TwoFiles, TwoFiles, false},
      {"names that need escaping", {"s%t\ta", "s\n\rb%"}, {"s%25t%09a", "s%0A%0Db%25"}, true},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string folder = NewFolder("case" + std::to_string(++i));
    if (c.WithOldSet) WriteOldSet(folder, c.Names);
    KilledCommit(folder, 0, c.Names);
    std::string expected = "replacement set 3 forward\n";
    for (std::size_t f = 0; f < c.Names.size(); ++f) {
      const std::string temporary = FileHolding(folder, c.Names[f], "new " + c.Names[f]);
      const std::string kept = FileHolding(folder, c.Names[f], "old " + c.Names[f]);
      const std::string ownPart = temporary.substr(1 + c.Names[f].size());  // "." pid "-" serial ".tmp"
      expected += "." + c.Escaped[f] + ownPart + "\t" + IdentityOf(folder + temporary) + "\t" + c.Escaped[f] + "\t";
      if (c.WithOldSet)
        expected += "." + c.Escaped[f] + kept.substr(1 + c.Names[f].size()) + "\t" + IdentityOf(folder + kept);
      else
        expected += "\t";
      expected += "\t\n";  // no digest of the content on a medium that keeps a renamed file's time
    }
    expected += "end\n";
    EXPECT_EQ(ReadAllBytes(Journal(folder)), expected);
    EXPECT_EQ(Finish(folder, c.Names), "");
    EXPECT_EQ(TargetsHold(folder, c.Names), "new");
    EXPECT_EQ(Snapshot(folder).size(), c.Names.size());  // no journal, temporary or kept file is left
  }
}

// A journal is changed by hand, or the files it names are replaced after the kill: the finish refuses it whole,
// naming the journal and what is wrong, and renames or removes nothing; the journal stays.
TEST_F(ReplacementSetTest, AJournalThatDoesNotDescribeTheFilesThereIsRefusedAndTouchesNothing) {
  // The journal's lines and fields after a kill once the first file was renamed: line 1 the first file (its
  // temporary file gone, the target the new file), line 2 the second one (its temporary file still there).
  using TLines = std::vector<std::vector<std::string>>;
  const auto read = [](const std::string& Text) {
    TLines lines;
    std::size_t from = 0;
    for (std::size_t end; (end = Text.find('\n', from)) != std::string::npos; from = end + 1) {
      lines.emplace_back();
      const std::string line = Text.substr(from, end - from);
      std::size_t f = 0;
      for (std::size_t tab; (tab = line.find('\t', f)) != std::string::npos; f = tab + 1)
        lines.back().push_back(line.substr(f, tab - f));
      lines.back().push_back(line.substr(f));
    }
    return lines;
  };
  const auto text = [](const TLines& Lines) {
    std::string t;
    for (const auto& fields : Lines) {
      for (std::size_t f = 0; f < fields.size(); ++f) t += (f > 0 ? "\t" : "") + fields[f];
      t += "\n";
    }
    return t;
  };
  // The identity Id ("device inode size modified") with its field Field one more.
  const auto other = [](const std::string& Id, int Field) {
    std::size_t from = 0;
    for (int f = 0; f < Field; ++f) from = Id.find(' ', from) + 1;
    const std::size_t to = std::min(Id.find(' ', from), Id.size());
    return Id.substr(0, from) + std::to_string(std::stoull(Id.substr(from, to - from)) + 1) + Id.substr(to);
  };
  const std::string precious = Outside() + "precious";
  const auto linkInstead = [](const std::string& Name, const std::string& To) {
    fs::remove(Name);
    fs::create_symlink(To, Name);
  };
  const std::string notJournal = "Not a commit journal of these files";

  struct TCase {
    const char* Case;
    std::function<void(TLines&)> Edit;  // of the journal
    std::function<void(const std::string& Folder, const TLines&)> Plant;  // in the folder
    std::function<std::string(const std::string& Folder, const TLines&)> Detail;
  };
  const auto name = [](const std::string& Folder, const std::string& Name) { return "\"" + Folder + Name + "\""; };
  const TCase cases[] = {
      {"cut short", [](TLines& L) { L.pop_back(); }, {}, [](auto&, auto&) { return "cut short"; }},
      {"cut within a line", {}, {}, [](auto&, auto&) { return "cut short"; }},
      {"one file too few", [](TLines& L) { L.erase(L.begin() + 2); }, {},
       [](auto&, auto&) { return "1 files, not 2"; }},
      {"the targets in another order", [](TLines& L) { std::swap(L[1], L[2]); }, {},
       [&](auto& F, auto&) { return "names " + name(F, "set.b") + " where " + name(F, "set.a") + " is committed"; }},
      {"another target", [](TLines& L) { L[2][2] = "precious"; }, {},
       [&](auto& F, auto&) { return "names " + name(F, "precious") + " where " + name(F, "set.b") + " is committed"; }},
      {"a temporary file that is none of its target", [](TLines& L) { L[2][0] = "precious"; }, {},
       [&](auto& F, auto&) { return name(F, "precious") + " is no temporary file of " + name(F, "set.b"); }},
      {"a kept file that is none of its target", [](TLines& L) { L[2][3] = "precious"; }, {},
       [&](auto& F, auto&) { return name(F, "precious") + " is no temporary file of " + name(F, "set.b"); }},
      {"a name that leads out of the folder", [](TLines& L) { L[2][0] = "../outside/precious"; }, {},
       [](auto&, auto&) { return "line 3: a name that is none within its folder: \"../outside/precious\""; }},
      {"an escaped slash", [](TLines& L) { L[2][0] = "..%2Foutside%2Fprecious"; }, {},
       [](auto&, auto&) { return "line 3: a name that is none within its folder: \"../outside/precious\""; }},
      {"an escaped NUL", [](TLines& L) { L[2][0] += "%00x"; }, {},
       [](auto&, const TLines& L) {
         return "line 3: a name that is none within its folder: \"" + L[2][0] + std::string(1, '\0') + "x\"";
       }},
      {"a broken escape", [](TLines& L) { L[2][0] += "%4"; }, {},
       [](auto&, auto&) { return "line 3: a broken escape"; }},
      {"a field too few", [](TLines& L) { L[1].pop_back(); }, {},
       [](auto&, auto&) { return "line 2: a line of 5 fields, not 6"; }},
      {"a digest that is none", [](TLines& L) { L[2][5] = "0123456789abcdeg"; }, {},
       [](auto&, auto&) { return "line 3: a digest that is none: \"0123456789abcdeg\""; }},
      {"an identity that is no number", [](TLines& L) { L[2][1] = "1 2 x 4"; }, {},
       [](auto&, auto&) { return "line 3: an identity that is none: \"1 2 x 4\""; }},
      {"an identity of a field too few", [](TLines& L) { L[2][4] = "1 2 3"; }, {},
       [](auto&, auto&) { return "line 3: an identity that is none: \"1 2 3\""; }},
      {"another way", [](TLines& L) { L[0][0] = "replacement set 3 sideways"; }, {},
       [](auto&, auto&) { return "of an unknown way: \"sideways\""; }},
      {"the form of an earlier version", [](TLines& L) { L[0][0] = "replacement set 1 forward"; }, {},
       [](auto&, auto&) { return "of an unknown form"; }},
      {"an undo of a file whose old one was not kept",
       [](TLines& L) {
         L[0][0] = "replacement set 3 undo";
         L[1][3] = "*";
         L[1][4] = "";
       },
       {},
       [&](auto& F, auto&) { return "the old file of " + name(F, "set.a") + " was not kept and cannot be put back"; }},
      {"another size of a temporary file", [&](TLines& L) { L[2][1] = other(L[2][1], 2); }, {},
       [&](auto& F, const TLines& L) { return name(F, L[2][0]) + " is not the file that the save made"; }},
      {"another time of a temporary file", [&](TLines& L) { L[2][1] = other(L[2][1], 3); }, {},
       [&](auto& F, const TLines& L) { return name(F, L[2][0]) + " is not the file that the save made"; }},
      {"another size of a kept file", [&](TLines& L) { L[2][4] = other(L[2][4], 2); }, {},
       [&](auto& F, const TLines& L) { return name(F, L[2][3]) + " is not the file that the save made"; }},
      {"another time of a kept file", [&](TLines& L) { L[2][4] = other(L[2][4], 3); }, {},
       [&](auto& F, const TLines& L) { return name(F, L[2][3]) + " is not the file that the save made"; }},
      {"another time of a renamed file", [&](TLines& L) { L[1][1] = other(L[1][1], 3); }, {},
       [&](auto& F, const TLines& L) {
         return name(F, L[1][0]) + " is missing and " + name(F, "set.a") + " is not the file that the save made";
       }},
      {"a temporary file replaced by a link to a file outside", {},
       [&](const std::string& F, const TLines& L) { linkInstead(F + L[2][0], precious); },
       [&](auto& F, const TLines& L) { return name(F, L[2][0]) + " is a symbolic link"; }},
      {"a temporary file replaced by a link to a folder", {},
       [&](const std::string& F, const TLines& L) { linkInstead(F + L[2][0], Outside()); },
       [&](auto& F, const TLines& L) { return name(F, L[2][0]) + " is a symbolic link"; }},
      {"a temporary file replaced by another of its size, written later", {},
       [&](const std::string& F, const TLines& L) {
         std::string bytes = ReadAllBytes(F + L[2][0]);
         std::reverse(bytes.begin(), bytes.end());
         WriteAllBytes(F + "other", bytes);
         fs::last_write_time(F + "other", fs::last_write_time(F + L[2][0]) + std::chrono::seconds(1));
         fs::rename(F + "other", F + L[2][0]);
       },
       [&](auto& F, const TLines& L) { return name(F, L[2][0]) + " is not the file that the save made"; }},
      {"a temporary file grown", {},
       [&](const std::string& F, const TLines& L) {
         WriteAllBytes(F + L[2][0], ReadAllBytes(F + L[2][0]) + "!");
       },
       [&](auto& F, const TLines& L) { return name(F, L[2][0]) + " is not the file that the save made"; }},
      {"a kept file replaced by a link", {},
       [&](const std::string& F, const TLines& L) { linkInstead(F + L[2][3], precious); },
       [&](auto& F, const TLines& L) { return name(F, L[2][3]) + " is a symbolic link"; }},
      {"a renamed file replaced by a link", {},
       [&](const std::string& F, const TLines&) { linkInstead(F + "set.a", precious); },
       [&](auto& F, const TLines& L) {
         return name(F, L[1][0]) + " is missing and " + name(F, "set.a") + " is a symbolic link";
       }},
  };
  int i = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string folder = NewFolder("refused" + std::to_string(++i));
    WriteOldSet(folder);
    KilledCommit(folder, 1);
    TLines lines = read(ReadAllBytes(Journal(folder)));
    ASSERT_EQ(lines.size(), 4u);
    const TLines original = lines;
    std::string journal = text(lines);
    if (c.Edit) {
      c.Edit(lines);
      journal = text(lines);
    } else if (!c.Plant) {
      journal.resize(journal.size() - 20);  // cut within a line
    }
    WriteAllBytes(Journal(folder), journal);
    if (c.Plant) c.Plant(folder, original);
    const auto before = Snapshot(folder);
    EXPECT_EQ(Finish(folder), "I/O error 65538 on \"" + Journal(folder) + "\": " + notJournal + " (" +
                                  c.Detail(folder, original) + ")");
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_EQ(ReadAllBytes(precious), "precious");
  }

  // The journal left as it was is finished, for comparison.
  const std::string folder = NewFolder("sound");
  WriteOldSet(folder);
  KilledCommit(folder, 1);
  EXPECT_EQ(Finish(folder), "");
  EXPECT_EQ(TargetsHold(folder), "new");

  // An undo journal that names no kept files and temporary files that are not there (made by hand over a data
  // set): the old set stays, the refusal says why.
  const std::string byHand = NewFolder("byhand");
  WriteOldSet(byHand);
  const std::string temporary = ".set.a." + std::to_string(testsupport::EndedProcessId()) + "-1.tmp";
  WriteAllBytes(Journal(byHand), "replacement set 2 undo\n" + temporary +
                                     "\t1 2 3 4\tset.a\t\t\n.set.b.1-2.tmp\t1 2 3 4\tset.b\t\t\nend\n");
  const auto before = Snapshot(byHand);
  EXPECT_EQ(Finish(byHand), "I/O error 65538 on \"" + Journal(byHand) + "\": " + notJournal + " (" +
                                name(byHand, temporary) + " is missing and " + name(byHand, "set.a") +
                                " is not the file that the save made)");
  EXPECT_EQ(Snapshot(byHand), before);

  // A journal of another user names only that user's files: it is taken here (the folder lets this user and that
  // one remove them), but its owner must own every file that it names; nor is a temporary or kept file of another
  // user taken, who may have made it look like the save's own. (Only where the test may give a file away.)
  for (const int given : {0, 1, 2}) {
    SCOPED_TRACE(given == 0 ? "journal" : given == 1 ? "temporary file" : "kept file");
    const std::string foreign = NewFolder("foreign" + std::to_string(given));
    ASSERT_EQ(::chmod(foreign.c_str(), 0777), 0);
    WriteOldSet(foreign);
    KilledCommit(foreign, 1);
    const TLines lines = read(ReadAllBytes(Journal(foreign)));
    const std::string away = given == 0 ? Journal(foreign) : foreign + lines[2][given == 1 ? 0 : 3];
    if (::geteuid() == 65534 || ::chown(away.c_str(), 65534, 65534) != 0) continue;
    const auto left = Snapshot(foreign);
    // The finish names the file of another owner than the journal's, and whose it is.
    const std::string why = name(foreign, lines[given == 0 ? 1 : 2][given == 1 ? 0 : 3]) + " is a file of user " +
                            detail::UserText(given == 0 ? ::geteuid() : 65534) + " that the save did not make";
    EXPECT_EQ(Finish(foreign), "I/O error 17 on \"" + Journal(foreign) + "\": File exists (" + why + ")");
    EXPECT_EQ(Snapshot(foreign), left);
  }
  // Nor does a commit keep an old file of another user, which a finish would refuse: it is marked "not kept".
  const std::string shared = NewFolder("shared");
  WriteOldSet(shared);
  if (::geteuid() != 65534 && ::chown((shared + "set.a").c_str(), 65534, 65534) == 0) {
    KilledCommit(shared, 0);
    const TLines lines = read(ReadAllBytes(Journal(shared)));
    EXPECT_EQ(lines[1][3], "*");
    EXPECT_NE(lines[2][3], "*");
    EXPECT_EQ(Finish(shared), "");
    EXPECT_EQ(TargetsHold(shared), "new");
    EXPECT_EQ(Snapshot(shared).size(), 2u);
  }
}

// A journal's name that holds no regular file is refused for what it holds, before anything could wait on it.
TEST_F(ReplacementSetTest, AJournalThatIsNoRegularFileIsRefusedForWhatItIs) {
  const std::string folder = NewFolder("s");
  WriteOldSet(folder);
  const testsupport::TSpecialFiles names(folder, "j");
  const struct {
    std::string Journal;
    std::string Message;
  } cases[] = {
      {names.Pipe,
       "I/O error 65536 on \"" + names.Pipe + "\": Not a regular file (a pipe in place of a commit journal)"},
      {names.Socket,
       "I/O error 65536 on \"" + names.Socket + "\": Not a regular file (a socket in place of a commit journal)"},
      {names.Directory,
       "I/O error 21 on \"" + names.Directory + "\": Is a directory (a folder in place of a commit journal)"},
      {names.ZeroDevice, "I/O error 65536 on \"" + names.ZeroDevice +
                             "\": Not a regular file (a symbolic link in place of a commit journal)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Journal);
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      detail::TReplacementFile a(folder + "set.a"), b(folder + "set.b");
      detail::TReplacementSet set(c.Journal);
      set.Add(a);
      set.Add(b);
      try {
        set.Finish();
      } catch (const EInOutError& e) {
        return e.Message() == c.Message ? "" : "message \"" + e.Message() + "\"";
      }
      return "no error";
    }));
  }
  EXPECT_EQ(TargetsHold(folder), "old");
}

// A temporary file is swapped for a symbolic link to a file outside just before its rename, by the commit or by
// the finish of a killed commit: the link never stays under the target's name and what it points to is never
// touched. The step fails with an error of its own that names the replaced file, not the journal, which is sound;
// once the link is gone, a finish puts the old set back.
TEST_F(ReplacementSetTest, AFileSwappedInJustBeforeItsRenameNeverStaysInTheSet) {
  const struct {
    const char* Label;
    bool ByFinish;
    std::string Swapped;  // the target whose temporary file is swapped
  } cases[] = {{"commit", false, "set.b"}, {"finish", true, "set.a"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string folder = NewFolder(c.Label);
    WriteOldSet(folder);
    std::string message;
    std::string temporary;
    SwappedFor = Outside() + "precious";
    if (c.ByFinish) {
      KilledCommit(folder, 0);
      temporary = folder + FileHolding(folder, c.Swapped, "new " + c.Swapped);
      SwapBeforeRename = temporary;
      message = Finish(folder);
    } else {
      TSet s(folder, TwoFiles);
      for (std::size_t i = 0; i < TwoFiles.size(); ++i) {
        ASSERT_EQ(s.Files[i]->CreateEmpty(), 0);
        WriteAllBytes(s.Files[i]->Name(), "new " + TwoFiles[i]);
      }
      temporary = s.Files[1]->Name();
      SwapBeforeRename = temporary;
      try {
        s.Set.Commit();
      } catch (const EInOutError& e) {
        message = e.Message();
      }
    }
    SwapBeforeRename.clear();
    EXPECT_EQ(message,
              "I/O error 65540 on \"" + temporary + "\": Replaced by another file before it was put in place");
    for (const std::string& name : TwoFiles) EXPECT_FALSE(fs::is_symlink(folder + name)) << name;
    EXPECT_EQ(ReadAllBytes(Outside() + "precious"), "precious");
    fs::remove(temporary);
    EXPECT_EQ(Finish(folder), "");
    EXPECT_EQ(Snapshot(folder), (std::map<std::string, std::string>{{"set.a", "old set.a"}, {"set.b", "old set.b"}}));
  }
}

// The journal names its files within its own folder: a folder moved after the kill, or reached through a symbolic
// link, is finished as it would have been in place.
TEST_F(ReplacementSetTest, AMovedOrLinkedFolderIsFinishedLikeAnyOther) {
  for (const std::size_t killAt : {1u, 2u}) {
    SCOPED_TRACE(killAt);
    const std::string k = std::to_string(killAt);
    const std::string killed = NewFolder("killed" + k);
    WriteOldSet(killed);
    KilledCommit(killed, killAt);
    const std::string moved = Dir.File("moved" + k) + "/";
    fs::rename(Dir.File("killed" + k), Dir.File("moved" + k));
    EXPECT_EQ(Finish(moved), "");
    EXPECT_EQ(Snapshot(moved), (std::map<std::string, std::string>{{"set.a", "new set.a"}, {"set.b", "new set.b"}}));

    const std::string real = NewFolder("real" + k);
    WriteOldSet(real);
    KilledCommit(real, killAt);
    fs::create_directory_symlink(Dir.File("real" + k), Dir.File("link" + k));
    EXPECT_EQ(Finish(Dir.File("link" + k) + "/"), "");
    EXPECT_EQ(Snapshot(real), (std::map<std::string, std::string>{{"set.a", "new set.a"}, {"set.b", "new set.b"}}));
  }
}

// The finish is killed at each of its steps, going forward after a commit killed at each of its steps, and going
// back after a commit whose undo could not put an old file back: the next finish completes it, leaving the whole
// new set or the whole old one and nothing beside it.
TEST_F(ReplacementSetTest, ARecoveryKilledAtAnyStepIsCompletedByTheNext) {
  const auto killedFinish = [](const std::string& Folder, std::size_t KillAt) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        TSet(Folder, TwoFiles).Set.Finish([KillAt](std::size_t Done) {
          if (Done == KillAt) ::_exit(0);
        });
      } catch (const Exception&) {
        ::_exit(3);
      }
      ::_exit(1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  int i = 0;
  for (const bool undo : {false, true}) {
    for (const std::size_t commitKilledAt : {0u, 1u, 2u}) {
      if (undo && commitKilledAt != 0) continue;
      for (const std::size_t finishKilledAt : {1u, 2u, 3u}) {
        SCOPED_TRACE(std::string(undo ? "undo" : "forward") + ", the commit killed at " +
                     std::to_string(commitKilledAt) + ", the finish at " + std::to_string(finishKilledAt));
        const std::string folder = NewFolder("r" + std::to_string(++i));
        WriteOldSet(folder);
        if (undo) {
          // The second rename is refused (a folder has taken the name): the undo cannot put that old file back
          // and the journal stays; the folder is gone before the finish.
          KilledCommit(folder, NoKill, TwoFiles, [&](std::size_t Done) {
            if (Done != 1) return;
            fs::remove(folder + "set.b");
            fs::create_directories(folder + "set.b/taken");
          });
          ASSERT_TRUE(fs::exists(Journal(folder)));
          EXPECT_NE(ReadAllBytes(Journal(folder)).find("replacement set 3 undo\n"), std::string::npos);
          fs::remove_all(folder + "set.b");
        } else {
          KilledCommit(folder, commitKilledAt);
        }
        EXPECT_EQ(killedFinish(folder, finishKilledAt), 0);
        EXPECT_EQ(Finish(folder), "");
        EXPECT_EQ(TargetsHold(folder), undo ? "old" : "new");
        EXPECT_EQ(Snapshot(folder).size(), 2u);
      }
    }
  }
}

// The medium comes back after the kill with other device or inode numbers (tests/support/remounted_journal.h): a
// commit killed at each of its steps, and one whose second rename was refused, are finished as on the same mount,
// leaving the whole new set or the whole old one and nothing beside it. On a file system without hard links
// (exFAT) the commit keeps no old file: the refused rename cannot be undone, and once the obstacle is gone the
// finish puts the whole new set in place.
TEST_F(ReplacementSetTest, AKilledCommitIsFinishedAfterTheMediumCameBackUnderOtherNumbers) {
  const struct {
    const testsupport::TRemount& Remount;
    bool HardLinks;
  } media[] = {{testsupport::Remounts[0], true},
               {testsupport::Remounts[1], true},
               {testsupport::Remounts[2], true},
               {testsupport::Remounts[2], false}};
  int i = 0;
  for (const auto& medium : media) {
    for (const std::size_t killAt : {std::size_t{0}, std::size_t{1}, std::size_t{2}, NoKill}) {
      SCOPED_TRACE(std::string(medium.Remount.Case) + (medium.HardLinks ? "" : ", no hard links") +
                   (killAt == NoKill ? ", a refused rename" : ", killed at " + std::to_string(killAt)));
      const std::string folder = NewFolder("m" + std::to_string(++i));
      WriteOldSet(folder);
      NoHardLinks = !medium.HardLinks;
      if (killAt == NoKill) {
        // The second rename is refused (a folder has taken the name): the undo cannot put that old file back and
        // its journal stays; the folder is gone before the finish.
        KilledCommit(folder, NoKill, TwoFiles, [&](std::size_t Done) {
          if (Done != 1) return;
          fs::remove(folder + "set.b");
          fs::create_directories(folder + "set.b/taken");
        });
        fs::remove_all(folder + "set.b");
      } else {
        KilledCommit(folder, killAt);
      }
      NoHardLinks = false;
      ASSERT_TRUE(fs::exists(Journal(folder)));
      // Without hard links every old file is marked "not kept" in the journal.
      const std::string text = ReadAllBytes(Journal(folder));
      std::size_t notKept = 0;
      for (std::size_t at = 0; (at = text.find("\t*\t", at)) != std::string::npos; ++at) ++notKept;
      EXPECT_EQ(notKept, medium.HardLinks ? 0u : TwoFiles.size());
      testsupport::RemountJournal(Journal(folder), medium.Remount);
      EXPECT_EQ(Finish(folder), "");
      EXPECT_EQ(TargetsHold(folder), killAt == NoKill && medium.HardLinks ? "old" : "new");
      EXPECT_EQ(Snapshot(folder).size(), 2u);
    }
  }
}

// The undo of a journal left by a commit whose second rename was refused: set.a holds its old file again, set.b's
// new file is still its temporary file and its old one is kept. What the test does to the folder comes then; the
// finish must keep every file that is not the save's own out of the set and leave it where it is.
TEST_F(ReplacementSetTest, AnUndoPutsBackOnlyTheKeptFileAndNeverReplacesAnotherOne) {
  const std::string precious = Outside() + "precious";
  const auto undoJournal = [&](const std::string& Folder) {
    WriteOldSet(Folder);
    KilledCommit(Folder, NoKill, TwoFiles, [&](std::size_t Done) {
      if (Done != 1) return;
      fs::remove(Folder + "set.b");
      fs::create_directories(Folder + "set.b/taken");
    });
    fs::remove_all(Folder + "set.b");
    return Folder + FileHolding(Folder, "set.b", "old set.b");
  };

  // A link swapped in under the kept name just before it is put back: the link goes back under the kept name, the
  // finish names the kept file as replaced, and the journal stays the set's own.
  {
    const std::string folder = NewFolder("swapped");
    const std::string kept = undoJournal(folder);
    SwapBeforeRename = kept;
    SwappedFor = precious;
    EXPECT_EQ(Finish(folder),
              "I/O error 65540 on \"" + kept + "\": Replaced by another file before it was put in place");
    SwapBeforeRename.clear();
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "set.b")));
    EXPECT_TRUE(fs::is_symlink(kept));
    EXPECT_EQ(ReadAllBytes(precious), "precious");
    EXPECT_TRUE(fs::exists(Journal(folder)));
  }
  // Another file under the target that is neither the old one nor the new one: refused, and that file stays.
  {
    const std::string folder = NewFolder("taken");
    undoJournal(folder);
    WriteAllBytes(folder + "set.b", "someone else's file");
    const auto before = Snapshot(folder);
    EXPECT_EQ(Finish(folder), "I/O error 65538 on \"" + Journal(folder) +
                                  "\": Not a commit journal of these files (\"" + folder +
                                  "set.b\" is neither the old file nor the new one)");
    EXPECT_EQ(Snapshot(folder), before);
  }
  // Killed as the undo began, once set.a's new file was in place: a kept file that another hand removed then is not
  // taken for put back because the target holds a file of its size and owner (the new one, of a later time): the
  // finish refuses, touching nothing, and the journal stays.
  {
    const std::string folder = NewFolder("keptgone");
    WriteOldSet(folder);
    for (const std::string& name : TwoFiles) {
      // Written an hour before the new files, as a data set is saved again.
      struct stat st {};
      ASSERT_EQ(::lstat((folder + name).c_str(), &st), 0);
      const timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec - 3600, st.st_mtim.tv_nsec}};
      ASSERT_EQ(::utimensat(AT_FDCWD, (folder + name).c_str(), times, 0), 0);
    }
    KilledCommit(folder, 1);
    TurnJournalToUndo(folder);
    ASSERT_TRUE(fs::remove(folder + FileHolding(folder, "set.a", "old set.a")));
    const auto before = Snapshot(folder);
    EXPECT_EQ(Finish(folder), "I/O error 65538 on \"" + Journal(folder) +
                                  "\": Not a commit journal of these files (\"" + folder +
                                  "set.a\" is the new file, and its old one is gone)");
    EXPECT_EQ(Snapshot(folder), before);
  }
  // Killed as the undo began, before anything was put back, and set.b with its kept old file removed by another hand:
  // the undo cannot put set.b's old file back and never removes its new one, which stays the temporary file for
  // whoever mends it; the finish refuses, touching nothing, and the journal stays.
  {
    const std::string folder = NewFolder("bothgone");
    WriteOldSet(folder);
    KilledCommit(folder, 0);
    TurnJournalToUndo(folder);
    ASSERT_TRUE(fs::remove(folder + FileHolding(folder, "set.b", "old set.b")));
    ASSERT_TRUE(fs::remove(folder + "set.b"));
    const auto before = Snapshot(folder);
    EXPECT_EQ(Finish(folder), "I/O error 65538 on \"" + Journal(folder) +
                                  "\": Not a commit journal of these files (\"" + folder +
                                  "set.b\" and its kept old file are gone)");
    EXPECT_EQ(Snapshot(folder), before);
  }
  // set.a's old file is back, and its new one was of the same size and written within the same tick of the file
  // system's clock (the journal says so here): the old file is not taken for the new one, and the undo completes.
  {
    const std::string folder = NewFolder("alike");
    undoJournal(folder);
    std::string text = ReadAllBytes(Journal(folder));
    const std::size_t from = text.find('\n') + 1, to = text.find('\n', from);
    // set.a: temporary, its identity, target, kept, its identity, digest
    std::string line = text.substr(from, to - from);
    const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1), tab5 = line.rfind('\t'),
                      tab4 = line.rfind('\t', tab5 - 1);
    // the new file's identity: the old one's
    line.replace(tab1 + 1, tab2 - tab1 - 1, line.substr(tab4 + 1, tab5 - tab4 - 1));
    text.replace(from, to - from, line);
    WriteAllBytes(Journal(folder), text);
    EXPECT_EQ(Finish(folder), "");
    EXPECT_EQ(TargetsHold(folder), "old");
    EXPECT_EQ(Snapshot(folder).size(), 2u);
  }
}

// A kept file that is no longer the one the journal recorded when the commit concludes (another file has taken
// its name after the finish looked at it) is left where it is; the recorded kept files go.
TEST_F(ReplacementSetTest, OnlyTheRecordedKeptFilesAreRemovedAtTheEnd) {
  const std::string folder = NewFolder("s");
  WriteOldSet(folder);
  KilledCommit(folder, 1);
  const std::string keptA = FileHolding(folder, "set.a", "old set.a");
  const std::string temporaryB = folder + FileHolding(folder, "set.b", "new set.b");
  BeforeRename = [&](const std::string& From, const std::string&) {
    if (From != temporaryB) return;
    WriteAllBytes(folder + "other", "another file");
    fs::rename(folder + "other", folder + keptA);
  };
  EXPECT_EQ(Finish(folder), "");
  BeforeRename = {};
  EXPECT_EQ(Snapshot(folder), (std::map<std::string, std::string>{
                                  {keptA, "another file"}, {"set.a", "new set.a"}, {"set.b", "new set.b"}}));
}

// A commit of a set whose temporary files are not all there is refused before the journal is written, naming the
// file that is missing; the old set stays as it was.
TEST_F(ReplacementSetTest, ACommitWhoseTemporaryFilesAreNotAllWrittenIsRefused) {
  const struct {
    const char* Case;
    bool CreateSecond;
    bool RemoveSecond;
  } cases[] = {{"the second never created", false, false}, {"the second removed after it was created", true, true}};
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string folder = NewFolder("c" + std::to_string(++i));
    WriteOldSet(folder);
    std::string message, missing;
    {
      TSet s(folder, TwoFiles);
      ASSERT_EQ(s.Files[0]->CreateEmpty(), 0);
      WriteAllBytes(s.Files[0]->Name(), "new set.a");
      if (c.CreateSecond) {
        ASSERT_EQ(s.Files[1]->CreateEmpty(), 0);
        WriteAllBytes(s.Files[1]->Name(), "new set.b");
      }
      if (c.RemoveSecond) fs::remove(s.Files[1]->Name());
      missing = c.CreateSecond ? s.Files[1]->Name() : s.Files[1]->Target();
      try {
        s.Set.Commit();
      } catch (const EInOutError& e) {
        message = e.Message();
      }
    }
    EXPECT_EQ(message, "I/O error 2 on \"" + missing + "\": No such file or directory");
    EXPECT_EQ(Snapshot(folder), (std::map<std::string, std::string>{{"set.a", "old set.a"}, {"set.b", "old set.b"}}));
  }
}

// A medium that dates a rename (FAT through FUSE: no hard links, and a renamed file gets the time of the rename): a
// commit that no kill ends puts the whole new set in place, one killed at any step is finished by the next start on
// the same medium, and a refused rename is undone where hard links kept the old files, else mended forwards once
// the obstacle is gone. At no step of the commit is a target without a file, and nothing stays beside the set.
TEST_F(ReplacementSetTest, OnAMediumThatDatesRenamesEveryStepKeepsATargetsFileAndAKillIsFinished) {
  const struct {
    bool HardLinks;
    std::size_t KillAt;
    bool Refused;  // the second rename (a folder has taken the name)
    const char* Holds;
    // Killed as the undo begins (its journal written, nothing put back yet), of targets that had no old files (an
    // undo needs every old file kept, which only a new target has without hard links).
    bool Undone = false;
    // Whether the renames are dated: an old file is put back only where hard links kept it, on a medium that keeps
    // a renamed file's time, and is then told by its recorded identity alone.
    bool Dated = true;
  } cases[] = {{false, NoKill, false, "new"}, {false, 0, false, "new"},       {false, 1, false, "new"},
               {false, 2, false, "new"},      {false, 3, false, "new"},       {false, NoKill, true, "new"},
               {true, NoKill, true, "old", false, false}, {true, 1, false, "new"}, {false, 1, false, "none", true}};
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.HardLinks ? "hard links" : "no hard links") +
                 (c.Refused ? ", a refused rename" : c.KillAt == NoKill ? ", no kill" : ", killed at ") +
                 (c.KillAt == NoKill ? "" : std::to_string(c.KillAt)) + (c.Undone ? ", undoing" : ""));
    const std::string folder = NewFolder("dated" + std::to_string(++i));
    if (!c.Undone) WriteOldSet(folder);
    DatesRenames = c.Dated;
    NoHardLinks = !c.HardLinks;
    KilledCommit(folder, c.KillAt, TwoFiles, [&](std::size_t Done) {
      if (c.Refused && Done == 1) {
        fs::remove(folder + "set.b");
        fs::create_directories(folder + "set.b/taken");
      }
      for (std::size_t f = 0; f < TwoFiles.size() && !c.Undone; ++f)
        if (!fs::exists(fs::symlink_status(folder + TwoFiles[f]))) ::_exit(4);  // a target without a file
    });
    NoHardLinks = false;
    // A commit that nothing ended has put everything in place, or left its journal for the next start.
    if (c.KillAt == NoKill && !c.Refused) {
      EXPECT_FALSE(fs::exists(Journal(folder)));
    }
    if (c.Refused) fs::remove_all(folder + "set.b");
    if (c.Undone) {
      std::string journal = ReadAllBytes(Journal(folder));
      journal.replace(0, journal.find('\n'), "replacement set 3 undo");
      WriteAllBytes(Journal(folder), journal);
    }
    EXPECT_EQ(Finish(folder), "");
    DatesRenames = false;
    EXPECT_EQ(TargetsHold(folder), c.Holds);
    EXPECT_EQ(Snapshot(folder).size(), c.Undone ? 0u : 2u);
  }
  // Killed once set.a was renamed, whose new file then gets a later time. Another file of its size and owner put
  // under its name after the kill (a copy, the old file restored by hand) is not the save's: the finish refuses and
  // touches nothing; once the renamed file is back, also with a time of its own, the finish puts the new set in
  // place. A journal of an earlier build, which recorded no digest, is finished as that build did: by the later
  // time.
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "an earlier build's journal" : "this build's journal");
    const std::string folder = NewFolder(earlier ? "datedearlier" : "datedcopy");
    WriteOldSet(folder);
    DatesRenames = true;
    NoHardLinks = true;
    KilledCommit(folder, 1);
    NoHardLinks = false;
    if (earlier) {
      // The form of an earlier build: form number 2, five fields a line.
      std::string journal = ReadAllBytes(Journal(folder)), text;
      for (std::size_t from = 0, end; (end = journal.find('\n', from)) != std::string::npos; from = end + 1) {
        std::string line = journal.substr(from, end - from);
        if (std::count(line.begin(), line.end(), '\t') == 5) line.erase(line.rfind('\t'));
        text += line + "\n";
      }
      text.replace(0, text.find('\n'), "replacement set 2 forward");
      WriteAllBytes(Journal(folder), text);
    } else {
      const std::string renamed = ReadAllBytes(folder + "set.a");
      WriteAllBytes(folder + "set.a", "cop set.a");
      const auto before = Snapshot(folder);
      EXPECT_NE(Finish(folder).find("\"" + folder + "set.a\" is not the file that the save made"), std::string::npos);
      EXPECT_EQ(Snapshot(folder), before);
      WriteAllBytes(folder + "set.a", renamed);
    }
    EXPECT_EQ(Finish(folder), "");
    DatesRenames = false;
    EXPECT_EQ(TargetsHold(folder), "new");
    EXPECT_EQ(Snapshot(folder).size(), 2u);
  }
}

// On a medium that dates a rename (FAT through FUSE, whose clock counts 2 seconds), a temporary file whose bytes were
// rewritten in place after a kill, keeping its size, its owner and its time to the nanosecond (as such a clock shows a
// file rewritten within one tick), is no file of the save's: the finish tells it by the digest of its bytes that the
// commit recorded, refuses naming it and touches nothing. Killed once the journal was written and once the first file
// was renamed, with and without hard links. With the save's bytes back the finish puts the new set in place.
TEST_F(ReplacementSetTest, ATemporaryFileRewrittenWithItsSizeAndTimeAfterAKillIsNeverTakenForTheSaves) {
  const struct {
    std::size_t KillAt;
    std::string Rewritten;  // the target whose temporary file is rewritten
    bool HardLinks;
  } cases[] = {{0, "set.a", false}, {0, "set.b", false}, {1, "set.b", false}, {0, "set.a", true}, {1, "set.b", true}};
  // Writes Bytes over the start of the file Name and gives it the time Modified again.
  const auto rewrite = [](const std::string& Name, const std::string& Bytes, const timespec& Modified) {
    const int fd = ::open(Name.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pwrite(fd, Bytes.data(), Bytes.size(), 0), static_cast<ssize_t>(Bytes.size()));
    ASSERT_EQ(::close(fd), 0);
    const timespec times[2] = {{0, UTIME_OMIT}, Modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, Name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("killed at " + std::to_string(c.KillAt) + ", the temporary file of " + c.Rewritten +
                 (c.HardLinks ? " rewritten, hard links" : " rewritten, no hard links"));
    const std::string folder = NewFolder("rewritten" + std::to_string(++i));
    WriteOldSet(folder);
    DatesRenames = true;
    NoHardLinks = !c.HardLinks;
    KilledCommit(folder, c.KillAt);
    NoHardLinks = false;
    const std::string temporary = folder + FileHolding(folder, c.Rewritten, "new " + c.Rewritten);
    struct stat made {}, rewritten {};
    ASSERT_EQ(::lstat(temporary.c_str(), &made), 0);
    rewrite(temporary, "NEW", made.st_mtim);
    ASSERT_EQ(::lstat(temporary.c_str(), &rewritten), 0);
    ASSERT_EQ(ReadAllBytes(temporary), "NEW " + c.Rewritten);
    ASSERT_TRUE(rewritten.st_size == made.st_size && rewritten.st_uid == made.st_uid &&
                rewritten.st_mtim.tv_sec == made.st_mtim.tv_sec && rewritten.st_mtim.tv_nsec == made.st_mtim.tv_nsec);
    const auto before = Snapshot(folder);
    EXPECT_EQ(Finish(folder), "I/O error 65538 on \"" + Journal(folder) +
                                  "\": Not a commit journal of these files (\"" + temporary +
                                  "\" is not the file that the save made)");
    EXPECT_EQ(Snapshot(folder), before);
    rewrite(temporary, "new", made.st_mtim);
    EXPECT_EQ(Finish(folder), "");
    DatesRenames = false;
    EXPECT_EQ(TargetsHold(folder), "new");
    EXPECT_EQ(Snapshot(folder).size(), 2u);
  }
}

// On every medium that renames a file over a name (the test's own folder; exFAT and NTFS through FUSE, with names that
// ntfs-3g renames over), a target keeps its old file up to the very rename that puts its new file in place: a reader of
// the set meets the old file or the new one, never none, within a commit and within the finish of a commit killed once
// its journal was written. (Over a name that ntfs-3g cannot rename over, which a save refuses, the finish of an earlier
// build's journal removes the old file first: tests/module/dataset_writer_test.cpp.) The media that cannot be mounted
// here (not root, no driver) are skipped.
TEST_F(ReplacementSetTest, ATargetHoldsItsOldFileUpToTheRenameThatReplacesIt) {
  const testsupport::TExfatImage exfat(Dir, "exfat");
  const testsupport::TNtfsImage ntfs(Dir, "ntfs");
  const struct {
    const char* Medium;
    std::string Folder;
    std::string Why;  // why it cannot be mounted here, "" where it is
  } media[] = {{"the test's folder", NewFolder("own"), ""},
               {"exFAT", exfat.Folder(), exfat.Why},
               {"NTFS", ntfs.Folder(), ntfs.Why}};
  std::string unmounted;
  for (const auto& m : media) {
    if (!m.Why.empty()) {
      unmounted += std::string(unmounted.empty() ? "" : "; ") + m.Medium + ": " + m.Why;
      continue;
    }
    for (const bool byFinish : {false, true}) {
      SCOPED_TRACE(std::string(m.Medium) + (byFinish ? ", the finish" : ", the commit"));
      const std::string folder = m.Folder + (byFinish ? "finish/" : "commit/");
      ASSERT_TRUE(fs::create_directory(folder));
      WriteOldSet(folder);
      if (byFinish) KilledCommit(folder, 0);
      // What each rename onto a target found there just before it.
      std::vector<std::string> renamedOver;
      BeforeRename = [&](const std::string&, const std::string& To) {
        for (const std::string& name : TwoFiles)
          if (To == folder + name)
            renamedOver.push_back(name + (ReadAllBytes(To) == "old " + name        ? " over its old file"
                                          : fs::exists(fs::symlink_status(To)) ? " over another file"
                                                                                 : " over no file"));
      };
      if (byFinish) {
        EXPECT_EQ(Finish(folder), "");
      } else {
        TSet s(folder, TwoFiles);
        for (std::size_t f = 0; f < TwoFiles.size(); ++f) {
          ASSERT_EQ(s.Files[f]->CreateEmpty(), 0);
          WriteAllBytes(s.Files[f]->Name(), "new " + TwoFiles[f]);
        }
        try {
          s.Set.Commit();
        } catch (const EInOutError& e) {
          ADD_FAILURE() << e.Message();
        }
      }
      BeforeRename = {};
      EXPECT_EQ(renamedOver, (std::vector<std::string>{"set.a over its old file", "set.b over its old file"}));
      EXPECT_EQ(Snapshot(folder), (std::map<std::string, std::string>{{"set.a", "new set.a"}, {"set.b", "new set.b"}}));
    }
  }
  if (!unmounted.empty()) GTEST_SKIP() << "not on " << unmounted;
}

// The medium gone right after a rename (ENOENT to the look, as after a lazy unmount): the commit and the finish
// report the system's error naming the file, never a file replaced, and move nothing away for it; both put the old
// set back where they can (here the medium is back at once).
TEST_F(ReplacementSetTest, ALookAfterARenameThatTheSystemRefusesIsReportedAsTheSystemsError) {
  {
    const std::string folder = NewFolder("commit");
    WriteOldSet(folder);
    TSet s(folder, TwoFiles);
    for (const auto& f : s.Files) {
      ASSERT_EQ(f->CreateEmpty(), 0);
      WriteAllBytes(f->Name(), "new " + f->Target().substr(folder.size()));
    }
    GoneAfterRenameTo = folder + "set.b";
    std::string message;
    try {
      s.Set.Commit();
    } catch (const EInOutError& e) {
      message = e.Message();
    }
    GoneAfterRenameTo.clear();
    EXPECT_EQ(message, "I/O error 2 on \"" + folder + "set.b\": No such file or directory");
    EXPECT_EQ(TargetsHold(folder), "old");
    EXPECT_EQ(Snapshot(folder).size(), 2u);
  }
  {
    const std::string folder = NewFolder("finish");
    WriteOldSet(folder);
    KilledCommit(folder, 0);
    GoneAfterRenameTo = folder + "set.a";
    EXPECT_EQ(Finish(folder), "I/O error 2 on \"" + Journal(folder) + "\": No such file or directory (\"" + folder +
                                  "set.a\" cannot be put in place)");
    GoneAfterRenameTo.clear();
    EXPECT_EQ(TargetsHold(folder), "old");
    EXPECT_EQ(Snapshot(folder).size(), 2u);
  }
}

// In the current folder: the old files of the set, a temporary file that a save killed before its commit left, and
// a commit of the new files killed once the first file was renamed; it ends the process.
std::string KilledSaveHere() {
  for (const std::string& name : TwoFiles) WriteAllBytes(name, "old " + name);
  auto* left = new detail::TReplacementFile("set.a");  // never removed, as after a kill
  if (left->CreateEmpty() != 0) return "no temporary file";
  WriteAllBytes(left->Name(), "left");
  TSet s("", TwoFiles);
  for (std::size_t f = 0; f < TwoFiles.size(); ++f) {
    if (s.Files[f]->CreateEmpty() != 0) return "no temporary file";
    WriteAllBytes(s.Files[f]->Name(), "new " + TwoFiles[f]);
  }
  s.Set.Commit([](std::size_t Done) {
    if (Done == 1) ::_exit(0);  // as a kill ends it
  });
  return "not killed";
}

// In the current folder, as the next start does: the set's journal finished, then the temporary files of its
// targets removed. "" or the message that the finish raised.
std::string FinishAndCleanHere() {
  TSet s("", TwoFiles);
  try {
    s.Set.Finish();
  } catch (const EInOutError& e) {
    return e.Message();
  }
  for (const auto& f : s.Files) f->RemoveLeftTemporaries();
  return "";
}

// A save of FirstUser killed once the first file was renamed, and a temporary file that a save killed before its
// commit left, both by FirstUser, in a folder that one group shares, in a sticky one, and on a medium that records
// no owner (every file shows the mount's owner, root, which the test gives them): the journal is taken, and the
// leftover removed, by whoever may rename and remove those files anyway, under the same checks of each file; else
// the finish refuses, touching nothing, names the journal's owner and says that their next start finishes the save,
// which it does. Only root can act as two users.
TEST_F(ReplacementSetTest, AnotherUsersKilledCommitIsFinishedWhereTheFolderLetsTheUserRemoveItsFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  const struct {
    const char* Case;
    mode_t Folder;
    mode_t Umask;
    bool AllShownAsRoot;
    uid_t Next;  // who starts next
    bool Finished;
    bool Obstacle = false;  // a folder under the second target's name until after the next start
  } cases[] = {
      {"a folder that a group shares, umask 002", 02770, 002, false, SecondUser, true},
      {"a folder that a group shares, umask 022", 02770, 022, false, SecondUser, true},
      {"a folder that a group shares, a rename refused", 02770, 002, false, SecondUser, false, true},
      {"a folder that a group shares, umask 077", 02770, 077, false, SecondUser, false},
      {"a sticky folder of the group", 03770, 002, false, SecondUser, false},
      {"a sticky folder of the group, root next", 03770, 002, false, 0, true},
      {"a stick mounted for every user, the same user next", 0777, 022, true, FirstUser, true},
      {"a stick mounted for every user, another user next", 0777, 022, true, SecondUser, true},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string folder = NewFolder("users" + std::to_string(++i));
    ASSERT_EQ(::chown(folder.c_str(), 0, SharedGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.Folder), 0);
    // The test's own folder lets the users through to it.
    ASSERT_EQ(::chmod(Dir.File("").c_str(), 0755), 0);
    ASSERT_TRUE(AsUser(folder, FirstUser, KilledSaveHere, c.Umask));
    if (c.AllShownAsRoot) {
      for (const auto& e : fs::directory_iterator(folder)) ASSERT_EQ(::lchown(e.path().c_str(), 0, 0), 0);
    }
    if (c.Obstacle) {
      ASSERT_TRUE(fs::remove(folder + "set.b"));
      ASSERT_TRUE(fs::create_directories(folder + "set.b/taken"));
    }
    const auto left = Snapshot(folder);
    ASSERT_EQ(left.size(), 7u);  // the targets, a temporary file, two kept files, the journal, the leftover
    // Another user's journal that the finish cannot complete stays as it was, for the next finish of any user.
    const std::string refused =
        c.Obstacle ? "I/O error 21 on \".set.commit\": Is a directory (\"set.b\" cannot be put in place)"
        : c.Umask == 077
            ? "I/O error 13 on \".set.commit\": Permission denied (a save of user " + detail::UserText(FirstUser) +
                  " that was cut short; only that user may read its journal, and that user's next start finishes the "
                  "save)"
            : "I/O error 1 on \".set.commit\": Operation not permitted (a save of user " +
                  detail::UserText(FirstUser) +
                  " that was cut short; this folder lets only that user finish it, and that user's next start "
                  "finishes the save)";
    EXPECT_TRUE(AsUser(folder, c.Next, [&] {
      const std::string message = FinishAndCleanHere();
      return message == (c.Finished ? "" : refused) ? "" : "the finish says: " + message;
    }, c.Umask));
    if (!c.Finished) {
      EXPECT_EQ(Snapshot(folder), left);
      if (c.Obstacle) fs::remove_all(folder + "set.b");
      EXPECT_TRUE(AsUser(folder, FirstUser, [&] { return FinishAndCleanHere(); }, c.Umask));
    }
    EXPECT_EQ(TargetsHold(folder), "new");
    EXPECT_EQ(Snapshot(folder).size(), 2u);
  }
}

// A journal planted in a sticky folder: a member of its group (FirstUser) makes a save of the set's names in a folder
// of his own, killed once its journal is written, and moves the journal and his temporary files beside another
// user's data set of those names (a rename keeps their owner, size and time). The sticky bit would refuse him the
// renames over that user's files; so whoever starts next, the superuser, the folder's owner or another member,
// leaves them to him: the finish refuses, naming him, and the other user's set stays as it was.
TEST_F(ReplacementSetTest, AJournalPlantedInAStickyFolderNeverPutsItsOwnersFilesOverAnotherUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as several users";
  const struct {
    const char* Case;
    mode_t Folder;
    uid_t FolderOwner, SetOwner, Next;
  } cases[] = {
      {"a drop folder of root's, root's set, root next", 01777, 0, 0, 0},
      {"a drop folder of root's, a member's set, root next", 01777, 0, SecondUser, 0},
      {"a sticky folder of the group, its owner's set, its owner next", 03775, SecondUser, SecondUser, SecondUser},
      {"a sticky folder of the group, its owner's set, another member next", 03775, SecondUser, SecondUser,
       ThirdUser},
  };
  const std::string refused = "I/O error 1 on \".set.commit\": Operation not permitted (a save of user " +
                              detail::UserText(FirstUser) +
                              " that was cut short; this folder lets only that user finish it, and that user's next "
                              "start finishes the save)";
  ASSERT_EQ(::chmod(Dir.File("").c_str(), 0755), 0);
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string folder = NewFolder("sticky" + std::to_string(++i));
    ASSERT_EQ(::chown(folder.c_str(), c.FolderOwner, SharedGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.Folder), 0);
    ASSERT_TRUE(AsUser(folder, c.SetOwner, [] {
      WriteOldSet("");
      return "";
    }, 022));
    const std::string own = NewFolder("own" + std::to_string(i));
    ASSERT_EQ(::chown(own.c_str(), FirstUser, FirstUser), 0);
    ASSERT_TRUE(AsUser(own, FirstUser, [&]() -> std::string {
      if (::fork() == 0) {
        TSet s("", TwoFiles);
        for (const auto& f : s.Files) {
          if (f->CreateEmpty() != 0) ::_exit(2);
          WriteAllBytes(f->Name(), "new " + f->Target());
        }
        s.Set.Commit([](std::size_t) { ::_exit(0); });  // killed once the journal is written
        ::_exit(1);
      }
      int status = -1;
      ::wait(&status);
      // The sticky folder by a path from here: the folders above the test's own may be closed to other users.
      const std::string there = "../sticky" + std::to_string(i) + "/";
      for (const auto& e : fs::directory_iterator("."))
        if (::rename(e.path().filename().c_str(), (there + e.path().filename().string()).c_str()) != 0)
          return "cannot move " + e.path().string();
      return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "the save was not killed";
    }, 022));
    const auto before = Snapshot(folder);
    ASSERT_EQ(before.size(), 5u);  // the set, the journal, the temporary files
    EXPECT_TRUE(AsUser(folder, c.Next, [&] {
      const std::string message = FinishAndCleanHere();
      return message == refused ? "" : "the finish says: " + message;
    }, 022));
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_EQ(TargetsHold(folder), "old");
  }
}

// On an exFAT stick mounted through FUSE for every user (uid=0,gid=0,umask=0: every file shows root as its owner),
// a plain user's save killed once its first file was renamed is finished, and what it and an earlier killed save
// left removed, by that user's next start and by another user's.
TEST(MountedImage, OnAStickMountedForEveryUserAPlainUsersKilledSaveIsFinishedByWhoeverStartsNext) {
  for (const uid_t next : {FirstUser, SecondUser}) {
    SCOPED_TRACE(next == FirstUser ? "the same user next" : "another user next");
    testsupport::TempDir dir;
    ASSERT_EQ(::chmod(dir.File("").c_str(), 0755), 0);
    const testsupport::TExfatImage image(dir, "mounted", "uid=0,gid=0,umask=0");
    if (!image.Why.empty()) GTEST_SKIP() << image.Why;
    ASSERT_TRUE(AsUser(image.Folder(), FirstUser, KilledSaveHere, 022));
    EXPECT_EQ(Snapshot(image.Folder()).size(), 5u);  // the targets, a temporary file, the journal, the leftover
    EXPECT_TRUE(AsUser(image.Folder(), next, FinishAndCleanHere, 022));
    const auto left = Snapshot(image.Folder());
    EXPECT_EQ(left, (std::map<std::string, std::string>{{"set.a", "new set.a"}, {"set.b", "new set.b"}}));
  }
}

}  // namespace
