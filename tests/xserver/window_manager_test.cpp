// The module's modal windows under a window manager (openbox), beside the main window that stays on top of all
// others: each one is owned by the main window that opens it, also when the toolkit has not yet heard that the
// main window has the focus, so the manager stacks it above the main window and gives it the input focus, and
// the key the user types next answers it. A window opened from a modal window is owned by that one; a dialog that a
// form opens is owned by that form, also while another window is the active one.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/msgdialogs.h"
#include "module/seldir.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "platform/qt/testing/system_dialog_probe.h"
#include "platform/qt/testing/window_server_wait.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/modal_windows.h"
#include "tests/support/window_manager.h"
#include "tests/support/xserver.h"

namespace {

using detail::InjectSystemKey;
using testsupport::ServeUntil;
using testsupport::TypeLetters;

// The form that the application shows modally now, nullptr for none.
TForm* ModalForm() {
  for (Integer i = 0; i < Application()->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<TForm*>(Application()->Components(i)); f != nullptr && f->Modal()) return f;
  return nullptr;
}

// A kind of modal window, opened from the main window, and the key that answers it. A dialog tells the window
// system its owner (WM_TRANSIENT_FOR); a form that is a window of the normal kind names none and stays on top of
// the others itself.
struct TModalKind {
  const char* Name;
  std::function<void(const std::string& Folder)> Open;
  Word Key;
  const char* Text;
  bool NamesOwner = true;
};

const TModalKind modalKinds[] = {
    {"FileDialog",
     [](const std::string& Folder) {
       TOpenDialog d(nullptr);
       d.SetInitialDir(Folder);
       d.Execute();
     },
     VK_ESCAPE, "\x1b"},
    {"MessageBox",
     [](const std::string&) {
       Application()->MessageBox("The file is damaged", "Cannot read the file", MB_OK | MB_ICONERROR);
     },
     VK_RETURN, "\r"},
    {"ModulesMessageBox",
     [](const std::string&) { ShowMsgDialog("Not an image file", mtError, TMsgDlgButtons{mbOK}, 0); }, VK_RETURN,
     "\r"},
    {"DirectoryDialog",
     [](const std::string& Folder) {
       std::string dir = Folder;
       ShowDirectoryDialog(dir, "Pick a folder");
     },
     VK_ESCAPE, "\x1b", false},
};

void PrintTo(const TModalKind& Kind, std::ostream* Out) { *Out << Kind.Name; }

// The main window, as the program makes it (the application's main form), under the window manager.
class ManagedMainWindowTest : public testsupport::MainFormTest {
protected:
  ~ManagedMainWindowTest() override {
    delete FrmSelDir;
    FrmSelDir = nullptr;
  }
  void CreateMainForm() {
    TFrmImportHyperion* form = nullptr;
    Application()->CreateForm(form);
    Form.reset(form);
  }
  testsupport::TWindowManager Manager;
};

class WindowManagerTest : public ManagedMainWindowTest, public ::testing::WithParamInterface<TModalKind> {
protected:

  // Opens the modal window and, from inside its modal loop, checks what the window system does with it, then
  // answers it by its key; back from it, the main window has the focus again.
  void OpenAndAnswer(const std::string& MainTitle) {
    const TModalKind& kind = GetParam();
    std::string title, owner;
    bool above = false, focused = false, active = false, answered = false;
    TTimer inside(nullptr);
    inside.SetInterval(10);
    inside.OnTimer = [&](TObject*) {
      inside.SetEnabled(false);
      title = detail::ProbeSystemDialog().Title;
      owner = testsupport::WindowRequests(title).Owner;
      above = ServeUntil([&] { return testsupport::StackedAbove(title, MainTitle); });
      focused = ServeUntil([&] { return testsupport::FocusedWindowTitle() == title; });
      // The toolkit learns of the focus from the window system a moment later.
      active = ServeUntil([] { return detail::ProbeSystemDialog().Active; });
      EXPECT_TRUE(InjectSystemKey(kind.Key, {}, kind.Text));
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
    kind.Open(Dir.File(""));
    ASSERT_FALSE(title.empty()) << "no modal window opened";
    if (kind.NamesOwner) {
      EXPECT_EQ(owner, MainTitle) << '"' << title << "\" is not owned by the main window";
    }
    EXPECT_TRUE(above) << '"' << title << "\" not above the main window; stacked bottom to top: "
                       << ::testing::PrintToString(testsupport::StackedWindowTitles());
    EXPECT_TRUE(focused) << "the input focus is on \"" << testsupport::FocusedWindowTitle() << '"';
    EXPECT_TRUE(active);
    EXPECT_TRUE(answered) << "the key did not close it";
    EXPECT_TRUE(ServeUntil([&] { return testsupport::FocusedWindowTitle() == MainTitle; }))
        << "the input focus is on \"" << testsupport::FocusedWindowTitle() << '"';
  }
};

// The first time the window opens as soon as the window system has given the main window the focus, before the
// toolkit has heard of it (a click that the manager passes on as it activates the window, a busy machine); the
// second time at once after the first has gone, before the toolkit has seen the focus come back.
TEST_P(WindowManagerTest, ShowsAboveTheMainWindowThatOpensItAndTakesTheKeys) {
  JDX_NEED_XSERVER();
  JDX_NEED_WINDOW_MANAGER(Manager);
  // The window system's own dialogs, not the test doubles.
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  CreateMainForm();
  Form->Show();
  const std::string mainTitle = Form->Caption();
  ASSERT_TRUE(testsupport::AwaitFocusUnheard(mainTitle))
      << "focus on \"" << testsupport::FocusedWindowTitle() << "\", main window \"" << mainTitle << "\", stacked "
      << ::testing::PrintToString(testsupport::StackedWindowTitles());
  {
    SCOPED_TRACE("opened before the toolkit heard of the main window's focus");
    OpenAndAnswer(mainTitle);
  }
  {
    SCOPED_TRACE("opened again");
    OpenAndAnswer(mainTitle);
  }
  SetDialogProvider(std::move(fakes));
}

INSTANTIATE_TEST_SUITE_P(EachModalWindow, WindowManagerTest, ::testing::ValuesIn(modalKinds),
                         [](const ::testing::TestParamInfo<TModalKind>& Info) { return Info.param.Name; });

// A form that is not the main window opens the file dialog before the toolkit has heard that it has the focus:
// the dialog is owned by that form.
TEST_F(ManagedMainWindowTest, AFileDialogOpenedFromAnotherFormIsOwnedByThatForm) {
  JDX_NEED_XSERVER();
  JDX_NEED_WINDOW_MANAGER(Manager);
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  CreateMainForm();
  Form->Show();
  ASSERT_TRUE(testsupport::AwaitFocusUnheard(Form->Caption()));
  TForm other(nullptr);
  other.SetCaption("Another form");
  other.SetBounds(40, 40, 300, 200);
  other.Show();
  ASSERT_TRUE(testsupport::AwaitFocusUnheard("Another form"));
  std::string title, owner;
  TTimer inside(nullptr);
  inside.SetInterval(10);
  inside.OnTimer = [&](TObject*) {
    inside.SetEnabled(false);
    title = detail::ProbeSystemDialog().Title;
    ServeUntil([&] { return testsupport::WindowRequests(title).Found; });
    owner = testsupport::WindowRequests(title).Owner;
    detail::CancelSystemDialog();
  };
  inside.SetEnabled(true);
  TOpenDialog dialog(&other);
  dialog.SetInitialDir(Dir.File(""));
  dialog.Execute();
  ASSERT_FALSE(title.empty()) << "no file dialog opened";
  EXPECT_EQ(owner, "Another form");
  SetDialogProvider(std::move(fakes));
}

// The file dialog that the main form owns (as the load button's dialog is), opened from inside the module's message
// box: the box is modal and takes all input, so the dialog is owned by the box and stands above it.
TEST_F(ManagedMainWindowTest, AModalWindowOpenedFromAModalWindowIsOwnedByThatOneAndStandsAboveIt) {
  JDX_NEED_XSERVER();
  JDX_NEED_WINDOW_MANAGER(Manager);
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  CreateMainForm();
  Form->Show();
  ASSERT_TRUE(ServeUntil([&] { return testsupport::FocusedWindowTitle() == Form->Caption(); }));
  std::string boxTitle, owner;
  bool above = false;
  TTimer inDialog(nullptr);
  inDialog.SetInterval(10);
  inDialog.OnTimer = [&](TObject*) {
    // The timer may fire before the dialog is shown.
    if (detail::ProbeSystemDialog().Title != "Pick a file") return;
    inDialog.SetEnabled(false);
    ServeUntil([&] { return testsupport::WindowRequests("Pick a file").Found; });
    owner = testsupport::WindowRequests("Pick a file").Owner;
    above = ServeUntil([&] { return testsupport::StackedAbove("Pick a file", boxTitle); });
    detail::CancelSystemDialog();
  };
  TTimer inBox(nullptr);
  inBox.SetInterval(10);
  inBox.OnTimer = [&](TObject*) {
    if (ModalForm() == nullptr) return;
    inBox.SetEnabled(false);
    boxTitle = detail::ProbeSystemDialog().Title;
    ServeUntil([&] { return testsupport::FocusedWindowTitle() == boxTitle; });
    inDialog.SetEnabled(true);
    TOpenDialog dialog(Form.get());
    dialog.SetTitle("Pick a file");
    dialog.SetInitialDir(Dir.File(""));
    dialog.Execute();
    if (TForm* box = ModalForm()) box->SetModalResult(mrOk);
  };
  inBox.SetEnabled(true);
  ShowMsgDialog("Not an image file", mtError, TMsgDlgButtons{mbOK}, 0);
  ASSERT_FALSE(boxTitle.empty()) << "no message box opened";
  EXPECT_EQ(owner, boxTitle);
  EXPECT_TRUE(above) << "stacked bottom to top: " << ::testing::PrintToString(testsupport::StackedWindowTitles());
  SetDialogProvider(std::move(fakes));
}

// The main form is shown but another form is the active one, and the toolkit knows it: a file dialog that the
// main form opens is owned by the main form all the same.
TEST_F(ManagedMainWindowTest, ADialogOpenedByAFormThatIsNotActiveIsOwnedByThatForm) {
  JDX_NEED_XSERVER();
  JDX_NEED_WINDOW_MANAGER(Manager);
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  CreateMainForm();
  Form->Show();
  TForm other(nullptr);
  other.SetCaption("Another form");
  other.SetBounds(40, 40, 300, 200);
  auto* edit = new TEdit(&other);
  edit->SetParent(&other);
  other.SetActiveControl(edit);
  other.Show();
  ASSERT_TRUE(ServeUntil([&] { return testsupport::FocusedWindowTitle() == "Another form" && edit->Focused(); }));
  std::string owner;
  TTimer inside(nullptr);
  inside.SetInterval(10);
  inside.OnTimer = [&](TObject*) {
    // The timer may fire before the dialog is shown.
    if (detail::ProbeSystemDialog().Title != "Pick a file") return;
    inside.SetEnabled(false);
    ServeUntil([&] { return testsupport::WindowRequests("Pick a file").Found; });
    owner = testsupport::WindowRequests("Pick a file").Owner;
    detail::CancelSystemDialog();
  };
  inside.SetEnabled(true);
  TOpenDialog dialog(Form.get());
  dialog.SetTitle("Pick a file");
  dialog.SetInitialDir(Dir.File(""));
  dialog.Execute();
  EXPECT_EQ(owner, Form->Caption());
  SetDialogProvider(std::move(fakes));
}

// The file dialog's own box for a name that is not there, minimised by the window manager while it is open (the
// manager minimises the dialog and the main window with it) and shown again from the task bar: the window
// system's hide is not the box's end, so the program asks the manager to activate no window behind the box while it
// is modal, neither the dialog nor the main window. Once the box is answered, the dialog is active again and takes
// the keys.
TEST_F(ManagedMainWindowTest, ABoxOfTheFileDialogThatTheManagerMinimisesGivesTheActivationBackOnlyAtItsEnd) {
  JDX_NEED_XSERVER();
  JDX_NEED_WINDOW_MANAGER(Manager);
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  CreateMainForm();
  Form->Show();
  ASSERT_TRUE(ServeUntil([&] { return testsupport::FocusedWindowTitle() == Form->Caption(); }));
  testsupport::WriteAllBytes(Dir.File("present"), "");
  TOpenDialog dialog(Form.get());
  const std::string title = "Pick a file";  // the box has the dialog's title
  dialog.SetTitle(title);
  dialog.SetInitialDir(Dir.File(""));
  uint32_t boxWindow = 0;
  bool settled = false, otherFocused = false, minimized = false, restored = false, focusBack = false, typed = false;
  std::vector<uint32_t> asked;
  TTimer box(nullptr);
  box.SetInterval(10);
  box.OnTimer = [&](TObject*) {
    const detail::TSystemDialogView view = detail::ProbeSystemDialog();
    if (!view.Open || view.Buttons.size() != 1 || !view.Active) return;
    box.SetEnabled(false);
    boxWindow = testsupport::TopWindowTitled(title);
    // The toolkit takes the box for active before the window system has given it the focus, and asks the manager
    // to activate the box once more when it hears that the dialog behind has lost the focus. A user is slower than
    // all of that: the window system and the program have caught up with the box before the user turns away.
    settled = ServeUntil([&] { return testsupport::FocusedWindow() == boxWindow; }) &&
              detail::CatchUpWithWindowServer();
    // The user turns to another program, and then minimises the box from the task bar.
    const testsupport::TOtherProgramWindow other("Another program");
    otherFocused = ServeUntil([] { return testsupport::WindowRequests("Another program").Frame.Width > 0; }) &&
                   testsupport::AskToRestore("Another program") && ServeUntil([] {
                     return testsupport::FocusedWindowTitle() == "Another program" &&
                            !detail::ProbeSystemDialog().Active;
                   });
    testsupport::TActivationRequests requests;
    // Minimised as the program has heard it: the toolkit has hidden the box.
    minimized = testsupport::AskToMinimize(title) &&
                ServeUntil([&] { return testsupport::Minimized(title) && detail::ProbeSystemDialog().Minimized; });
    // Shown again, the box has the focus once more: the program has handled the manager's showing of every window.
    restored = minimized && testsupport::AskToRestore(title) && ServeUntil([&] {
                 const detail::TSystemDialogView shown = detail::ProbeSystemDialog();
                 return !testsupport::Minimized(title) && !shown.Minimized && shown.Active;
               });
    asked = requests.Take();
    EXPECT_TRUE(InjectSystemKey(VK_RETURN, {}, "\r"));
  };
  TTimer inside(nullptr);
  inside.SetInterval(10);
  inside.OnTimer = [&](TObject*) {
    // The timer may fire before the dialog is shown.
    if (detail::ProbeSystemDialog().Title != title) return;
    inside.SetEnabled(false);
    if (ServeUntil([] { return detail::ProbeSystemDialog().Active; }) && TypeLetters("missing")) {
      box.SetEnabled(true);
      // The box's modal loop runs inside the key's handling, until the box is answered.
      InjectSystemKey(VK_RETURN, {}, "\r");
      focusBack = ServeUntil([&] {
        const detail::TSystemDialogView view = detail::ProbeSystemDialog();
        return view.Buttons.size() > 1 && view.Active && testsupport::FocusedWindowTitle() == title;
      });
      typed = InjectSystemKey('A', {ssCtrl}) && TypeLetters("present") && InjectSystemKey(VK_RETURN, {}, "\r");
    }
    // A dialog that the keys did not reach is closed all the same, so that the test goes on.
    if (!typed) detail::CancelSystemDialog();
  };
  inside.SetEnabled(true);
  const bool chosen = dialog.Execute();
  box.SetEnabled(false);
  ASSERT_NE(boxWindow, 0u) << "the dialog showed no box for a missing file";
  EXPECT_TRUE(settled) << "the box did not get the focus";
  EXPECT_TRUE(otherFocused) << "another program's window did not take the focus";
  EXPECT_TRUE(minimized) << "the manager did not minimise the box";
  EXPECT_TRUE(restored) << "the box did not come back with the focus";
  for (const uint32_t w : asked) EXPECT_EQ(w, boxWindow) << "asked to activate a window behind the modal box";
  EXPECT_TRUE(focusBack) << "the input focus is on \"" << testsupport::FocusedWindowTitle() << '"';
  EXPECT_TRUE(typed) << "no window is active";
  EXPECT_TRUE(chosen);
  EXPECT_EQ(dialog.FileName(), Dir.File("present"));
  SetDialogProvider(std::move(fakes));
}

}  // namespace
