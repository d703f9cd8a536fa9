// The main window on a bare X server, where nobody but the program activates a window: after each modal window
// of the module (the file dialog, the window system's message box, the module's own message box, the directory
// dialog) it is the active window again, with the focus where it was, so that the keys go on into the
// description. A box that the file dialog opens itself gives the activation back to that dialog.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "module/msgdialogs.h"
#include "module/seldir.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "platform/qt/testing/system_dialog_probe.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/modal_windows.h"
#include "tests/support/window_manager.h"
#include "tests/support/xserver.h"

namespace {

using detail::InjectSystemKey;
using testsupport::ServeUntil;
using testsupport::TypeLetters;

// Closes the application's forms that are shown modally, as their Cancel button does.
void CancelModalForms() {
  for (Integer i = 0; i < Application()->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<TForm*>(Application()->Components(i)); f != nullptr && f->Modal())
      f->SetModalResult(mrCancel);
}

class ModalReturnTest : public testsupport::MainFormTest {
protected:
  ~ModalReturnTest() override {
    delete FrmSelDir;
    FrmSelDir = nullptr;
  }
};

TEST_F(ModalReturnTest, AfterEachModalWindowTheMainWindowIsActiveWithTheFocusWhereItWas) {
  JDX_NEED_XSERVER();
  // The window system's own dialogs, not the test doubles.
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  struct Case {
    const char* Name;
    std::function<void()> Open;
    std::function<void()> Close;
  };
  const Case cases[] = {
      {"file dialog", [this] { detail::InjectSystemClick(*Form->SButLoadRawData, 10, 10); },
       detail::CancelSystemDialog},
      {"message box", [] { Application()->MessageBox("Cannot read the file", "jdximport", MB_OK | MB_ICONERROR); },
       detail::CancelSystemDialog},
      {"module's message box", [] { ShowMsgDialog("Not an image file", mtError, TMsgDlgButtons{mbOK}, 0); },
       CancelModalForms},
      {"directory dialog",
       [&] {
         std::string dir = Dir.File("");
         ShowDirectoryDialog(dir, "Folder");
       },
       CancelModalForms},
  };
  // Each in a window of its own, which its showing activates.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Create();
    Form->Show();
    TMemo& memo = *Form->MMDescription;
    memo.SetFocus();
    ASSERT_TRUE(ServeUntil([&] { return memo.Focused(); }));
    {
      const testsupport::TModalCloser closer(memo, c.Close);
      c.Open();
      ASSERT_TRUE(closer.FocusLeft) << "the modal window did not take the focus";
    }
    EXPECT_TRUE(ServeUntil([&] { return memo.Focused(); }));
    EXPECT_TRUE(InjectSystemKey('X', {}, "x")) << "no window is active";
    EXPECT_EQ(memo.Text(), "x\n");
    Form.reset();
  }
  SetDialogProvider(std::move(fakes));
}

}  // namespace

namespace {

// A name that does not exist, Enter: the file dialog says so in a box of its own; Enter closes the box. Nobody
// but the program gives the dialog its activation back then, and without it the keys that the user types next
// go nowhere.
TEST_F(ModalReturnTest, AfterTheFileDialogsOwnBoxTheDialogTakesTheKeysAgain) {
  JDX_NEED_XSERVER();
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  Create();
  Form->Show();
  testsupport::WriteAllBytes(Dir.File("present"), "");
  TOpenDialog dialog(Form.get());
  dialog.SetTitle("Pick a file");
  dialog.SetInitialDir(Dir.File(""));
  bool boxShown = false, focusBack = false, typed = false;
  std::string focusThen;
  TTimer box(nullptr);
  box.SetInterval(10);
  box.OnTimer = [&](TObject*) {
    const detail::TSystemDialogView view = detail::ProbeSystemDialog();
    if (!view.Open || view.Buttons.size() != 1 || !view.Active) return;
    box.SetEnabled(false);
    boxShown = true;
    EXPECT_TRUE(InjectSystemKey(VK_RETURN, {}, "\r"));
  };
  TTimer inside(nullptr);
  inside.SetInterval(10);
  inside.OnTimer = [&](TObject*) {
    // The timer may fire before the dialog is shown.
    if (detail::ProbeSystemDialog().Title != "Pick a file") return;
    inside.SetEnabled(false);
    if (ServeUntil([] { return detail::ProbeSystemDialog().Active; }) && TypeLetters("missing")) {
      box.SetEnabled(true);
      // The box's modal loop runs inside the key's handling, until the box is closed.
      InjectSystemKey(VK_RETURN, {}, "\r");
      focusBack = ServeUntil([] {
        return testsupport::FocusedWindowTitle() == "Pick a file" && detail::ProbeSystemDialog().Active;
      });
      focusThen = testsupport::FocusedWindowTitle();
      typed = InjectSystemKey('A', {ssCtrl}) && TypeLetters("present") && InjectSystemKey(VK_RETURN, {}, "\r");
    }
    // A dialog that the keys did not reach is closed all the same, so that the test goes on.
    if (!typed) detail::CancelSystemDialog();
  };
  inside.SetEnabled(true);
  const bool chosen = dialog.Execute();
  box.SetEnabled(false);
  EXPECT_TRUE(boxShown) << "the dialog showed no box for a missing file";
  EXPECT_TRUE(focusBack) << "the input focus is on \"" << focusThen << '"';
  EXPECT_TRUE(typed) << "no window is active";
  EXPECT_TRUE(chosen);
  EXPECT_EQ(dialog.FileName(), Dir.File("present"));
  SetDialogProvider(std::move(fakes));
}

}  // namespace
