// The module's modal windows under a window manager (openbox), beside the main window that stays on top of all
// others: each one is owned by the main window that opens it, so the manager stacks it above the main window and
// gives it the input focus, and the key the user types next answers it.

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

// The form that the application shows modally now, nullptr for none.
TForm* ModalForm() {
  for (Integer i = 0; i < Application()->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<TForm*>(Application()->Components(i)); f != nullptr && f->Modal()) return f;
  return nullptr;
}

class WindowManagerTest : public testsupport::MainFormTest {
protected:
  ~WindowManagerTest() override {
    delete FrmSelDir;
    FrmSelDir = nullptr;
  }
  testsupport::TWindowManager Manager;
};

TEST_F(WindowManagerTest, EachModalWindowShowsAboveTheMainWindowThatOpensItAndTakesTheKeys) {
  JDX_NEED_XSERVER();
  JDX_NEED_WINDOW_MANAGER(Manager);
  // The window system's own dialogs, not the test doubles.
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  // Each one closed by a key that it answers.
  struct Case {
    const char* Name;
    std::function<void()> Open;
    Word Key;
    const char* Text;
  };
  const auto showDirectoryDialog = [this] {
    std::string dir = Dir.File("");
    ShowDirectoryDialog(dir, "Pick a folder");
  };
  const Case cases[] = {
      {"file dialog",
       [this] {
         TOpenDialog d(nullptr);
         d.SetInitialDir(Dir.File(""));
         d.Execute();
       },
       VK_ESCAPE, "\x1b"},
      {"message box",
       [] { Application()->MessageBox("The file is damaged", "Cannot read the file", MB_OK | MB_ICONERROR); },
       VK_RETURN, "\r"},
      {"module's message box", [] { ShowMsgDialog("Not an image file", mtError, TMsgDlgButtons{mbOK}, 0); },
       VK_RETURN, "\r"},
      {"directory dialog", showDirectoryDialog, VK_ESCAPE, "\x1b"},
      // The same form at once again, before the toolkit has seen the focus go back to the main window.
      {"directory dialog shown again", showDirectoryDialog, VK_ESCAPE, "\x1b"},
  };
  Create();
  Form->Show();
  const std::string mainTitle = Form->Caption();
  ASSERT_TRUE(ServeUntil([&] { return testsupport::FocusedWindowTitle() == mainTitle; }))
      << "focus on \"" << testsupport::FocusedWindowTitle() << "\", main window \"" << mainTitle << "\", stacked "
      << ::testing::PrintToString(testsupport::StackedWindowTitles());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string title;
    bool above = false, focused = false, active = false, answered = false;
    TTimer inside(nullptr);
    inside.SetInterval(10);
    inside.OnTimer = [&](TObject*) {
      inside.SetEnabled(false);
      title = detail::ProbeSystemDialog().Title;
      above = ServeUntil([&] { return testsupport::StackedAbove(title, mainTitle); });
      focused = ServeUntil([&] { return testsupport::FocusedWindowTitle() == title; });
      // The toolkit learns of the focus from the window system a moment later.
      active = ServeUntil([] { return detail::ProbeSystemDialog().Active; });
      EXPECT_TRUE(InjectSystemKey(c.Key, {}, c.Text));
      // A form ends its modal loop, which runs on after this one, on its modal result.
      TForm* form = ModalForm();
      answered = ServeUntil(
          [&] { return form != nullptr ? form->ModalResult() != mrNone : !detail::ProbeSystemDialog().Open; });
      // A window that the key did not close is closed all the same, so that the test goes on.
      if (answered) return;
      if (form != nullptr)
        form->SetModalResult(mrCancel);
      else
        detail::CancelSystemDialog();
    };
    inside.SetEnabled(true);
    c.Open();
    ASSERT_FALSE(title.empty()) << "no modal window opened";
    EXPECT_TRUE(above) << '"' << title << "\" not above the main window; stacked bottom to top: "
                       << ::testing::PrintToString(testsupport::StackedWindowTitles());
    EXPECT_TRUE(focused) << "the input focus is on \"" << testsupport::FocusedWindowTitle() << '"';
    EXPECT_TRUE(active);
    EXPECT_TRUE(answered) << "the key did not close it";
    // The mainTitle window has the focus again.
    EXPECT_TRUE(ServeUntil([&] { return testsupport::FocusedWindowTitle() == mainTitle; }));
  }
  SetDialogProvider(std::move(fakes));
}

}  // namespace
