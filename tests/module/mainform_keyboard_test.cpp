// The main window at the keyboard, with the keys that the window system delivers: the whole tab order both ways,
// through the description, and the focus back where it was after the file dialog.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "platform/qt/testing/system_dialog_probe.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/modal_windows.h"

namespace {

using detail::InjectSystemKey;
using testsupport::MainFormTest;
using testsupport::ServeUntil;

// The window's controls that take the focus, in tab order, with the name of the one that has it ("" for none).
class MainFormKeyboardTest : public MainFormTest {
protected:
  void ShowWindow() {
    Create();
    Form->Show();
    Form->EdSampleName->SetFocus();
    ASSERT_TRUE(ServeUntil([&] { return Form->EdSampleName->Focused(); }));
  }
  std::vector<TWinControl*> TabOrder() const {
    return {Form->EdSampleName, Form->MMDescription, Form->CLBoxGeom, Form->NIOLayer};
  }
  std::string FocusedName() const {
    for (const TWinControl* c : TabOrder())
      if (c->Focused()) return c->Name();
    return "";
  }
};

TEST_F(MainFormKeyboardTest, TabWalksTheWholeTabOrderBothWaysAndLeavesTheDescriptionUntouched) {
  ShowWindow();
  const std::vector<TWinControl*> order = TabOrder();
  const std::size_t n = order.size();
  for (std::size_t i = 1; i <= n; ++i) {
    ASSERT_TRUE(InjectSystemKey(VK_TAB, {}, "\t"));
    EXPECT_EQ(FocusedName(), order[i % n]->Name()) << "Tab " << i;
  }
  for (std::size_t i = 1; i <= n; ++i) {
    ASSERT_TRUE(InjectSystemKey(VK_TAB, {ssShift}));
    EXPECT_EQ(FocusedName(), order[(n - i) % n]->Name()) << "Shift+Tab " << i;
  }
  EXPECT_EQ(Form->MMDescription->Text(), "");

  // Typed into the description, then on with Tab: the text keeps no tab character.
  Form->MMDescription->SetFocus();
  ASSERT_TRUE(ServeUntil([&] { return Form->MMDescription->Focused(); }));
  InjectSystemKey('A', {ssShift}, "A");
  InjectSystemKey(VK_TAB, {}, "\t");
  EXPECT_EQ(FocusedName(), Form->CLBoxGeom->Name());
  EXPECT_EQ(Form->MMDescription->Text(), "A\n");
}

TEST_F(MainFormKeyboardTest, AfterTheFileDialogTheWindowIsActiveWithTheFocusWhereItWas) {
  ShowWindow();
  Form->MMDescription->SetFocus();
  ASSERT_TRUE(ServeUntil([&] { return Form->MMDescription->Focused(); }));
  InjectSystemKey('A', {ssShift}, "A");
  // The window system's own dialog, closed with Cancel once it has the focus.
  std::unique_ptr<TDialogProvider> fakes = SetDialogProvider(nullptr);
  {
    const testsupport::TModalCloser closer(*Form->MMDescription, detail::CancelSystemDialog);
    detail::InjectSystemClick(*Form->SButLoadRawData, 10, 10);
    EXPECT_TRUE(closer.FocusLeft) << "the file dialog did not take the focus";
  }
  SetDialogProvider(std::move(fakes));
  EXPECT_TRUE(ServeUntil([&] { return Form->MMDescription->Focused(); }));
  EXPECT_TRUE(InjectSystemKey('B', {}, "b")) << "no window is active";
  EXPECT_EQ(Form->MMDescription->Text(), "Ab\n");
}

}  // namespace
