// Enter and Esc on a form as the window system delivers them: the default button answers Enter and the cancel
// button Esc, unless the focused control is another button (Enter presses that one) or takes the key itself (a
// memo's Enter is a line break); a disabled or hidden button, and a key held with Shift, Ctrl or Alt, press none.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/stdctrls.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "tests/support/modal_windows.h"

namespace {

using detail::InjectSystemKey;
using testsupport::ServeUntil;

class TDialogKeysForm : public TForm {
public:
  explicit TDialogKeysForm(TComponent* AOwner) : TForm(AOwner) {
    SetClientWidth(360);
    SetClientHeight(200);
    Edit = Make<TEdit>("edit", 10, 10);
    Memo = Make<TMemo>("memo", 10, 40);
    Other = Make<TButton>("other", 10, 160);
    Ok = Make<TButton>("ok", 100, 160);
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    // The cancel button inside a panel: the form's buttons answer wherever they stand.
    auto* panel = new TPanel(this);
    panel->SetParent(this);
    panel->SetBounds(190, 150, 160, 40);
    Cancel = Make<TButton>("cancel", 5, 5, panel);
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
  }
  template <class T>
  T* Make(const std::string& Name, Integer Left, Integer Top, TWinControl* Parent = nullptr) {
    auto* c = new T(this);
    c->SetParent(Parent != nullptr ? Parent : this);
    c->SetLeft(Left);
    c->SetTop(Top);
    if constexpr (std::is_base_of_v<TButton, T>) c->OnClick = [this, Name](TObject*) { Pressed += Name; };
    return c;
  }
  TEdit* Edit;
  TMemo* Memo;
  TButton* Other;
  TButton* Ok;
  TButton* Cancel;
  std::string Pressed;
};

TEST(DialogKeys, EnterAndEscPressTheButtonThatTheFocusAndTheButtonsStateSay) {
  struct Case {
    const char* Name;
    std::function<TWinControl*(TDialogKeysForm&)> Focus;  // nullptr: the form's window itself takes the key
    Word Key;
    TShiftState Shift;
    std::function<void(TDialogKeysForm&)> Prepare;
    const char* Pressed;
    TModalResult Result;
  };
  const auto edit = [](TDialogKeysForm& F) -> TWinControl* { return F.Edit; };
  const auto memo = [](TDialogKeysForm& F) -> TWinControl* { return F.Memo; };
  const auto other = [](TDialogKeysForm& F) -> TWinControl* { return F.Other; };
  const auto cancel = [](TDialogKeysForm& F) -> TWinControl* { return F.Cancel; };
  const auto none = [](TDialogKeysForm&) -> TWinControl* { return nullptr; };
  const auto keep = [](TDialogKeysForm&) {};
  const Case cases[] = {
      {"Enter in the edit", edit, VK_RETURN, {}, keep, "ok", mrOk},
      {"Esc in the edit", edit, VK_ESCAPE, {}, keep, "cancel", mrCancel},
      {"Enter on another button", other, VK_RETURN, {}, keep, "other", mrNone},
      {"Esc on another button", other, VK_ESCAPE, {}, keep, "cancel", mrCancel},
      {"Enter on the cancel button", cancel, VK_RETURN, {}, keep, "cancel", mrCancel},
      {"Enter in the memo", memo, VK_RETURN, {}, keep, "", mrNone},
      {"Esc in the memo", memo, VK_ESCAPE, {}, keep, "cancel", mrCancel},
      {"Enter with no focus", none, VK_RETURN, {}, keep, "ok", mrOk},
      {"Esc with no focus", none, VK_ESCAPE, {}, keep, "cancel", mrCancel},
      {"Enter, default disabled", edit, VK_RETURN, {}, [](TDialogKeysForm& F) { F.Ok->SetEnabled(false); }, "",
       mrNone},
      {"Enter, default hidden", edit, VK_RETURN, {}, [](TDialogKeysForm& F) { F.Ok->Hide(); }, "", mrNone},
      {"Esc, cancel disabled", edit, VK_ESCAPE, {}, [](TDialogKeysForm& F) { F.Cancel->SetEnabled(false); }, "",
       mrNone},
      {"Esc, no cancel button", edit, VK_ESCAPE, {}, [](TDialogKeysForm& F) { F.Cancel->SetCancel(false); }, "",
       mrNone},
      {"Ctrl+Enter", edit, VK_RETURN, {ssCtrl}, keep, "", mrNone},
      {"Shift+Esc", edit, VK_ESCAPE, {ssShift}, keep, "", mrNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TDialogKeysForm form(nullptr);
    c.Prepare(form);
    form.Show();
    TWinControl* focus = c.Focus(form);
    const std::string text = c.Key == VK_RETURN && c.Shift.Empty() ? "\r" : c.Key == VK_ESCAPE ? "\x1b" : "";
    if (focus != nullptr) {
      focus->SetFocus();
      ASSERT_TRUE(ServeUntil([&] { return focus->Focused(); }));
      ASSERT_TRUE(InjectSystemKey(c.Key, c.Shift, text));
    } else {
      // The window system gives the key to the window itself.
      detail::InjectKey(form, c.Key, c.Shift, text);
    }
    EXPECT_EQ(form.Pressed, c.Pressed);
    EXPECT_EQ(form.ModalResult(), c.Result);
    EXPECT_EQ(form.Memo->Text(), focus == form.Memo && c.Key == VK_RETURN ? "\n" : "");
    form.Hide();
  }
}

}  // namespace
