// A pipe under any name that the module reads is refused before the read can wait for a writer, naming the file
// where the module tells the user: the picked image, the host's files (the basic information, the command file,
// the language table, the error log), the module's language table and its source, a data set's header. Each
// reader runs in a child process that an alarm ends if it waits.

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "module/commdata.h"
#include "module/import/load_image_file.h"
#include "platform/qt/font_warmup.h"
#include "platform/runtime/exceptions.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/config_home.h"
#include "tests/support/nonregular_files.h"

namespace {

std::string PipeRefusal(const std::string& Name) {
  return "I/O error 65536 on \"" + Name + "\": Not a regular file";
}

// The main window's files and the start-up's, with a registry of the test's own.
class ReadersOfSpecialNames : public testsupport::MainFormTest {
protected:
  // A child process holds only the thread that forked it, and the window of a child waits for the font system's
  // start, which runs on a thread of its own: it must be over before the first fork.
  ReadersOfSpecialNames() { detail::FinishFontWarmUp(); }

  // The messages the window system showed, one line each.
  std::string Shown() const {
    std::string all;
    for (const auto& m : Dialogs.Messages) all += m.Text + "\n";
    return all;
  }
  // "" when Body raises an EInOutError with Message, else what happened.
  static std::string RaisesInOutError(const std::function<void()>& Body, const std::string& Message) {
    try {
      Body();
    } catch (const EInOutError& e) {
      return e.Message() == Message ? "" : e.Message();
    }
    return "no error";
  }

  testsupport::ScopedConfigHome Config;
};

TEST_F(ReadersOfSpecialNames, APipeIsRefusedBeforeTheReadCanWait) {
  const std::string prog = Dir.File("prog/");
  const struct {
    const char* Label;
    std::string Pipe;  // made a pipe before the reader runs in the child
    std::function<std::string()> Reader;
  } cases[] = {
      {"the picked image", Dir.File("image.dx"),
       [&] {
         TSpectraList target(nullptr);
         TImageFileInfo info;
         return RaisesInOutError([&] { LoadImageFile(Dir.File("image.dx"), target, info); },
                                 PipeRefusal(Dir.File("image.dx")));
       }},
      {"a data set's header", Dir.File("set.qrnl"),
       [&] {
         TMetaData meta(nullptr);
         return RaisesInOutError([&] { meta.LoadMetaData(Dir.File("set.qrnl")); }, PipeRefusal(Dir.File("set.qrnl")));
       }},
      {"the basic-information file", Semaph + "m_basicinfo.xml",
       [&]() -> std::string {
         try {
           Create();
         } catch (const EHalt&) {
           const std::string message = std::string(detail::MsgNoBasicInfo) + "\nCannot open file \"" + Semaph +
                                       "m_basicinfo.xml\". Not a regular file\n";
           return Shown() == message ? "" : Shown();
         }
         return "the start-up went on";
       }},
      {"the module's language source", prog + "jdximport-ger.itl",
       [&]() -> std::string {
         Create();
         if (!Form->PollMsg->Enabled()) return "no poll";
         return Shown() == PipeRefusal(prog + "jdximport-ger.itl") + "\n" ? "" : Shown();
       }},
      {"the module's language table", prog + "jdximport.itl",
       [&]() -> std::string {
         Create();
         if (!Form->PollMsg->Enabled()) return "no poll";
         const std::string message = "Cannot open file \"" + prog + "jdximport.itl\". Not a regular file\n";
         return Shown() == message ? "" : Shown();
       }},
      {"the host's language table", prog + "quarnelo.itl",
       [&] {
         return RaisesInOutError([] { detail::InitializeCommdata(); }, PipeRefusal(prog + "quarnelo.itl"));
       }},
      // The start-up does not look at what the error log's load gives: it goes on without the host's log.
      {"the host's error log", prog + "data/qrnl_errlog.xml",
       [&]() -> std::string {
         detail::InitializeCommdata();
         return ErrorLog != nullptr ? "" : "no error log";
       }},
  };
  std::filesystem::create_directory(prog + "data");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // The pipe takes the place of a file of the fixture for this case only.
    const bool existed = std::filesystem::exists(c.Pipe);
    const std::string bytes = testsupport::ReadAllBytes(c.Pipe);
    std::filesystem::remove(c.Pipe);
    testsupport::MakePipe(c.Pipe);
    EXPECT_TRUE(testsupport::PassesInChild(c.Reader));
    std::filesystem::remove(c.Pipe);
    if (existed) testsupport::WriteAllBytes(c.Pipe, bytes);
  }
}

// A pipe under the command file's name is no command: the poll goes on serving the window, and a later "kill"
// still ends the process.
TEST_F(ReadersOfSpecialNames, APipeAsTheCommandFileIsNoCommandAndThePollGoesOn) {
  Create();
  const std::string command = Semaph + "m_qrstat.sem";
  testsupport::MakePipe(command);
  EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
    Form->PollMsgTimer(Form->PollMsg);
    if (!Halts.Codes.empty() || StatusExists()) return "the poll ended the process";
    return Form->ProcessingTimerEvent ? "the poll did not end" : "";
  }));
  std::filesystem::remove(command);
  testsupport::WriteAllBytes(command, "kill\r\n");
  EXPECT_THROW(Form->PollMsgTimer(Form->PollMsg), EHalt);
  EXPECT_EQ(Status(), "DONEEXIT\r\n1\r\n");
}

}  // namespace
