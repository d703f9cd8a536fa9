#pragma once
// The main window as the host starts it: a module installed in a temporary folder with its language sources, a
// semaphore folder with the host's basic-information file, and the command line the host would give. Dialogs
// and Halt are answered by the test doubles.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/mainform.h"
#include "platform/gui/dialogs.h"
#include "platform/runtime/cmdline.h"
#include "tests/support/gui_fakes.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

class MainFormTest : public ::testing::Test {
protected:
  MainFormTest() {
    std::filesystem::create_directory(Dir.File("prog"));
    std::filesystem::create_directory(Dir.File("semaph"));
    for (const char* lang : {"eng", "ger", "fra", "esp"})
      WriteAllBytes(Dir.File("prog/jdximport-") + lang + ".itl", std::string("[x]=") + lang + "|$$");
    WriteBasicInfo("<language>lgGerman</language><userinfo>outfile=data1</userinfo>");
    SetArgs({Program, "usmname=m", "semaphdir=" + Dir.File("semaph")});
  }
  ~MainFormTest() override {
    Form.reset();
    // The start-up set the language of the window system's dialogs.
    SetSystemDialogLanguage("en");
    detail::SetCommandLine(std::vector<std::string>{});
  }

  void SetArgs(std::vector<std::string> Args) { detail::SetCommandLine(std::move(Args)); }
  void WriteBasicInfo(const std::string& Xml) {
    WriteAllBytes(Semaph + "m_basicinfo.xml", "<basicinfo>" + Xml + "</basicinfo>");
  }
  // Creates the window, which runs its start-up checks.
  void Create() {
    Form = std::make_unique<TFrmImportHyperion>(nullptr);
    Form->AfterConstruction();
  }
  std::string Status() const { return ReadAllBytes(Semaph + "m_usmstat.sem"); }
  bool StatusExists() const { return std::filesystem::exists(Semaph + "m_usmstat.sem"); }

  testsupport::TempDir Dir;
  const std::string Program = Dir.File("prog/jdximport_64");
  const std::string Semaph = Dir.File("semaph/");
  testsupport::TFakeDialogs Dialogs;
  testsupport::THaltRecorder Halts;
  std::unique_ptr<TFrmImportHyperion> Form;
};

}  // namespace testsupport
