// The check list box in the real window: a click on an item's check box toggles it and makes that item the
// selected one, so that the next key starts from it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/forms.h"
#include "platform/gui/place_control.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "tests/support/modal_windows.h"
#include "tests/support/xserver.h"

namespace {

using testsupport::ServeUntil;

TEST(XCheckList, AClickOnAnItemsCheckBoxSelectsTheItemAndTheKeysGoOnFromIt) {
  JDX_NEED_XSERVER();
  TForm form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* list = detail::PlaceControl<TCheckListBox>(&form, &form, "List", 10, 10, 200, 150);
  for (const char* item : {"a", "b", "c", "d"}) list->Items()->Add(item);
  std::vector<Integer> checkedWithIndex;
  list->OnClickCheck = [&](TObject*) { checkedWithIndex.push_back(list->ItemIndex()); };
  list->SetItemIndex(0);
  form.Show();
  list->SetFocus();
  ASSERT_TRUE(ServeUntil([&] { return list->Focused(); }));
  // The check box sits at the left end of the item, as high as the item.
  const TRect item = list->ItemRect(2);
  ASSERT_GT(item.Bottom, item.Top);
  detail::InjectSystemClick(*list, item.Left + (item.Bottom - item.Top) / 2, (item.Top + item.Bottom) / 2);
  ASSERT_TRUE(ServeUntil([&] { return list->Checked(2); })) << "the click missed the check box";
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(checkedWithIndex, std::vector<Integer>{2});
  // Space toggles the clicked item back, Down moves on to the next one.
  ASSERT_TRUE(detail::InjectSystemKey(VK_SPACE, {}, " "));
  EXPECT_FALSE(list->Checked(2));
  EXPECT_FALSE(list->Checked(0));
  EXPECT_EQ(checkedWithIndex, (std::vector<Integer>{2, 2}));
  ASSERT_TRUE(detail::InjectSystemKey(VK_DOWN));
  EXPECT_EQ(list->ItemIndex(), 3);
  form.Hide();
}

}  // namespace
