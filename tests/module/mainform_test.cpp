#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/shell.h"
#include "platform/runtime/cmdline.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/ended_process.h"
#include "tests/support/memory_growth.h"

using testsupport::MainFormTest;
using testsupport::ReadAllBytes;
using testsupport::WriteAllBytes;

TEST_F(MainFormTest, StartUpReadsTheHostsFilesLoadsTheLanguageAndStartsThePoll) {
  Create();
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_TRUE(Halts.Codes.empty());
  EXPECT_EQ(Form->USMName, "m");
  EXPECT_EQ(Form->SemaphDir, Semaph);
  EXPECT_EQ(Form->Language, lgGerman);
  EXPECT_EQ(Form->OutFName, Semaph + "data1");
  EXPECT_EQ(Form->ModuleBasePath(), Dir.File("prog/jdximport"));
  EXPECT_EQ(ReadAllBytes(Dir.File("prog/jdximport.itl")), "[x]=ger|$$");
  EXPECT_TRUE(Form->PollMsg->Enabled());
  EXPECT_EQ(Form->PollMsg->Interval(), 500u);
  EXPECT_FALSE(StatusExists());
}

// A kill while the status file was being written leaves its temporary file: the next start removes those of
// ended processes, and only those.
TEST_F(MainFormTest, StartUpRemovesTheStatusFilesTemporariesThatEndedProcessesLeft) {
  const std::string ended = std::to_string(testsupport::EndedProcessId());
  const std::string running = std::to_string(getppid());
  WriteAllBytes(Semaph + ".m_usmstat.sem." + ended + "-1.tmp", "DONEEXIT\r\n");
  for (const std::string& kept : {".m_usmstat.sem." + running + "-1.tmp", ".n_usmstat.sem." + ended + "-1.tmp"})
    WriteAllBytes(Semaph + kept, "other");
  Create();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Semaph)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".m_usmstat.sem." + running + "-1.tmp",
                                             ".n_usmstat.sem." + ended + "-1.tmp", "m_basicinfo.xml"}));
}

// A commit journal beside the data set that cannot be finished is reported at the start, naming the journal and
// what is wrong with it; nothing of the data set (nor a file that a link there points to) is touched, and the
// start goes on.
TEST_F(MainFormTest, AJournalThatCannotBeFinishedIsReportedAtTheStartAndTouchesNothing) {
  const std::string journal = Semaph + ".data1.commit", outside = Dir.File("outside");
  const std::string ended = std::to_string(testsupport::EndedProcessId());
  const auto temporary = [&](const char* Ext) { return ".data1" + std::string(Ext) + "." + ended + "-1.tmp"; };
  const auto journalOf = [&](const char* Way) {
    std::string text = std::string("replacement set 2 ") + Way + "\n";
    for (const char* ext : {".cube", ".imsk", ".qrnl"})
      text += temporary(ext) + "\t1 2 3 4\tdata1" + ext + "\t\t\n";
    return text + "end\n";
  };
  const std::string problem = "I/O error 65538 on \"" + journal + "\": Not a commit journal of these files (\"" +
                              Semaph + temporary(".cube");
  int socket = -1;
  const struct {
    const char* Case;
    std::function<void()> Plant;
    std::string Message;
  } cases[] = {
      {"a socket",
       [&] {
         socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         journal.copy(address.sun_path, sizeof(address.sun_path) - 1);
         ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
       },
       "I/O error 65536 on \"" + journal + "\": Not a regular file (a socket in place of a commit journal)"},
      {"an undo journal of temporary files that are not there", [&] { WriteAllBytes(journal, journalOf("undo")); },
       problem + "\" is missing and \"" + Semaph + "data1.cube\" is not the file that the save made)"},
      {"temporary files that are links to a file outside",
       [&] {
         WriteAllBytes(journal, journalOf("forward"));
         for (const char* ext : {".cube", ".imsk", ".qrnl"})
           std::filesystem::create_symlink(outside, Semaph + temporary(ext));
       },
       problem + "\" is a symbolic link)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    WriteAllBytes(outside, "outside");
    for (const char* ext : {".cube", ".imsk", ".qrnl"}) WriteAllBytes(Semaph + "data1" + ext, ext);
    c.Plant();
    const std::vector<std::string> before = testsupport::FolderEntries(Semaph);
    Dialogs.Messages.clear();
    Create();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, c.Message);
    EXPECT_EQ(Dialogs.Messages[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(Form->PollMsg->Enabled());
    EXPECT_TRUE(Halts.Codes.empty());
    EXPECT_EQ(testsupport::FolderEntries(Semaph), before);
    for (const char* ext : {".cube", ".imsk", ".qrnl"}) EXPECT_EQ(ReadAllBytes(Semaph + "data1" + ext), ext);
    EXPECT_EQ(ReadAllBytes(outside), "outside");
    Form.reset();
    if (socket >= 0) ::close(socket);
    socket = -1;
    for (const auto& name : testsupport::FolderEntries(Semaph))
      if (name[0] == '.') std::filesystem::remove(Semaph + name);
  }
}

TEST_F(MainFormTest, WithoutLanguageTheEnglishSourceIsCopied) {
  WriteBasicInfo("<userinfo>outfile=/d/x</userinfo>");
  Create();
  EXPECT_EQ(Form->Language, lgUnknown);
  EXPECT_EQ(ReadAllBytes(Dir.File("prog/jdximport.itl")), "[x]=eng|$$");
}

TEST_F(MainFormTest, FailedStartUpShowsOneErrorAndEndsWithoutStatusFile) {
  const struct {
    const char* Label;
    std::vector<std::string> Args;
    bool BasicInfo;
    std::string Message;
  } cases[] = {
      {"no parameters", {Program}, true, detail::MsgNoParameters},
      {"no module name", {Program, "semaphdir=" + Semaph}, true, detail::MsgNoModuleName},
      {"module name with a folder", {Program, "usmname=../m", "semaphdir=" + Semaph}, true,
       detail::MsgBadModuleName},
      {"no semaphore folder", {Program, "usmname=m"}, true, detail::MsgNoSemaphDir},
      {"no basic-information file", {Program, "usmname=m", "semaphdir=" + Semaph}, false,
       std::string(detail::MsgNoBasicInfo) + "\nCannot open file \"" + Semaph +
           "m_basicinfo.xml\". No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    Dialogs.Messages.clear();
    Halts.Codes.clear();
    SetArgs(c.Args);
    if (!c.BasicInfo) std::filesystem::remove(Semaph + "m_basicinfo.xml");
    EXPECT_THROW(Create(), EHalt);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, c.Message);
    EXPECT_EQ(Dialogs.Messages[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(Halts.Codes.size(), 1u);
    EXPECT_FALSE(Form->PollMsg->Enabled());
    EXPECT_FALSE(StatusExists());
  }
}

TEST_F(MainFormTest, TooManyParametersAreReportedOnceAndStartUpGoesOn) {
  SetArgs({Program, "usmname=m", "semaphdir=" + Semaph, "x", "y"});
  Create();
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Text, detail::MsgTooManyParameters);
  EXPECT_EQ(Dialogs.Messages[0].Flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_TRUE(Halts.Codes.empty());
  EXPECT_EQ(Form->CallParams[3], "x");
  EXPECT_TRUE(Form->PollMsg->Enabled());
}

TEST_F(MainFormTest, MissingLanguageSourceIsReportedAndThePollStillRuns) {
  std::filesystem::remove(Dir.File("prog/jdximport-ger.itl"));
  Create();
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_NE(Dialogs.Messages[0].Text.find("jdximport-ger.itl"), std::string::npos) << Dialogs.Messages[0].Text;
  EXPECT_TRUE(Halts.Codes.empty());
  EXPECT_TRUE(Form->PollMsg->Enabled());
}

// A language source beyond the bound of a table (a sparse file of 8 MiB) is refused naming it before it is
// copied beside the module: the table there stays as it was, and the poll still runs.
TEST_F(MainFormTest, ALanguageSourceBeyondItsBoundIsNeitherCopiedNorLoaded) {
  const std::string source = Dir.File("prog/jdximport-ger.itl");
  std::filesystem::remove(source);
  testsupport::WriteSparse(source, Int64(8) << 20, 0, "[x]=big|$$");
  WriteAllBytes(Dir.File("prog/jdximport.itl"), "[x]=old|$$");
  Create();
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Text,
            "Language table \"" + source + "\": more than the 4194304 bytes a language table may take");
  EXPECT_EQ(ReadAllBytes(Dir.File("prog/jdximport.itl")), "[x]=old|$$");
  EXPECT_TRUE(Form->PollMsg->Enabled());
}

TEST_F(MainFormTest, ClosingTheWindowTellsTheHost) {
  Create();
  Form->Show();
  Form->Close();
  EXPECT_EQ(Status(), "DONEEXIT\r\n4\r\n");
  std::filesystem::remove(Semaph + "m_usmstat.sem");
  TCloseAction action = caFree;
  Form->FormClose(Form.get(), action);
  EXPECT_EQ(action, caFree);
  EXPECT_FALSE(StatusExists());
}

TEST_F(MainFormTest, PollEndsTheProcessOnlyWhenTheCommandFilesFirstLineIsKill) {
  const struct {
    const char* Command;  // nullptr: no command file
    bool Kills;
  } cases[] = {
      {"kill\r\n", true}, {"KILL\n", true}, {"Kill", true}, {"kill\rmore", true}, {" kill\r\n", false},
      {"kill \r\n", false}, {"killer\r\n", false}, {"x\r\nkill\r\n", false}, {"", false}, {nullptr, false},
  };
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command ? c.Command : "(no file)");
    std::filesystem::remove(Semaph + "m_usmstat.sem");
    std::filesystem::remove(Semaph + "m_qrstat.sem");
    if (c.Command) WriteAllBytes(Semaph + "m_qrstat.sem", c.Command);
    Halts.Codes.clear();
    Form->ProcessingTimerEvent = false;
    if (c.Kills) {
      EXPECT_THROW(Form->PollMsgTimer(Form->PollMsg), EHalt);
      EXPECT_EQ(Status(), "DONEEXIT\r\n1\r\n");
      EXPECT_EQ(Halts.Codes.size(), 1u);
    } else {
      Form->PollMsgTimer(Form->PollMsg);
      EXPECT_FALSE(StatusExists());
      EXPECT_TRUE(Halts.Codes.empty());
      EXPECT_FALSE(Form->ProcessingTimerEvent);
    }
    if (c.Command) {
      EXPECT_EQ(ReadAllBytes(Semaph + "m_qrstat.sem"), c.Command);
    }
  }
}

TEST_F(MainFormTest, PollInsideAnotherPollDoesNothing) {
  Create();
  WriteAllBytes(Semaph + "m_qrstat.sem", "kill\r\n");
  Form->ProcessingTimerEvent = true;
  Form->PollMsgTimer(Form->PollMsg);
  EXPECT_TRUE(Halts.Codes.empty());
  EXPECT_FALSE(StatusExists());
}

TEST_F(MainFormTest, KillEndsTheProcessEvenWhenTheStatusCannotBeWritten) {
  Create();
  std::filesystem::create_directory(Semaph + "m_usmstat.sem");
  WriteAllBytes(Semaph + "m_qrstat.sem", "kill\r\n");
  EXPECT_THROW(Form->PollMsgTimer(Form->PollMsg), EHalt);
  EXPECT_EQ(Halts.Codes.size(), 1u);
  EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(MainFormTest, FailedStatusWriteOnCloseRaisesAnInputOutputError) {
  Create();
  std::filesystem::create_directory(Semaph + "m_usmstat.sem");
  TCloseAction action = caHide;
  EXPECT_THROW(Form->FormClose(Form.get(), action), EInOutError);
}

TEST_F(MainFormTest, HelpOpensTheHelpFileBesideTheProgramOrAsksTheHost) {
  std::vector<std::string> opened;
  bool viewerAnswers = true;
  const auto previous = detail::SetDocumentOpener([&](const std::string& Name) {
    opened.push_back(Name);
    return viewerAnswers;
  });
  Create();
  Form->SBHelp->Click();
  Form->SBHelp->Click();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Status(), "HELP\r\nimport_bruker_hyperion3000\r\n");

  std::filesystem::remove(Semaph + "m_usmstat.sem");
  WriteAllBytes(Dir.File("prog/jdximport.chm"), "help");
  Form->SBHelp->Click();
  EXPECT_EQ(opened, std::vector<std::string>{Dir.File("prog/jdximport.chm")});
  EXPECT_FALSE(StatusExists());

  viewerAnswers = false;
  Form->SBHelp->Click();
  EXPECT_EQ(Status(), "HELP\r\nimport_bruker_hyperion3000\r\n");
  detail::SetDocumentOpener(previous);
}

TEST_F(MainFormTest, ShowingTheWindowTranslatesEveryTextInTheHostsLanguage) {
  for (const char* lang : {"eng", "ger", "fra", "esp"}) {
    std::filesystem::copy_file(std::string(JDX_LANG_DIR) + "/jdximport-" + lang + ".itl",
                               Dir.File("prog/jdximport-") + lang + ".itl",
                               std::filesystem::copy_options::overwrite_existing);
  }
  const struct {
    const char* Language;
    bool English;
    const char* SystemDialogs;
  } cases[] = {{"lgEnglish", true, "en"}, {"lgGerman", false, "de"}, {"lgFrench", false, "fr"},
               {"lgSpanish", false, "es"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    WriteBasicInfo(std::string("<language>") + c.Language + "</language><userinfo>outfile=d</userinfo>");
    Create();
    // The window system's own dialogs (the file dialog) speak the same language.
    EXPECT_EQ(SystemDialogLanguage(), c.SystemDialogs);
    Form->Show();
    const std::string load = Form->SButLoadRawData->Caption();
    if (c.English) {
      EXPECT_EQ(load, "Select JCAMP/DX File");
      EXPECT_EQ(Form->SBHelp->Hint(), "help");
    } else {
      EXPECT_NE(load, "Select JCAMP/DX File");
    }
    for (int i = 0; i < Form->ComponentCount(); ++i) {
      const auto* control = dynamic_cast<const TControl*>(Form->Components(i));
      if (control == nullptr) continue;
      SCOPED_TRACE(control->Name());
      EXPECT_NE(control->Caption().rfind("LV_", 0), 0u) << control->Caption();
      EXPECT_NE(control->Hint().rfind("LV_", 0), 0u) << control->Hint();
    }
    Form->Hide();
    Form.reset();
  }
}
