// The keyboard focus in a form as the window system delivers the keys: the memo's Tab keys as WantTabs says,
// and the focus back where it was once a modal window of the program has closed.

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "platform/qt/testing/system_dialog_probe.h"
#include "tests/support/modal_windows.h"

namespace {

using detail::InjectSystemKey;
using testsupport::ServeUntil;

// A memo between two other controls of the tab order.
class TTabOrderForm : public TForm {
public:
  explicit TTabOrderForm(TComponent* AOwner) : TForm(AOwner) {
    SetClientWidth(300);
    SetClientHeight(200);
    Before = Make<TEdit>(10, 10, 120, 21);
    Memo = Make<TMemo>(10, 40, 200, 80);
    After = Make<TCheckListBox>(10, 130, 120, 60);
  }
  template <class T>
  T* Make(Integer Left, Integer Top, Integer Width, Integer Height) {
    auto* c = new T(this);
    c->SetParent(this);
    c->SetBounds(Left, Top, Width, Height);
    return c;
  }
  // The name of the control with the focus, "" for none.
  std::string FocusedName() const {
    const std::pair<const TWinControl*, const char*> names[] = {{Before, "before"}, {Memo, "memo"}, {After, "after"}};
    for (const auto& [control, name] : names)
      if (control->Focused()) return name;
    return "";
  }
  TEdit* Before;
  TMemo* Memo;
  TCheckListBox* After;
};

TEST(Focus, TheMemosTabKeysMoveTheFocusOrTypeATabAsWantTabsSays) {
  EXPECT_FALSE(TMemo(nullptr).WantTabs());
  struct Case {
    const char* Name;
    bool WantTabs;
    bool ReadOnly;
    TShiftState Shift;
    const char* Typed;    // the memo's text afterwards
    const char* Focused;  // the control with the focus afterwards
  };
  const Case cases[] = {
      {"Tab", false, false, {}, "", "after"},
      {"Shift+Tab", false, false, {ssShift}, "", "before"},
      {"Ctrl+Tab", false, false, {ssCtrl}, "\t\n", "memo"},
      {"Ctrl+Shift+Tab", false, false, {ssCtrl, ssShift}, "\t\n", "memo"},
      {"Ctrl+Tab, read-only", false, true, {ssCtrl}, "", "memo"},
      {"WantTabs: Tab", true, false, {}, "\t\n", "memo"},
      {"WantTabs: Shift+Tab", true, false, {ssShift}, "\t\n", "memo"},
      {"WantTabs: Ctrl+Tab", true, false, {ssCtrl}, "\t\n", "memo"},
      {"WantTabs: Tab, read-only", true, true, {}, "", "after"},
  };
  for (const Case& c : cases) {
    // WantTabs set before the memo has its window, and changed once it has one.
    for (const bool beforeWindow : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (beforeWindow ? ", set before the window" : ", changed on the window"));
      TTabOrderForm form(nullptr);
      form.Memo->SetReadOnly(c.ReadOnly);
      form.Memo->SetWantTabs(beforeWindow ? c.WantTabs : !c.WantTabs);
      form.Show();
      if (!beforeWindow) form.Memo->SetWantTabs(c.WantTabs);
      form.Memo->SetFocus();
      ASSERT_TRUE(ServeUntil([&] { return form.Memo->Focused(); }));
      // The window system's Tab types a tab character, with Ctrl held too; its Shift+Tab types none.
      ASSERT_TRUE(InjectSystemKey(VK_TAB, c.Shift, c.Shift.Contains(ssShift) ? "" : "\t"));
      EXPECT_EQ(form.Memo->Text(), c.Typed);
      EXPECT_EQ(form.FocusedName(), c.Focused);
    }
  }
}

TEST(Focus, AModalWindowGivesTheFormItsActivationAndFocusBack) {
  // The window system's file dialog and a form shown modally, each closed once it has taken the focus; the
  // message box shows only on a real window system (tests/xserver).
  TForm box(nullptr);
  auto* boxEdit = new TEdit(&box);
  boxEdit->SetParent(&box);
  struct Case {
    const char* Name;
    std::function<void()> Open;
    std::function<void()> Close;
  };
  const Case cases[] = {
      {"file dialog", [] { TOpenDialog(nullptr).Execute(); }, detail::CancelSystemDialog},
      {"modal form", [&] { box.ShowModal(); }, [&] { box.SetModalResult(mrOk); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTabOrderForm form(nullptr);
    form.Show();
    form.Memo->SetFocus();
    ASSERT_TRUE(ServeUntil([&] { return form.Memo->Focused(); }));
    {
      const testsupport::TModalCloser closer(*form.Memo, c.Close);
      c.Open();
      ASSERT_TRUE(closer.FocusLeft) << "the modal window did not take the focus";
    }
    EXPECT_TRUE(ServeUntil([&] { return form.Memo->Focused(); }));
    EXPECT_TRUE(InjectSystemKey('X', {}, "x")) << "no window is active";
    EXPECT_EQ(form.Memo->Text(), "x\n");
  }
}

// A form that is shown already and then shown modally: its active control takes the focus, not the control that
// had it last.
TEST(Focus, AShownFormMadeModalFocusesItsActiveControl) {
  TTabOrderForm form(nullptr);
  form.Show();
  form.Before->SetFocus();
  ASSERT_TRUE(ServeUntil([&] { return form.Before->Focused(); }));
  form.SetActiveControl(form.Memo);
  std::string focused;
  TTimer inside(nullptr);
  inside.SetInterval(10);
  inside.OnTimer = [&](TObject*) {
    inside.SetEnabled(false);
    ServeUntil([&] { return form.Memo->Focused(); });
    focused = form.FocusedName();
    form.SetModalResult(mrOk);
  };
  inside.SetEnabled(true);
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(focused, "memo");
}

}  // namespace
