// The logic of the standard controls that use the window system's own controls (edits, memos, check-list
// boxes, glyph buttons), against windows that only keep what they are told and play the user's input back the
// way the window system reports it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/stdctrls.h"
#include "platform/gui/stdctrls_peer.h"
#include "tests/support/quiet_window.h"
#include "tests/support/unserved_backend.h"

namespace {

// The fakes keep what their kind of control pushes and ignore the rest.
class TFakeButton : public testsupport::TQuietWindow<detail::TButtonPeer> {
public:
  using TQuietWindow::TQuietWindow;
  void SetGlyph(const TBitmap& Glyph) override { GlyphSize = {Glyph.Width(), Glyph.Height()}; }
  TPoint GlyphSize{-1, -1};
};

// The window system's edit changes its text only when it differs, and reports every change of it.
class TFakeEdit : public testsupport::TQuietWindow<detail::TEditPeer> {
public:
  using TQuietWindow::TQuietWindow;
  void PushText(const std::string& Value) override {
    if (Value == Text) return;
    ++Sets;
    Type(Value);
  }
  void SetReadOnly(bool Value) override { ReadOnly = Value; }
  void Type(const std::string& Value) {
    Text = Value;
    static_cast<TEdit*>(Control())->PeerTextChanged(Text);
  }
  std::string Text;
  int Sets = 0;
  bool ReadOnly = false;
};

// The window system's memo reports every change of its text, also the ones its control makes.
class TFakeMemo : public testsupport::TQuietWindow<detail::TMemoPeer> {
public:
  using TQuietWindow::TQuietWindow;
  void SetReadOnly(bool Value) override { ReadOnly = Value; }
  void SetWantTabs(bool) override {}
  void SetPlainText(const std::string& Value) override {
    ++Sets;
    Type(Value);
  }
  void Type(const std::string& Value) {
    Text = Value;
    static_cast<TMemo*>(Control())->PeerTextChanged(Text);
  }
  std::string Text;
  int Sets = 0;
  bool ReadOnly = false;
};

// A click on an item's check box makes the item current first, then toggles the box and reports it.
class TFakeCheckList : public testsupport::TQuietWindow<detail::TCheckListPeer> {
public:
  using TQuietWindow::TQuietWindow;
  void SetItems(const TControlStrings& Items, const std::vector<bool>& Checked, Integer Current) override {
    ++Builds;
    Shown.clear();
    for (Integer i = 0; i < Items.Count(); ++i)
      Shown += (Checked[static_cast<std::size_t>(i)] ? "[x]" : "[ ]") + Items.Strings(i) + ";";
    Boxes = Checked;
    Row = Current;
  }
  void SetItemChecked(Integer Index, bool Value) override { Boxes.at(static_cast<std::size_t>(Index)) = Value; }
  void SetCurrentRow(Integer Index) override { Row = Index; }
  Integer CurrentRow() const override { return Row; }
  bool ItemChecked(Integer Index) const override { return Boxes.at(static_cast<std::size_t>(Index)); }
  TRect ItemRect(Integer) const override { return TRect{}; }

  void ClickCheckBox(Integer Index) {
    Row = Index;
    Boxes.at(static_cast<std::size_t>(Index)) = !Boxes.at(static_cast<std::size_t>(Index));
    List()->PeerItemClicked(Index, true);
  }
  void ClickItem(Integer Index) {
    Row = Index;
    List()->PeerItemClicked(Index, false);
  }
  std::string Shown;
  std::vector<bool> Boxes;
  Integer Row = -2;
  int Builds = 0;

private:
  TCheckListBox* List() const { return static_cast<TCheckListBox*>(Control()); }
};

// Installed for its life: the standard controls get the fake windows above; nothing else is served.
class TFakeWindows : public testsupport::TUnservedBackend {
public:
  TFakeWindows()
      : TUnservedBackend("not served by the fake window system"), FPrevious(detail::SetGuiBackend(this)) {}
  ~TFakeWindows() override { detail::SetGuiBackend(FPrevious); }
  TFakeWindows(const TFakeWindows&) = delete;
  TFakeWindows& operator=(const TFakeWindows&) = delete;

  detail::TButtonPeer* NewButtonPeer(TButton* Button, detail::TControlPeer*) override {
    return new TFakeButton(Button);
  }
  detail::TEditPeer* NewEditPeer(TEdit* Edit, detail::TControlPeer*) override { return new TFakeEdit(Edit); }
  detail::TMemoPeer* NewMemoPeer(TMemo* Memo, detail::TControlPeer*) override { return new TFakeMemo(Memo); }
  detail::TCheckListPeer* NewCheckListPeer(TCheckListBox* List, detail::TControlPeer*) override {
    return new TFakeCheckList(List);
  }
  TPoint ScreenSize() override { return {1280, 1024}; }

private:
  detail::TGuiBackend* FPrevious;
};

template <class Window>
Window& WindowOf(TControl& Control) {
  Control.HandleNeeded();
  return *static_cast<Window*>(Control.Peer());
}

TEST(StandardControlLogic, EditFiresOnChangeOncePerRealChangeFromCodeOrTyping) {
  TFakeWindows windows;
  TEdit edit(nullptr);
  std::vector<std::string> changes;
  edit.OnChange = [&](TObject*) { changes.push_back(edit.Text()); };
  edit.SetText("before");
  edit.SetText("before");
  edit.SetReadOnly(true);

  auto& window = WindowOf<TFakeEdit>(edit);
  EXPECT_EQ(window.Text, "before");
  EXPECT_TRUE(window.ReadOnly);
  window.Type("typed");
  EXPECT_EQ(window.Sets, 1) << "the window's report of typing does not set its text again";
  edit.SetText("code");
  EXPECT_EQ(window.Text, "code");
  edit.SetText("code");
  window.Type("code");
  edit.SetReadOnly(false);
  EXPECT_FALSE(window.ReadOnly);
  EXPECT_EQ(edit.Text(), "code");
  EXPECT_EQ(changes, (std::vector<std::string>{"before", "typed", "code"}));
}

TEST(StandardControlLogic, MemoLinesAndTheWindowsTextFollowEachOtherWithoutEcho) {
  TFakeWindows windows;
  TMemo memo(nullptr);
  int changes = 0;
  memo.OnChange = [&](TObject*) { ++changes; };
  memo.Lines()->Add("first");
  memo.Lines()->Add("");
  memo.SetReadOnly(true);

  auto& window = WindowOf<TFakeMemo>(memo);
  EXPECT_EQ(window.Text, "first\n") << "no line feed after the last line";
  EXPECT_TRUE(window.ReadOnly);
  EXPECT_EQ(memo.Text(), "first\n\n") << "the window's echo of the pushed text changes no line";
  memo.Lines()->Add("third");
  EXPECT_EQ(window.Text, "first\n\nthird");
  EXPECT_EQ(window.Sets, 2);
  EXPECT_EQ(changes, 3);

  window.Type("typed\r\nlines");
  EXPECT_EQ(memo.Lines()->Count(), 2);
  EXPECT_EQ(memo.Lines()->Strings(1), "lines");
  EXPECT_EQ(window.Sets, 2) << "typed lines are not pushed back to the window";
  EXPECT_EQ(changes, 4);
  window.Type("");
  EXPECT_EQ(memo.Lines()->Count(), 0);
  memo.SetText("");
  EXPECT_EQ(changes, 6) << "every change of the lines fires, also one to the same text";
}

TEST(StandardControlLogic, CheckListBoxTogglesChecksAndFollowsTheCurrentItem) {
  TFakeWindows windows;
  TCheckListBox list(nullptr);
  std::vector<std::string> log;
  list.OnClick = [&](TObject*) { log.push_back("click " + std::to_string(list.ItemIndex())); };
  list.OnClickCheck = [&](TObject*) {
    log.push_back("check " + std::to_string(list.ItemIndex()) + (list.Checked(list.ItemIndex()) ? "+" : "-"));
  };
  for (const char* s : {"a", "b", "c"}) list.Items()->Add(s);
  list.SetChecked(1, true);
  list.SetChecked(3, true);
  list.SetItemIndex(2);
  EXPECT_FALSE(list.Checked(3));

  auto& window = WindowOf<TFakeCheckList>(list);
  EXPECT_EQ(window.Shown, "[ ]a;[x]b;[ ]c;");
  EXPECT_EQ(window.Row, 2);
  window.ClickCheckBox(0);
  window.ClickCheckBox(1);
  window.ClickItem(2);
  EXPECT_TRUE(list.Checked(0));
  EXPECT_FALSE(list.Checked(1));
  EXPECT_EQ(log, (std::vector<std::string>{"check 0+", "check 1-", "click 2"}));

  const int builds = window.Builds;
  list.SetChecked(2, true);
  EXPECT_EQ(window.Boxes, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(window.Builds, builds) << "setting one check leaves the other items alone";
  list.SetItemIndex(7);
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(window.Row, -1);
  EXPECT_EQ(log.size(), 3u) << "changes from code fire nothing";

  list.SetItemIndex(2);
  list.Items()->Delete(2);
  EXPECT_EQ(list.ItemIndex(), -1) << "the current item went away";
  EXPECT_EQ(window.Shown, "[x]a;[ ]b;");
  EXPECT_EQ(window.Row, -1);
}

TEST(StandardControlLogic, GlyphButtonShowsItsGlyphFromTheStartAndAfterEveryChange) {
  TFakeWindows windows;
  TBitBtn button(nullptr);
  button.Glyph()->SetSize(16, 12);
  auto& window = WindowOf<TFakeButton>(button);
  EXPECT_EQ(window.GlyphSize, (TPoint{16, 12}));
  TBitmap other(8, 8);
  button.SetGlyph(&other);
  EXPECT_EQ(window.GlyphSize, (TPoint{8, 8}));
  button.Glyph()->SetSize(0, 0);
  EXPECT_EQ(window.GlyphSize, (TPoint{0, 0})) << "an empty glyph takes the icon away";
}

}  // namespace
