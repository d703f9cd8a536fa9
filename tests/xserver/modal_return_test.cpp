// The main window on a bare X server, where nobody but the program activates a window: after each modal window
// of the module (the file dialog, the window system's message box, the module's own message box, the directory
// dialog) it is the active window again, with the focus where it was, so that the keys go on into the
// description.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "module/msgdialogs.h"
#include "module/seldir.h"
#include "platform/gui/application.h"
#include "platform/qt/testing/input_injection.h"
#include "platform/qt/testing/system_dialog_probe.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/modal_windows.h"
#include "tests/support/xserver.h"

namespace {

using detail::InjectSystemKey;
using testsupport::ServeUntil;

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
