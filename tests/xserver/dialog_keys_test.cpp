// The module's dialogs answered from the keyboard on a bare X server, the keys delivered as the window system
// delivers them (to the active window's focused control): the message box's default button has the focus and
// answers Enter, its cancel button Esc; the directory dialog shows with the focus in the folder tree, whose
// selection the arrow keys move, and its OK button answers Enter.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/msgdialogs.h"
#include "module/seldir.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "tests/support/modal_windows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xserver.h"

namespace {

using detail::InjectSystemKey;
using testsupport::ServeUntil;

// The modal result that stands for "no button answered the key".
constexpr TModalResult NothingPressed = -1;

// Runs Steps once from inside the next modal loop (10 ms after the call).
class TInsideModal {
public:
  explicit TInsideModal(std::function<void()> Steps) {
    FTimer.SetInterval(10);
    FTimer.OnTimer = [this, Steps = std::move(Steps)](TObject*) {
      FTimer.SetEnabled(false);
      Steps();
    };
    FTimer.SetEnabled(true);
  }

private:
  TTimer FTimer{nullptr};
};

// The form that the application shows modally now, nullptr for none.
template <class T>
T* ModalForm() {
  for (Integer i = 0; i < Application()->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<T*>(Application()->Components(i)); f != nullptr && f->Modal()) return f;
  return nullptr;
}

// The key as the keyboard types it.
std::string TextOf(Word Key) { return Key == VK_RETURN ? "\r" : Key == VK_ESCAPE ? "\x1b" : ""; }

TEST(XDialogKeys, TheMessageBoxsDefaultButtonHasTheFocusAndAnswersEnterItsCancelButtonEsc) {
  JDX_NEED_XSERVER();
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  struct Case {
    TMsgDlgButtons Buttons;
    const char* Focused;
    Word Key;
    TModalResult Result;
  };
  const Case cases[] = {
      {{mbOK}, "OK", VK_RETURN, mrOk},
      {{mbOK}, "OK", VK_ESCAPE, mrOk},
      {{mbYes, mbNo}, "Yes", VK_RETURN, mrYes},
      {{mbYes, mbNo}, "Yes", VK_ESCAPE, mrNo},
      {{mbAbort, mbRetry, mbIgnore}, "Retry", VK_RETURN, mrRetry},
      {{mbAbort, mbRetry, mbIgnore}, "Retry", VK_ESCAPE, NothingPressed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Focused) + (c.Key == VK_RETURN ? ", Enter" : ", Esc"));
    bool focused = false;
    const TInsideModal steps([&] {
      TMessageForm* box = ModalForm<TMessageForm>();
      ASSERT_NE(box, nullptr);
      auto* button = dynamic_cast<TWinControl*>(box->FindComponent(c.Focused));
      focused = ServeUntil([&] { return button->Focused(); });
      EXPECT_TRUE(InjectSystemKey(c.Key, {}, TextOf(c.Key))) << "no window is active";
      if (box->ModalResult() == mrNone) box->SetModalResult(NothingPressed);
    });
    EXPECT_EQ(ShowMsgDialog("Not an image file", mtError, c.Buttons, 0), c.Result);
    EXPECT_TRUE(focused);
  }
  SetDialogProvider(std::move(fakes));
}

TEST(XDialogKeys, TheDirectoryDialogShowsWithTheFocusInTheTreeAndTheKeysChooseAFolder) {
  JDX_NEED_XSERVER();
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  testsupport::TempDir dir;
  const std::string root = dir.File("");
  for (const char* name : {"work/data", "work/more"}) std::filesystem::create_directories(dir.File(name));
  detail::TFolderTreeRoots previous =
      detail::SetFolderTreeRoots([&](std::vector<std::string>* L) { L->push_back(root); });
  std::vector<std::string> walked;
  bool treeFocused = false, okFocused = false;
  const TInsideModal steps([&] {
    TFrmSelDir* d = ModalForm<TFrmSelDir>();
    ASSERT_NE(d, nullptr);
    treeFocused = ServeUntil([&] { return d->FldTree->Focused(); });
    for (const Word key : {VK_UP, VK_DOWN, VK_DOWN}) {
      EXPECT_TRUE(InjectSystemKey(key));
      walked.push_back(d->LblNewWorkDir->Caption());
    }
    // Back from the tree: Cancel, then OK.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(InjectSystemKey(VK_TAB, {ssShift}));
    okFocused = ServeUntil([&] { return d->BButOK->Focused(); });
    EXPECT_TRUE(InjectSystemKey(VK_RETURN, {}, "\r"));
    if (d->ModalResult() == mrNone) d->SetModalResult(NothingPressed);
  });
  std::string chosen = root + "work/data/";
  EXPECT_TRUE(ShowDirectoryDialog(chosen, "Folder"));
  EXPECT_TRUE(treeFocused);
  EXPECT_TRUE(okFocused);
  EXPECT_EQ(walked, (std::vector<std::string>{root + "work/", root + "work/data/", root + "work/more/"}));
  EXPECT_EQ(chosen, root + "work/more/");
  delete FrmSelDir;
  FrmSelDir = nullptr;
  detail::SetFolderTreeRoots(std::move(previous));
  SetDialogProvider(std::move(fakes));
}

}  // namespace
