#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/clipboard.h"
#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/system_locale.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "suite/visual/KRD_NumIO.h"
#include "tests/support/fake_timer_clock.h"

namespace {

// A control with its OnChange and beeps counted; keys go straight to the key handlers, as the window system
// delivers them, so that a modifier can be held across keys.
struct TNumIOFixture : ::testing::Test {
  TNumIOFixture() {
    n.OnChange = [this](TObject*) { ++changes; };
    n.SetBeep(true);
    previousBeep = detail::SetBeepHook([this](unsigned Type) {
      EXPECT_EQ(Type, 0xFFFFu);
      ++beeps;
    });
  }
  ~TNumIOFixture() override { detail::SetBeepHook(previousBeep); }

  void Down(Word Key) {
    Word k = Key;
    n.KeyDown(k, {});
  }
  void Up(Word Key) {
    Word k = Key;
    n.KeyUp(k, {});
  }
  void Press(Word Key) { Down(Key), Up(Key); }
  void Type(const std::string& Keys) {
    for (const char c : Keys) Press(static_cast<Word>(c == '.' ? VK_OEM_PERIOD : c == '-' ? VK_OEM_MINUS : c));
  }
  void WithShift(Word Key) {
    Down(VK_SHIFT);
    Press(Key);
    Up(VK_SHIFT);
  }
  void WithControl(Word Key) {
    Down(VK_CONTROL);
    Press(Key);
    Up(VK_CONTROL);
  }

  TNumIO2 n{nullptr};
  int changes = 0;
  int beeps = 0;
  detail::TBeepHook previousBeep;
};

TEST_F(TNumIOFixture, IntegerBoxTakesOneLeadingSign) {
  n.SetInputFormat(itInt);
  n.SetText("");
  Type("-");
  EXPECT_EQ(n.Text(), "-");
  EXPECT_EQ(n.Value(), 0);
  EXPECT_EQ(changes, 1);
  Type("-");
  EXPECT_EQ(n.Text(), "-");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(beeps, 1);
  Type("12");
  EXPECT_EQ(n.Text(), "-12");
  EXPECT_EQ(n.IntegerValue(), -12);
  EXPECT_EQ(changes, 3);
}

// Behind "1" a scientific box takes every character that a key types.
TEST_F(TNumIOFixture, KeysTypeTheirCharacters) {
  struct {
    Word Key;
    const char* Text;
  } const keys[] = {{'7', "7"},          {VK_NUMPAD0 + 3, "3"}, {VK_ADD, "+"},      {VK_OEM_PLUS, "+"},
                    {VK_SUBTRACT, "-"},  {VK_OEM_MINUS, "-"},   {VK_DECIMAL, ","},  {VK_OEM_COMMA, ","},
                    {VK_OEM_PERIOD, "."}, {'F', "F"}};
  n.SetInputFormat(itExp);
  for (const auto& k : keys) {
    SCOPED_TRACE(k.Key);
    n.SetText("1");
    Press(VK_END);
    Press(k.Key);
    EXPECT_EQ(n.Text(), std::string("1") + k.Text);
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(TNumIOFixture, DotOnlyBoxRefusesTheNumericPadsComma) {
  n.SetDecPlaceSep(dsDot);
  Type("1");
  Press(VK_DECIMAL);
  EXPECT_EQ(n.Text(), "1");
  EXPECT_EQ(beeps, 1);
  Press(VK_OEM_PERIOD);
  EXPECT_EQ(n.Text(), "1.");
}

TEST_F(TNumIOFixture, ScientificBoxAcceptsTrailingLettersAndReadsTheNumber) {
  n.SetInputFormat(itExp);
  n.SetText("");
  Type("12AB");
  EXPECT_EQ(n.Text(), "12AB");
  EXPECT_EQ(n.Value(), 12);
}

TEST_F(TNumIOFixture, DynamicBoxTakesPrefixesWithShift) {
  n.SetInputFormat(itDynamic);
  n.SetText("");
  WithShift('4');
  EXPECT_EQ(n.Text(), "") << "'$' without digits is refused";
  Type("1");
  Press(VK_HOME);
  WithShift('4');
  EXPECT_EQ(n.Text(), "$1");
  Press(VK_END);
  Type("F");
  EXPECT_EQ(n.Text(), "$1F");
  EXPECT_EQ(n.Value(), 31);
  WithShift(VK_NUMPAD0 + 5);
  EXPECT_EQ(n.Text(), "$1F") << "'%' inside a hexadecimal number is refused";

  TNumIO2 d(nullptr);
  d.SetInputFormat(itDynamic);
  d.SetText("");
  Word k = '1';
  d.KeyDown(k, {});
  k = 'F';
  d.KeyDown(k, {});
  EXPECT_EQ(d.Text(), "1") << "'1F' without the prefix is refused";
}

TEST_F(TNumIOFixture, BackspaceAndDeleteAtTheEndsChangeNothing) {
  Type("12");
  changes = 0;
  Press(VK_HOME);
  Press(VK_BACK);
  Press(VK_END);
  Press(VK_DELETE);
  EXPECT_EQ(n.Text(), "12");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(beeps, 0);
  Press(VK_LEFT);
  Press(VK_BACK);
  EXPECT_EQ(n.Text(), "2");
  Press(VK_DELETE);
  EXPECT_EQ(n.Text(), "");
  EXPECT_EQ(changes, 2);
}

TEST_F(TNumIOFixture, DeletingTheWholeSelectionLeavesTheFormattedZero) {
  n.SetText("1.25");
  n.SetSelBegin(0);
  n.SetSelEnd(4);
  Press(VK_DELETE);
  EXPECT_EQ(n.Text(), "0.00");
  EXPECT_EQ(changes, 1);
  Type("7");
  EXPECT_EQ(n.Text(), "70.00") << "the caret stands at 0";

  n.SetText("1.25");
  Press(VK_END);
  for (int i = 0; i < 4; ++i) Press(VK_BACK);
  EXPECT_EQ(n.Text(), "");
}

TEST_F(TNumIOFixture, TypingReplacesTheSelection) {
  n.SetText("123");
  n.SetSelBegin(1);
  n.SetSelEnd(3);
  Type("9");
  EXPECT_EQ(n.Text(), "19");
  Type("5");
  EXPECT_EQ(n.Text(), "195");
}

TEST_F(TNumIOFixture, FixPointBoxOverwritesItsDecimals) {
  n.SetInputFormat(itFixPoint);
  n.SetText("12.34");
  Press(VK_HOME);
  Press(VK_RIGHT);
  EXPECT_EQ(n.SelBegin(), n.SelEnd()) << "in the integer digits nothing is selected";
  Type("9");
  EXPECT_EQ(n.Text(), "192.34");
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  EXPECT_EQ(n.SelBegin(), 4);
  EXPECT_EQ(n.SelEnd(), 5);
  Type("5");
  EXPECT_EQ(n.Text(), "192.54");
  EXPECT_EQ(n.SelBegin(), 5);
  EXPECT_EQ(n.SelEnd(), 6);
}

TEST_F(TNumIOFixture, ClipboardCopyCutAndPaste) {
  n.SetText("12.50");
  n.SetSelBegin(0);
  n.SetSelEnd(2);
  WithControl('C');
  EXPECT_EQ(Clipboard()->AsText(), "12");
  EXPECT_EQ(changes, 0);
  WithControl('X');
  EXPECT_EQ(n.Text(), ".50");
  EXPECT_EQ(changes, 1);
  Press(VK_HOME);
  WithControl('V');
  EXPECT_EQ(n.Text(), "12.50");
  EXPECT_EQ(changes, 2);
  WithControl('V');
  EXPECT_EQ(n.Text(), "1212.50") << "the caret moved behind the pasted text";

  n.SetInputFormat(itInt);
  n.SetText("5");
  Clipboard()->SetAsText("abc");
  WithControl('V');
  EXPECT_EQ(n.Text(), "5");
  EXPECT_EQ(changes, 3);
  WithControl('Q');
  EXPECT_EQ(beeps, 2);
}

TEST_F(TNumIOFixture, CuttingTheWholeTextLeavesTheFormattedZero) {
  n.SetText("12.50");
  n.SetSelBegin(0);
  n.SetSelEnd(5);
  WithControl('X');
  EXPECT_EQ(Clipboard()->AsText(), "12.50");
  EXPECT_EQ(n.Text(), "0.00");
  EXPECT_EQ(changes, 1);
  Type("7");
  EXPECT_EQ(n.Text(), "70.00") << "the caret stands at 0";
}

TEST_F(TNumIOFixture, ReadOnlyBoxOnlyCopies) {
  n.SetText("3.50");
  n.SetSelEnd(4);
  n.SetReadOnly(true);
  Type("1");
  Press(VK_BACK);
  Press(VK_F1);
  EXPECT_EQ(n.Text(), "3.50");
  EXPECT_EQ(beeps, 0);
  WithControl('C');
  EXPECT_EQ(Clipboard()->AsText(), "3.50");
  EXPECT_EQ(changes, 0);
}

TEST_F(TNumIOFixture, KeysWithoutAMeaningBeepOnlyWhenAsked) {
  Press(VK_F1);
  Press('Z');
  EXPECT_EQ(beeps, 2);
  n.SetBeep(false);
  Press(VK_F1);
  Type("x");
  EXPECT_EQ(beeps, 2);
}

TEST_F(TNumIOFixture, KeysReachTheControlThroughItsWindow) {
  TForm form(nullptr);
  auto* box = new TNumIO2(&form);
  box->SetParent(&form);
  int seen = 0;
  box->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++seen; };
  detail::InjectKey(*box, '4', {}, "4");
  detail::InjectKey(*box, VK_OEM_PERIOD, {}, ".");
  detail::InjectKey(*box, '5', {}, "5");
  EXPECT_EQ(box->Text(), "4.5");
  detail::InjectKey(*box, VK_BACK);
  detail::InjectKey(*box, VK_BACK);
  detail::InjectKey(*box, VK_DECIMAL, {}, ",");
  EXPECT_EQ(box->Text(), "4,") << "the keypad's decimal key types a comma";
  EXPECT_EQ(seen, 6);
}

TTimer& CaretTimer(TNumIO2& N) {
  for (int i = 0; i < N.ComponentCount(); ++i)
    if (auto* t = dynamic_cast<TTimer*>(N.Components(i))) return *t;
  throw std::logic_error("control without a caret timer");
}

TEST(NumIOCaret, TimerRunsFromConstructionAndStopsAtTheFirstTickWithoutFocus) {
  TNumIO2 n(nullptr);
  TTimer& t = CaretTimer(n);
  EXPECT_TRUE(t.Active());
  EXPECT_EQ(t.Interval(), 500u);
  testsupport::TFakeTimerClock clock(t);
  clock.Advance(500);
  EXPECT_FALSE(t.Active());
  n.SetReadOnly(true);
  n.SetReadOnly(false);
  EXPECT_TRUE(t.Active());
  n.SetReadOnly(true);
  EXPECT_FALSE(t.Active());
}

TEST(NumIOCaret, RefusedTimerRaises) {
  TNumIO2 n(nullptr);
  n.SetName("NIOLayer");
  n.SetReadOnly(true);
  detail::SetTimersRefused(true);
  try {
    n.SetReadOnly(false);
    ADD_FAILURE() << "no error";
  } catch (const EKRDNumIO2Error& e) {
    EXPECT_EQ(e.Message(), "Component \"NIOLayer\": no timer available");
  }
  EXPECT_THROW(TNumIO2{nullptr}, EKRDNumIO2Error);
  detail::SetTimersRefused(false);
}

TEST(NumIOCaret, CaretBlinksWhileFocusedAndAClickTakesTheFocus) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 100);
  auto* a = new TNumIO2(&form);
  a->SetParent(&form);
  auto* b = new TNumIO2(&form);
  b->SetParent(&form);
  b->SetTop(40);
  form.Show();
  Application()->ProcessMessages();
  a->SetFocus();
  ASSERT_TRUE(a->Focused());
  testsupport::TFakeTimerClock clock(CaretTimer(*a));
  clock.Advance(2000);
  EXPECT_TRUE(CaretTimer(*a).Active()) << "focused: the caret goes on blinking";

  detail::InjectClick(*b, 50, 10);
  EXPECT_TRUE(b->Focused());
  clock.Advance(500);
  EXPECT_FALSE(CaretTimer(*a).Active()) << "the first tick without focus stops it";

  // The selection shows while the control has the focus, also with HideSelection.
  b->SetText("888.00");
  b->SetSelEnd(6);
  TBitmap shown;
  b->PaintTo(shown);
  a->SetFocus();
  TBitmap hidden;
  b->PaintTo(hidden);
  int differing = 0;
  for (Integer x = 38; x < 114; ++x) differing += shown.Canvas()->Pixels(x, 12) != hidden.Canvas()->Pixels(x, 12);
  EXPECT_GT(differing, 0);

  // Focused again, the caret column shows and hides at each tick.
  a->SetText("5");
  a->SetSelBegin(1);
  a->SetSelEnd(1);
  a->SetFocus();
  auto caretColumnInk = [&] {
    TBitmap shot;
    a->PaintTo(shot);
    int black = 0;
    for (Integer x = 38; x < 114; ++x) black += shot.Canvas()->Pixels(x, 4) == clBlack ? 1 : 0;
    return black;
  };
  std::vector<int> phases;
  for (int tick = 0; tick < 4; ++tick) {
    phases.push_back(caretColumnInk());
    clock.Advance(500);
  }
  EXPECT_EQ(phases, (std::vector<int>{1, 0, 1, 0})) << "row 4 lies above the digits: only the caret is black there";
}

}  // namespace
