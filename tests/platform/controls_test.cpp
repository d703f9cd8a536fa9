#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "tests/support/gui_fakes.h"
#include "tests/support/pixels.h"

namespace {

using detail::InjectKey;
using detail::InjectMouse;
using detail::TInjectedMouse;
using testsupport::PixelAt;

// A painted control that logs its events and paints a red square in its top-left corner.
class TLogControl : public TCustomControl {
public:
  explicit TLogControl(TComponent* AOwner) : TCustomControl(AOwner) {
    OnClick = [this](TObject*) { Log.push_back("click"); };
    OnDblClick = [this](TObject*) { Log.push_back("dblclick"); };
    OnMouseDown = [this](TObject*, TMouseButton, TShiftState s, Integer x, Integer y) {
      Log.push_back(std::string(s.Contains(ssDouble) ? "down2 " : "down ") + std::to_string(x) + "," + std::to_string(y));
    };
    OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) { Log.push_back("up"); };
    OnKeyDown = [this](TObject*, Word& k, TShiftState s) {
      Log.push_back("keydown " + std::to_string(k) + (s.Contains(ssCtrl) ? " ctrl" : ""));
    };
    OnKeyPress = [this](TObject*, char32_t& c) {
      Log.push_back("keypress " + std::string(1, static_cast<char>(c)));
    };
  }
  std::vector<std::string> Log;
  int Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(ClientRect());
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, 4, 4));
  }
};

TEST(Control, PaintsIntoABitmapWithoutAWindow) {
  TLogControl c(nullptr);
  c.SetBounds(5, 5, 20, 10);
  TBitmap out;
  c.PaintTo(out);
  EXPECT_FALSE(c.HandleAllocated());
  EXPECT_EQ(out.Width(), 20);
  EXPECT_EQ(out.Height(), 10);
  EXPECT_EQ(PixelAt(out, 3, 3), clRed);
  EXPECT_EQ(PixelAt(out, 4, 4), clWhite);
}

TEST(Control, DoubleClickArrivesInTheClassLibrarysOrder) {
  TForm form(nullptr);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  c->SetBounds(0, 0, 50, 50);
  InjectMouse(*c, TInjectedMouse::Press, mbLeft, 3, 4);
  InjectMouse(*c, TInjectedMouse::Release, mbLeft, 3, 4);
  InjectMouse(*c, TInjectedMouse::DoubleClick, mbLeft, 3, 4);
  InjectMouse(*c, TInjectedMouse::Release, mbLeft, 3, 4);
  const std::vector<std::string> expected = {"down 3,4", "click", "up", "dblclick", "down2 3,4", "up"};
  EXPECT_EQ(c->Log, expected);
}

TEST(Control, ReleaseOutsideTheControlGivesNoClick) {
  TForm form(nullptr);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  c->SetBounds(0, 0, 10, 10);
  InjectMouse(*c, TInjectedMouse::Press, mbLeft, 3, 3);
  InjectMouse(*c, TInjectedMouse::Release, mbLeft, 30, 3);
  const std::vector<std::string> expected = {"down 3,3", "up"};
  EXPECT_EQ(c->Log, expected);
}

TEST(Control, KeysArriveAsVirtualKeyCodesWithShiftStateAndCharacters) {
  TForm form(nullptr);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  InjectKey(*c, 'A', {}, "a");
  InjectKey(*c, VK_LEFT, {ssCtrl});
  InjectKey(*c, VK_F1);
  const std::vector<std::string> expected = {"keydown 65", "keypress a", "keydown 37 ctrl", "keydown 112"};
  EXPECT_EQ(c->Log, expected);
}

TEST(Control, KeypadKeysArriveWithTheKeypadsOwnCodes) {
  TForm form(nullptr);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  InjectKey(*c, VK_NUMPAD0 + 7);
  InjectKey(*c, VK_DECIMAL);
  InjectKey(*c, VK_ADD);
  InjectKey(*c, '7');
  InjectKey(*c, VK_OEM_PERIOD);
  const std::vector<std::string> expected = {"keydown 103", "keydown 110", "keydown 107", "keydown 55",
                                             "keydown 190"};
  EXPECT_EQ(c->Log, expected);
}

TEST(Control, KeyConsumedInKeyDownGivesNoKeyPress) {
  TForm form(nullptr);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  c->OnKeyDown = [](TObject*, Word& k, TShiftState) { k = 0; };
  InjectKey(*c, 'B', {}, "b");
  EXPECT_TRUE(c->Log.empty());
}

TEST(Control, FormShortCutSeesKeysBeforeTheFocusedControl) {
  TForm form(nullptr);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  std::vector<Word> seen;
  form.OnShortCut = [&](Word Key, TShiftState, bool& Handled) {
    seen.push_back(Key);
    Handled = Key == VK_ESCAPE;
  };
  InjectKey(*c, VK_ESCAPE);
  InjectKey(*c, 'X', {}, "x");
  EXPECT_EQ(seen, (std::vector<Word>{VK_ESCAPE, 'X'}));
  EXPECT_EQ(c->Log, (std::vector<std::string>{"keydown 88", "keypress x"}));
}

TEST(Control, ExceptionInAHandlerReachesTheErrorHandlerAndTheProgramGoesOn) {
  testsupport::TFakeDialogs dialogs;
  TForm form(nullptr);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  c->SetBounds(0, 0, 10, 10);
  c->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
  detail::InjectClick(*c, 1, 1);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Text, "'x' is not a valid integer value");
  EXPECT_EQ(dialogs.Messages[0].Flags, MB_OK | MB_ICONERROR);
  InjectMouse(*c, TInjectedMouse::Move, mbLeft, 2, 2);
  InjectMouse(*c, TInjectedMouse::Press, mbRight, 2, 2);
  EXPECT_EQ(c->Log.back(), "down 2,2") << "the next event is handled as usual";

  std::vector<std::string> caught;
  Application()->OnException = [&](TObject* Sender, const Exception& E) {
    caught.push_back((Sender == c ? "control: " : "other: ") + E.Message());
  };
  detail::InjectClick(*c, 1, 1);
  Application()->OnException = nullptr;
  EXPECT_EQ(caught, (std::vector<std::string>{"control: 'x' is not a valid integer value"}));
  EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST(Control, WindowShowsThePictureOfPaint) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 100, 80);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  c->SetBounds(10, 10, 30, 20);
  form.Show();
  Application()->ProcessMessages();
  EXPECT_TRUE(c->HandleAllocated());
  EXPECT_GE(c->Paints, 1);
  const int before = c->Paints;
  c->Invalidate();
  c->Invalidate();
  Application()->ProcessMessages();
  EXPECT_EQ(c->Paints, before + 1) << "invalidations are gathered into one paint";
  form.Hide();
}

// A control in a window paints when the window shows it, not before, and once for each repaint on screen: the
// window then copies the picture without asking for it again.
TEST(Control, PaintsWhenShownAndOncePerRepaint) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 100, 80);
  auto* c = new TLogControl(&form);
  c->SetParent(&form);
  c->SetBounds(10, 10, 30, 20);
  c->Repaint();
  c->Repaint();
  EXPECT_EQ(c->Paints, 0);
  EXPECT_EQ(c->OffscreenBitmap(), nullptr);
  form.Show();
  Application()->ProcessMessages();
  EXPECT_EQ(c->Paints, 1);
  c->Repaint();
  EXPECT_EQ(c->Paints, 2);
  Application()->ProcessMessages();
  EXPECT_EQ(c->Paints, 2);
  c->Hide();
  c->Repaint();
  Application()->ProcessMessages();
  EXPECT_EQ(c->Paints, 2);
  c->Show();
  Application()->ProcessMessages();
  EXPECT_EQ(c->Paints, 3);
  form.Hide();
}

TEST(Control, AlignAndRightAnchorFollowTheParentsSize) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* top = new TLogControl(&form);
  top->SetParent(&form);
  top->SetHeight(30);
  top->SetAlign(alTop);
  auto* client = new TLogControl(&form);
  client->SetParent(&form);
  client->SetAlign(alClient);
  auto* right = new TLogControl(&form);
  right->SetParent(&form);
  right->SetBounds(150, 5, 40, 20);
  right->SetAnchors({akTop, akRight});
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 30));
  EXPECT_EQ(client->BoundsRect(), Rect(0, 30, 200, 100));
  form.SetWidth(300);
  form.SetHeight(150);
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 30));
  EXPECT_EQ(client->BoundsRect(), Rect(0, 30, 300, 150));
  EXPECT_EQ(right->BoundsRect(), Rect(250, 5, 290, 25));
}

// A control whose SetBounds keeps a minimum size, as the charts do.
class TMinSizeControl : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  void SetBounds(Integer L, Integer T, Integer W, Integer H) override {
    TCustomControl::SetBounds(L, T, std::max(W, 50), std::max(H, 20));
  }
};

TEST(Control, OverriddenSetBoundsGovernsEveryChangeOfSize) {
  TMinSizeControl c(nullptr);
  c.SetWidth(10);
  c.SetHeight(100);
  EXPECT_EQ(c.Width(), 50);
  EXPECT_EQ(c.Height(), 100);
}

TEST(Control, FreeingAChildOrTheParentFirstIsSafe) {
  auto* form = new TForm(nullptr);
  auto* a = new TLogControl(form);
  a->SetParent(form);
  auto* b = new TLogControl(nullptr);
  b->SetParent(form);
  form->Show();
  delete a;
  EXPECT_EQ(form->ControlCount(), 1);
  delete form;
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_FALSE(b->HandleAllocated());
  delete b;
  Application()->ProcessMessages();
}

TEST(Timer, TicksThroughTheMessageLoopAndSurvivesAFailingHandler) {
  testsupport::TFakeDialogs dialogs;
  TTimer timer(nullptr);
  timer.SetInterval(5);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    if (ticks == 1) throw Exception("tick failed");
  };
  Application()->RunLoopUntil([&] { return ticks >= 3; });
  EXPECT_GE(ticks, 3);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Text, "tick failed");
  timer.SetEnabled(false);
  const int stopped = ticks;
  Application()->ProcessMessages();
  EXPECT_EQ(ticks, stopped);
}

// An idle loop sleeps: over a second in which only one timer fires, the stop condition is asked when the loop
// starts, before it waits and after that one event (a timer may wake it a moment early once), never on a clock
// of its own.
TEST(MessageLoop, IdleLoopWakesOnlyForEvents) {
  // What the start of the application left to do is done first.
  int idle = 0;
  Application()->RunLoopUntil([&] { return ++idle > 1; });
  TTimer timer(nullptr);
  timer.SetInterval(1000);
  bool fired = false;
  timer.OnTimer = [&](TObject*) { fired = true; };
  timer.SetEnabled(true);
  int asked = 0;
  Application()->RunLoopUntil([&] {
    ++asked;
    return fired;
  });
  timer.SetEnabled(false);
  EXPECT_TRUE(fired);
  EXPECT_LE(asked, 5);
}

}  // namespace
