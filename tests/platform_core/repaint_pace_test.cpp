// The paced repaint of a control (TControl::RepaintPaced) against windows that keep nothing and a timer whose
// milliseconds the test lets pass by hand.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/controls.h"
#include "platform/gui/repaint_pace.h"
#include "tests/support/fake_timer_clock.h"
#include "tests/support/idle_timer.h"
#include "tests/support/quiet_window.h"
#include "tests/support/unserved_backend.h"

namespace {

using testsupport::TFakeTimerClock;

// Installed for its life: painted controls get windows that keep nothing, timers fire only when a test lets
// their time pass.
class TPaceWindows : public testsupport::TUnservedBackend {
public:
  TPaceWindows() : TUnservedBackend("not served by the pace's window system"), FPrevious(detail::SetGuiBackend(this)) {}
  ~TPaceWindows() override { detail::SetGuiBackend(FPrevious); }
  TPaceWindows(const TPaceWindows&) = delete;
  TPaceWindows& operator=(const TPaceWindows&) = delete;

  detail::TControlPeer* NewPaintPeer(TControl* Control, detail::TControlPeer*) override {
    return new testsupport::TQuietWindow<detail::TControlPeer>(Control);
  }
  std::unique_ptr<detail::TEventTimer> NewTimer(std::function<void()>) override {
    return std::make_unique<testsupport::TIdleTimer>();
  }

private:
  detail::TGuiBackend* FPrevious;
};

// A control whose picture is a number: each paint notes the number it showed.
class TNumberControl : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  void Display(int Value) {
    Number = Value;
    RepaintPaced();
  }
  int Number = 0;
  std::vector<int> Painted;

protected:
  void Paint() override {
    Canvas()->SetPixels(0, 0, static_cast<TColor>(Number));
    Painted.push_back(Number);
  }
};

// A control on screen inside a parent, and the clock of its pace, which its first paced paint made.
struct TPaceFixture {
  TPaceWindows windows;
  TCustomControl parent{nullptr};
  TNumberControl* control = new TNumberControl(&parent);
  std::unique_ptr<TFakeTimerClock> clock;

  TPaceFixture() {
    control->SetParent(&parent);
    control->SetBounds(0, 0, 20, 10);
    parent.HandleNeeded();
    control->Display(1);
    clock = std::make_unique<TFakeTimerClock>(control->RepaintPace()->Timer());
  }
  const std::vector<int>& Painted() const { return control->Painted; }
};

TEST(RepaintPace, ARunWithinAnIntervalPaintsOnceWithItsNewestStateWhenTheIntervalEnds) {
  TPaceFixture f;
  EXPECT_EQ(f.Painted(), (std::vector<int>{1})) << "the first paint of a run is made at once";
  for (int v = 2; v <= 5; ++v) f.control->Display(v);
  f.clock->Advance(detail::RepaintPaceInterval - 1);
  EXPECT_EQ(f.Painted(), (std::vector<int>{1}));
  f.clock->Advance(1);
  EXPECT_EQ(f.Painted(), (std::vector<int>{1, 5}));

  // The paint at the interval's end starts the next interval.
  f.control->Display(6);
  EXPECT_EQ(f.Painted(), (std::vector<int>{1, 5}));
  f.clock->Advance(detail::RepaintPaceInterval);
  EXPECT_EQ(f.Painted(), (std::vector<int>{1, 5, 6}));

  // An interval with nothing asked for ends the run: the next paint is made at once.
  f.clock->Advance(detail::RepaintPaceInterval);
  EXPECT_FALSE(f.control->RepaintPace()->Timer().Active());
  f.control->Display(7);
  EXPECT_EQ(f.Painted(), (std::vector<int>{1, 5, 6, 7}));
}

TEST(RepaintPace, APaintMadeMeanwhileShowsTheNewestStateAndTakesTheWaitingOneAlong) {
  struct Case {
    const char* what;
    void (*paint)(TNumberControl&);
  };
  const Case cases[] = {
      {"the window's own paint", [](TNumberControl& C) { C.PeerPaint(); }},
      {"a repaint", [](TNumberControl& C) { C.Repaint(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaceFixture f;
    f.control->Display(2);
    c.paint(*f.control);
    EXPECT_EQ(f.Painted(), (std::vector<int>{1, 2}));
    f.clock->Advance(detail::RepaintPaceInterval);
    EXPECT_EQ(f.Painted(), (std::vector<int>{1, 2}));
  }
}

// A window of its own paints at once when hidden; inside a parent the control needs its paint and makes it as it
// comes on screen again.
TEST(RepaintPace, HidingMakesTheWaitingPaintAtOnceSoThatShowingAgainShowsTheNewestState) {
  enum TWhat { ControlInParent, Parent, WindowOfItsOwn };
  struct Case {
    const char* what;
    TWhat hidden;
    std::vector<int> whenHidden;
  };
  const Case cases[] = {
      {"control hidden", ControlInParent, {1}},
      {"parent hidden", Parent, {1}},
      {"window of its own hidden", WindowOfItsOwn, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaceFixture f;
    TNumberControl own(nullptr);
    own.SetBounds(0, 0, 20, 10);
    own.HandleNeeded();
    own.Display(1);
    TFakeTimerClock ownClock(own.RepaintPace()->Timer());
    TNumberControl& control = c.hidden == WindowOfItsOwn ? own : *f.control;
    TControl& hidden = c.hidden == Parent ? static_cast<TControl&>(f.parent) : control;
    control.Display(2);
    hidden.Hide();
    EXPECT_EQ(control.Painted, c.whenHidden);
    if (c.hidden != Parent) {
      EXPECT_FALSE(control.RepaintPace()->Pending());
    }
    f.clock->Advance(detail::RepaintPaceInterval);
    ownClock.Advance(detail::RepaintPaceInterval);
    EXPECT_EQ(control.Painted, c.whenHidden) << "nothing more is painted off screen";
    hidden.Show();
    control.PeerPaint();  // the window's paint as it comes on screen
    EXPECT_EQ(control.Painted, (std::vector<int>{1, 2}));
  }
}

TEST(RepaintPace, OffScreenEveryPaintIsARepaint) {
  TPaceWindows windows;
  TNumberControl alone(nullptr);  // no parent and no window: paints into its bitmap at once
  alone.Display(1);
  alone.Display(2);
  EXPECT_EQ(alone.Painted, (std::vector<int>{1, 2}));
  EXPECT_EQ(alone.RepaintPace(), nullptr);

  TCustomControl parent(nullptr);
  auto* hidden = new TNumberControl(&parent);
  hidden->SetParent(&parent);
  hidden->Hide();
  parent.HandleNeeded();
  hidden->Display(3);
  EXPECT_TRUE(hidden->Painted.empty());
  EXPECT_EQ(hidden->RepaintPace(), nullptr);
  hidden->Show();
  hidden->PeerPaint();
  EXPECT_EQ(hidden->Painted, (std::vector<int>{3}));
}

TEST(RepaintPace, WithoutATimerFromTheSystemEveryPaintIsMadeAtOnce) {
  TPaceFixture f;
  f.clock->Advance(2 * detail::RepaintPaceInterval);  // the run ends
  detail::SetTimersRefused(true);
  f.control->Display(2);
  f.control->Display(3);
  detail::SetTimersRefused(false);
  EXPECT_EQ(f.Painted(), (std::vector<int>{1, 2, 3}));
}

}  // namespace
