#include <gtest/gtest.h>

#include <filesystem>

#include "module/commdata.h"
#include "module/msgdialogs.h"
#include "module/seldir.h"
#include "platform/gui/application.h"
#include "platform/registry.h"
#include "platform/runtime/cmdline.h"
#include "suite/foundation/General.h"
#include "tests/support/config_home.h"
#include "tests/support/gui_fakes.h"
#include "tests/support/memory_growth.h"

using testsupport::FolderEntries;
using testsupport::ReadAllBytes;
using testsupport::WriteAllBytes;

namespace {

// A program installed in a temporary folder, an empty registry, and dialogs that answer at once: message boxes
// with OK, the directory dialog as Answer says. Every form shown is recorded.
class CommdataStartup : public ::testing::Test {
protected:
  CommdataStartup() {
    std::filesystem::create_directory(Dir().File("prog"));
    detail::SetCommandLine({Dir().File("prog/jdximport_64")});
    detail::SetDirectoryChooser(&ShowDirectoryDialog);
    Dialogs.OnShowModal = [this](TForm& Form) {
      if (auto* sel = dynamic_cast<TFrmSelDir*>(&Form)) {
        SelDirShown.push_back({sel->IniDir, sel->Caption()});
        Form.SetModalResult(SelDirAnswer);
        return;
      }
      auto* message = dynamic_cast<TControl*>(Form.FindComponent("Message"));
      Messages.push_back(message != nullptr ? message->Caption() : "");
      Form.SetModalResult(mrOk);
    };
  }
  ~CommdataStartup() override {
    detail::FinalizeCommdata();
    detail::SetDirectoryChooser(nullptr);
    detail::SetCommandLine(std::vector<std::string>{});
    DialogLanguage = 1;
  }

  const testsupport::TempDir& Dir() const { return Config.Dir(); }
  std::string Prog(const std::string& Name = "") const { return Dir().File("prog/") + Name; }
  static std::string Reg(const char* Name) { return ReadRegistryString(0, detail::QuarneloKey, Name); }
  static void SetReg(const char* Key, const char* Name, const std::string& Value) {
    WriteRegistryString(0, Key, Name, Value);
  }
  // The three directories in the registry, each one existing.
  void UsableDirectories() {
    for (const char* name : {"WorkDir", "ScratchDir", "ScriptDir"}) {
      const std::string dir = Dir().File(name);
      std::filesystem::create_directory(dir);
      SetReg(detail::QuarneloKey, name, dir + "/");
    }
  }

  struct TSelDirShown {
    std::string IniDir, Caption;
  };

  testsupport::ScopedConfigHome Config;
  testsupport::TFakeDialogs Dialogs;
  testsupport::THaltRecorder Halts;
  std::vector<std::string> Messages;
  std::vector<TSelDirShown> SelDirShown;
  TModalResult SelDirAnswer = mrCancel;
};

}  // namespace

TEST_F(CommdataStartup, EmptyRegistryGetsTheDefaultDirectoriesWrittenBackAndCreated) {
  detail::InitializeCommdata();
  EXPECT_TRUE(Messages.empty());
  EXPECT_TRUE(SelDirShown.empty());
  EXPECT_EQ(ProgramDir, Prog());
  EXPECT_EQ(WorkDir, Prog("data/"));
  EXPECT_EQ(ScratchDir, Prog("data/temp/"));
  EXPECT_EQ(ScriptDir, Prog("scripts/"));
  EXPECT_EQ(Reg("WorkDir"), WorkDir);
  EXPECT_EQ(Reg("ScratchDir"), ScratchDir);
  EXPECT_EQ(Reg("ScriptDir"), ScriptDir);
  EXPECT_TRUE(std::filesystem::is_directory(ScratchDir));
  EXPECT_TRUE(std::filesystem::is_directory(ScriptDir));
  // The write tests leave nothing behind.
  EXPECT_EQ(FolderEntries(Prog()), (std::vector<std::string>{"data", "scripts"}));
  EXPECT_EQ(FolderEntries(WorkDir), std::vector<std::string>{"temp"});
  EXPECT_FALSE(HomeDirReadOnly);
  EXPECT_FALSE(WorkDirReadOnly);

  ASSERT_NE(DataCube, nullptr);
  ASSERT_NE(MaskMatrix, nullptr);
  ASSERT_NE(MetaData, nullptr);
  ASSERT_NE(::SpecCollection, nullptr);
  ASSERT_NE(GlobalTranslator, nullptr);
  EXPECT_EQ(GlobalTranslator->Translate("MSG_selectworkingdir"), "MSG_selectworkingdir");
  EXPECT_TRUE(RecentFiles->empty());
  EXPECT_TRUE(ColorMapList->empty());
  EXPECT_EQ(ErrorLog->NrOfColumns(), 4);
  EXPECT_EQ(ErrorLog->GetColName(3), "Error Description");
  EXPECT_EQ(ErrorLog->DataID, "QRNLERRLOG");
  EXPECT_TRUE(EscClosesDialogs);
  EXPECT_EQ(PercentileSampleSize, 50000);
  EXPECT_EQ(ActionLogLimitKB, 10000);
  EXPECT_EQ(RecordTable[1500].Kind, 17);
  EXPECT_EQ(RecordTable[1].Number3, 4);

  // A second start-up inside the first runs nothing; the matching shutdown frees everything.
  detail::InitializeCommdata();
  detail::FinalizeCommdata();
  EXPECT_NE(DataCube, nullptr);
  detail::FinalizeCommdata();
  EXPECT_EQ(DataCube, nullptr);
  EXPECT_EQ(GlobalTranslator, nullptr);
  EXPECT_EQ(ErrorLog, nullptr);
  EXPECT_EQ(WorkDir, "");
}

TEST_F(CommdataStartup, RegistryValuesGetASeparatorAndTheHostsListsAreRead) {
  UsableDirectories();
  SetReg(detail::QuarneloKey, "WorkDir", Dir().File("WorkDir"));
  SetReg(detail::LastFilesKey, "nfiles", "3");
  SetReg(detail::LastFilesKey, "f001", "/a.qrnl");
  SetReg(detail::LastFilesKey, "f003", "/c.qrnl");
  std::filesystem::create_directory(Dir().File("WorkDir/colormaps"));
  for (const char* name : {"b.colmap", "a.COLMAP", "c.txt"}) WriteAllBytes(Dir().File("WorkDir/colormaps/") + name, "");
  TRLData log(nullptr);
  log.SetNrOfColumns(2);
  log.SetNrOfRows(1);
  log.SetElem(2, 1, "disk full");
  log.SaveAsXMLFile(Dir().File("WorkDir/qrnl_errlog.xml"), "QRNLERRLOG");

  detail::InitializeCommdata();
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(WorkDir, Dir().File("WorkDir/"));
  EXPECT_EQ(Reg("WorkDir"), Dir().File("WorkDir"));
  EXPECT_EQ(*RecentFiles, (std::vector<std::string>{"/a.qrnl", "", "/c.qrnl"}));
  EXPECT_EQ(*ColorMapList, (std::vector<std::string>{"a.COLMAP", "b.colmap"}));
  EXPECT_EQ(ErrorLog->NrOfColumns(), 2);
  EXPECT_EQ(ErrorLog->Elem(2, 1), "disk full");
}

TEST_F(CommdataStartup, RecentFileCountThatIsNoNumberReadsNothing) {
  UsableDirectories();
  const struct {
    const char* Count;
    std::size_t Entries;
  } cases[] = {{"two", 0}, {"-4", 0}, {"", 0}, {"2", 2}, {"100000000", 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Count);
    SetReg(detail::LastFilesKey, "nfiles", c.Count);
    detail::InitializeCommdata();
    EXPECT_EQ(RecentFiles->size(), c.Entries);
    detail::FinalizeCommdata();
  }
}

TEST_F(CommdataStartup, UnwritableWorkingDirectoryOffersTheDialogAndCancelEndsTheProcess) {
  UsableDirectories();
  // A folder below a regular file can be neither created nor written, whoever runs the test.
  WriteAllBytes(Dir().File("file"), "x");
  SetReg(detail::QuarneloKey, "WorkDir", Dir().File("file/work"));
  EXPECT_THROW(detail::InitializeCommdata(), EHalt);
  EXPECT_EQ(Halts.Codes, std::vector<int>{detail::StartupHaltCode});
  EXPECT_TRUE(WorkDirReadOnly);
  EXPECT_EQ(Messages, std::vector<std::string>{"MSG_WORKDIR_READONLY"});
  ASSERT_EQ(SelDirShown.size(), 1u);
  EXPECT_EQ(SelDirShown[0].IniDir, Dir().File("file/work/"));
  EXPECT_EQ(SelDirShown[0].Caption, "MSG_selectworkingdir");
  EXPECT_EQ(FrmSelDir->Owner(), Application());
  // Nothing was chosen, so nothing was stored.
  EXPECT_EQ(Reg("WorkDir"), Dir().File("file/work"));
}

TEST_F(CommdataStartup, ReadOnlyProgramFolderIsReportedInQuotesAndTheStartUpGoesOn) {
  UsableDirectories();
  WriteAllBytes(Dir().File("file"), "x");
  detail::SetCommandLine({Dir().File("file/jdximport_64")});
  detail::InitializeCommdata();
  EXPECT_TRUE(HomeDirReadOnly);
  EXPECT_EQ(Messages, std::vector<std::string>{"Home directory \"" + Dir().File("file/") +
                                               "\" is read-only. This may cause problems when updating Quarnelo."});
  EXPECT_TRUE(Halts.Codes.empty());
  EXPECT_NE(ErrorLog, nullptr);
}

TEST_F(CommdataStartup, DialogLanguageLineOfTheHostTableChoosesTheTableLoaded) {
  UsableDirectories();
  for (const char* lang : {"eng", "ger", "fra", "esp"})
    WriteAllBytes(Prog("quarnelo-") + lang + ".itl", std::string("[which]=") + lang + "|$$");
  const struct {
    const char* Label;
    std::string Table;
    Byte Language;
    const char* Loaded;
  } cases[] = {
      {"German, then French", "[$dlglanguage$]=lgGerman|$$\n[$DlgLanguage$]=LGFRENCH|$$\n", 3, "fra"},
      {"French and Spanish on one line", "[$dlglanguage$]=lgFrench lgSpanish|$$\r\n", 4, "esp"},
      {"German outside the line", "[x]=lggerman|$$\n[$dlglanguage$]=lgKlingon|$$\n", 1, "eng"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    WriteAllBytes(Prog("quarnelo.itl"), c.Table);
    detail::InitializeCommdata();
    EXPECT_EQ(DialogLanguage, c.Language);
    EXPECT_EQ(ReadAllBytes(Prog("quarnelo.itl")), ReadAllBytes(Prog("quarnelo-") + c.Loaded + ".itl"));
    EXPECT_EQ(GlobalTranslator->Translate("which"), c.Loaded);
    detail::FinalizeCommdata();
  }
  // Without the host's table nothing is translated and the dialog language stays as it was.
  std::filesystem::remove(Prog("quarnelo.itl"));
  DialogLanguage = 2;
  detail::InitializeCommdata();
  EXPECT_EQ(DialogLanguage, 2);
  EXPECT_EQ(GlobalTranslator->Translate("which"), "which");
}

// A host table or its language's source beyond the bound of a language table (sparse files of 8 MiB) is refused
// naming it before anything is copied or loaded: the table beside the module stays as it was.
TEST_F(CommdataStartup, AHostTableBeyondItsBoundIsNeitherCopiedNorLoaded) {
  UsableDirectories();
  const Int64 size = Int64(8) << 20;
  for (const std::string& big : {Prog("quarnelo.itl"), Prog("quarnelo-ger.itl")}) {
    SCOPED_TRACE(big);
    WriteAllBytes(Prog("quarnelo.itl"), "[$dlglanguage$]=lgGerman|$$\n");
    WriteAllBytes(Prog("quarnelo-ger.itl"), "[which]=ger|$$");
    const std::string before = ReadAllBytes(Prog("quarnelo.itl"));
    std::filesystem::remove(big);
    testsupport::WriteSparse(big, size, 0, "[$dlglanguage$]=lgGerman|$$\n");
    try {
      detail::InitializeCommdata();
      ADD_FAILURE() << "loaded";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "Language table \"" + big + "\": more than the 4194304 bytes a language table may take");
    }
    if (big != Prog("quarnelo.itl")) {
      EXPECT_EQ(ReadAllBytes(Prog("quarnelo.itl")), before);
    }
    detail::FinalizeCommdata();
  }
}
