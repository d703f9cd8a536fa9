#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/Lingvar2000.h"
#include "module/commdata/globals.h"
#include "module/msgdialogs.h"
#include "module/seldir.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/io/streams.h"
#include "platform/qt/testing/input_injection.h"
#include "tests/support/gui_fakes.h"
#include "tests/support/modal_windows.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The dialog on a folder tree whose one root is a temporary folder holding work/data/, with a host's translator of
// its own (a table loaded by LoadTable, none at first).
class SelDir : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(Dir.File("work/data"));
    FPrevious = detail::SetFolderTreeRoots([this](std::vector<std::string>* L) { L->push_back(Root); });
    GlobalTranslator = std::make_unique<TLingvar2000>("quarnelo");
    Form = std::make_unique<TFrmSelDir>(nullptr);
  }
  void TearDown() override {
    Form.reset();
    GlobalTranslator = nullptr;
    EscClosesDialogs = true;
    detail::SetFolderTreeRoots(std::move(FPrevious));
  }
  void LoadTable(const std::string& Text) {
    TMemoryStream s;
    s.WriteBuffer(Text.data(), static_cast<Int64>(Text.size()));
    GlobalTranslator->LoadFromStream(s);
  }
  // Shows the dialog modally; While runs inside, with the dialog shown (OnShow has fired).
  TModalResult ShowWhile(const std::function<void(TFrmSelDir&)>& While) {
    Dialogs.OnShowModal = [&](TForm& F) {
      if (auto* msg = dynamic_cast<TMessageForm*>(&F)) {
        Messages.push_back(dynamic_cast<TControl*>(msg->FindComponent("Message"))->Caption());
        msg->SetModalResult(mrOk);
        return;
      }
      While(*Form);
    };
    return Form->ShowModal();
  }

  testsupport::TempDir Dir;
  const std::string Root = Dir.File("");
  testsupport::TFakeDialogs Dialogs;
  std::unique_ptr<TFrmSelDir> Form;
  std::vector<std::string> Messages;

private:
  detail::TFolderTreeRoots FPrevious;
};

TEST_F(SelDir, ShowsIniDirTranslatedAndEnablesOkForDirectoriesBelowTheRoot) {
  LoadTable("[Current Directory:]=Aktuelles Verzeichnis:|$$[OK]=OK|$$[Cancel]=Abbrechen|$$"
            "[name of new subdirectory]=Name des neuen Unterverzeichnisses|$$");
  Form->IniDir = Root + "work/data/";
  const TModalResult result = ShowWhile([&](TFrmSelDir& F) {
    EXPECT_EQ(F.Label1->Caption(), "Aktuelles Verzeichnis:");
    EXPECT_EQ(F.Label2->Caption(), "New Directory:");
    EXPECT_EQ(F.BButCancel->Caption(), "Abbrechen");
    EXPECT_EQ(F.EdNewFolder->Hint(), "Name des neuen Unterverzeichnisses");
    EXPECT_EQ(F.LblCurrentWorkDir->Caption(), Root + "work/data/");
    EXPECT_EQ(F.LblNewWorkDir->Caption(), Root + "work/data/");
    EXPECT_EQ(F.FldTree->Selected()->Text(), "data");
    EXPECT_TRUE(F.BButOK->Enabled());
    EXPECT_TRUE(F.SbutNewFolder->Enabled());
    F.FldTree->SetSelected(F.FldTree->Items()->GetFirstNode());
    EXPECT_FALSE(F.BButOK->Enabled());
    EXPECT_EQ(F.LblNewWorkDir->Caption(), Root);
    F.FldTree->SetSelected(F.FldTree->Items()->GetFirstNode()->getFirstChild());
    ASSERT_TRUE(F.BButOK->Enabled());
    F.BButOK->Click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(Form->FldTree->Directory(), Root + "work/");
}

TEST_F(SelDir, AMissingIniDirShowsNoSelectionAndOkStaysDisabled) {
  Form->IniDir = Root + "gone/";
  const TModalResult result = ShowWhile([&](TFrmSelDir& F) {
    EXPECT_EQ(F.FldTree->Selected(), nullptr);
    EXPECT_FALSE(F.BButOK->Enabled());
    EXPECT_EQ(F.Label1->Caption(), "Current Directory:");  // no table: the prefix goes
    F.BButCancel->Click();
  });
  EXPECT_EQ(result, mrCancel);
}

TEST_F(SelDir, OnScreenTheTreeHasTheFocusAndTheUserMovesTheSelectionFromIniDir) {
  Form->IniDir = Root + "work/data/";
  Form->Show();
  ASSERT_NE(Form->FldTree->Selected(), nullptr);
  EXPECT_EQ(Form->FldTree->Selected()->Text(), "data");
  ASSERT_TRUE(testsupport::ServeUntil([&] { return Form->FldTree->Focused(); }));
  // The arrow keys as the window system delivers them, to the control with the focus.
  ASSERT_TRUE(detail::InjectSystemKey(VK_UP));
  EXPECT_EQ(Form->LblNewWorkDir->Caption(), Root + "work/");
  ASSERT_TRUE(detail::InjectSystemKey(VK_UP));
  EXPECT_FALSE(Form->BButOK->Enabled());
  Form->Hide();
  // A missing IniDir selects nothing, and the tree has the focus all the same: Down selects the first folder.
  Form = std::make_unique<TFrmSelDir>(nullptr);
  Form->IniDir = Root + "gone/";
  Form->Show();
  ASSERT_TRUE(testsupport::ServeUntil([&] { return Form->FldTree->Focused(); }));
  ASSERT_TRUE(detail::InjectSystemKey(VK_DOWN));
  ASSERT_NE(Form->FldTree->Selected(), nullptr);
  EXPECT_EQ(Form->LblNewWorkDir->Caption(), Root);
  Form->Hide();
}

// The dialog is made once and shown again for each directory asked for: each time the tree has the focus, also
// after the user left it on another control the time before and nothing is selected in it now (the directory
// asked for is gone).
TEST_F(SelDir, EachOpeningOnScreenStartsWithTheFocusInTheTree) {
  // The modal loop of the window system, not the test double's.
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  for (const int opening : {1, 2}) {
    SCOPED_TRACE(opening);
    Form->IniDir = Root + (opening == 1 ? "work/data/" : "gone/");
    bool treeFocused = false;
    TTimer inside(nullptr);
    inside.SetInterval(10);
    inside.OnTimer = [&](TObject*) {
      inside.SetEnabled(false);
      treeFocused = testsupport::ServeUntil([&] { return Form->FldTree->Focused(); });
      Form->BButCancel->SetFocus();
      EXPECT_TRUE(testsupport::ServeUntil([&] { return Form->BButCancel->Focused(); }));
      Form->SetModalResult(mrCancel);
    };
    inside.SetEnabled(true);
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    EXPECT_TRUE(treeFocused);
  }
  SetDialogProvider(std::move(fakes));
}

TEST_F(SelDir, TabVisitsTheControlsInTheirOrderOnTheScreen) {
  Form->IniDir = Root + "work/data/";
  Form->Show();
  ASSERT_TRUE(testsupport::ServeUntil([&] { return Form->FldTree->Focused(); }));
  // With a folder selected the new-folder button and OK take the focus too.
  const std::vector<TWinControl*> order = {Form->EdNewFolder, Form->BButOK, Form->BButCancel, Form->FldTree};
  const auto focusedName = [&] {
    for (TWinControl* c : order)
      if (c->Focused()) return c->Name();
    return std::string("another control");
  };
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
    std::vector<std::string> visited, expected;
    for (std::size_t i = 0; i < order.size(); ++i) {
      ASSERT_TRUE(detail::InjectSystemKey(VK_TAB, back ? TShiftState{ssShift} : TShiftState{}, back ? "" : "\t"));
      visited.push_back(focusedName());
      expected.push_back(order[back ? (2 * order.size() - 2 - i) % order.size() : i]->Name());
    }
    EXPECT_EQ(visited, expected);
  }
  Form->Hide();
}

TEST_F(SelDir, EscClosesTheDialogOnlyWhileTheSettingIsOn) {
  for (const bool escCloses : {true, false}) {
    SCOPED_TRACE(escCloses);
    EscClosesDialogs = escCloses;
    Form->IniDir = Root + "work/";
    const TModalResult result = ShowWhile([&](TFrmSelDir& F) { detail::InjectKey(*F.FldTree, VK_ESCAPE); });
    EXPECT_EQ(result, escCloses ? mrCancel : mrNone);
  }
}

TEST_F(SelDir, ANewFolderIsCreatedOrRefusedWithTheHostsMessage) {
  LoadTable("[MSG_CANNOT_CREATE_FOLDER]=Der Ordner \"<%1%>\" kann nicht angelegt werden.|$$");
  Form->IniDir = Root + "work/";
  ShowWhile([&](TFrmSelDir& F) {
    F.EdNewFolder->SetText("x|y");
    F.SbutNewFolder->Click();
    F.EdNewFolder->SetText("fresh");
    F.SbutNewFolder->Click();
  });
  EXPECT_EQ(Messages, std::vector<std::string>{"Der Ordner \"x|y\" kann nicht angelegt werden."});
  EXPECT_EQ(testsupport::FolderEntries(Dir.File("work")), (std::vector<std::string>{"data", "fresh"}));
  EXPECT_EQ(Form->FldTree->Directory(), Root + "work/fresh/");
}

}  // namespace
