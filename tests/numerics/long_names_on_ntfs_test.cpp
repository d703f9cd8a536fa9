// The writers of one file on NTFS through ntfs-3g, which renames a file over an existing one safely only under a
// name of up to 236 UTF-16 units (platform/io/rename_over.h): a longer name could be written once but never saved
// over, so each writer refuses it before it writes anything, as the data set's writer does.

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/rename_over.h"
#include "platform/io/replace_textfile.h"
#include "platform/runtime/exceptions.h"
#include "suite/foundation/KRD_filesys.h"
#include "suite/foundation/KRD_krdcolors.h"
#include "suite/numerics/KRD_math2.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/support/ntfs_image.h"
#include "tests/support/temp_dir.h"

namespace {

// The message of an input/output error ENAMETOOLONG on Name, as the writers that raise it give it.
std::string NameTooLongMessage(const std::string& Name) { return "I/O error 36 on \"" + Name + "\": File name too long"; }

// What a save did: "" for saved, else the writer's refusal: the message of the EInOutError that it raised (with its
// code), or what it returned.
std::string SavedOrRaised(const std::function<void()>& Save) {
  try {
    Save();
  } catch (const EInOutError& e) {
    return e.ErrorCode == ENAMETOOLONG ? e.Message() : "error " + std::to_string(e.ErrorCode) + ": " + e.Message();
  }
  return "";
}

// A writer of one file: Save(Name) is "" where it saved Name, else its refusal; Refused(Name) is its refusal of a
// name that is too long.
struct TOneFileWriter {
  const char* Label;
  std::function<std::string(const std::string& Name)> Save;
  std::function<std::string(const std::string& Name)> Refused;
};

std::vector<TOneFileWriter> OneFileWriters(const std::string& Source) {
  const auto raised = [](const std::string& Name) { return NameTooLongMessage(Name); };
  const auto returnedFalse = [](const std::string&) { return std::string("false"); };
  const auto matrix = [] {
    auto m = std::make_unique<TMatrix>(nullptr);
    m->Resize(2, 3);
    m->SetVal(1, 1, 1.5);
    return m;
  };
  return {
      {"a text file replaced whole",
       [](const std::string& n) {
         return SavedOrRaised([&] {
           detail::WriteTextFileReplacing(n, detail::TTextFileStart::Empty, [](TextFile& f) { WriteLn(f, "text"); });
         });
       },
       raised},
      {"a matrix's binary file",
       [&](const std::string& n) { return SavedOrRaised([&] { matrix()->SaveBinary(n); }); }, raised},
      {"a matrix's XML file",
       [&](const std::string& n) { return SavedOrRaised([&] { matrix()->SaveAsXMLFile(n, "id"); }); }, raised},
      {"a matrix's text file",
       [&](const std::string& n) { return std::string(matrix()->StoreOnFile(0, 0, 0, 0, n) ? "" : "false"); },
       returnedFalse},
      {"a vector's text file",
       [](const std::string& n) {
         TVector v(nullptr);
         v.Resize(3);
         v.SetVal(2, 0.25);
         return std::string(v.StoreOnFile(1, 3, 4, n) ? "" : "false");
       },
       returnedFalse},
      {"a colour array's file",
       [](const std::string& n) {
         TColorArray colors(nullptr);
         colors.SetSize(4);
         return std::string(colors.StoreOnFile(1, 4, n) ? "" : "false");
       },
       returnedFalse},
      {"a curve fit's text file", [](const std::string& n) { return TCurveFit(nullptr).ExportAsASC(n, "fit", 3); },
       raised},
      {"a file copy",
       [Source](const std::string& n) {
         const Integer result = CopyFileWithProgress(Source, n, false, nullptr);
         return result == 0 ? std::string() : "result " + std::to_string(result);
       },
       [](const std::string&) { return std::string("result -2"); }},
  };
}

// On NTFS through ntfs-3g (root only, skipped where it cannot be mounted), every writer of one file refuses a name of
// more than 236 UTF-16 units (237, and 240 letters of one unit each) with its error for ENAMETOOLONG, at the first
// save and at the second alike, and leaves no file in the folder, none under a shorter name either; a name of 236
// units is saved and saved over, leaving that one file.
TEST(OneFileWritersOnNtfs, RefuseANameThatCannotBeRenamedOverAndSaveOneJustWithin) {
  testsupport::TempDir dir;
  const testsupport::TNtfsImage ntfs(dir, "ntfs");
  if (!ntfs.Why.empty()) GTEST_SKIP() << ntfs.Why;
  const std::string source = dir.File("source.txt");
  testsupport::WriteAllBytes(source, "copied bytes\r\n");
  const struct {
    std::size_t Units;
    bool Saved;
  } names[] = {{detail::MaxNameRenamedOverOnNtfs3g, true}, {237, false}, {240, false}};
  int i = 0;
  for (const TOneFileWriter& w : OneFileWriters(source)) {
    for (const auto& c : names) {
      SCOPED_TRACE(std::string(w.Label) + ", a name of " + std::to_string(c.Units) + " letters");
      const std::string folder = ntfs.Folder() + "w" + std::to_string(++i) + "/";
      ASSERT_TRUE(std::filesystem::create_directory(folder));
      const std::string own(c.Units, 'n'), name = folder + own;
      ASSERT_EQ(detail::RenamesOverSafely(name), c.Saved);
      for (const char* save : {"the first save", "the second save"}) {
        SCOPED_TRACE(save);
        EXPECT_EQ(w.Save(name), c.Saved ? "" : w.Refused(name));
        EXPECT_EQ(testsupport::FolderEntries(folder), c.Saved ? std::vector<std::string>{own} : std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
