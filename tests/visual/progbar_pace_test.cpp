// The progress bar on screen: values between the ends show at the screen's pace, the ends at once, and what the
// window shows after a run is the picture that the bar always showed at its end.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/repaint_pace.h"
#include "platform/qt/testing/window_grab.h"
#include "suite/visual/KRD_ProgBar.h"
#include "tests/support/fake_timer_clock.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::DifferingBounds;
using testsupport::Empty;
using testsupport::TFakeTimerClock;

constexpr unsigned PaceFrame = detail::RepaintPaceInterval;

class TPaintCountingBar : public TProgBar {
public:
  using TProgBar::TProgBar;
  int Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    TProgBar::Paint();
  }
};

// 600 x 20, range 0..1000, no text: the track is 592 pixels long, the length of the main window's bar.
void ConfigurePacedBar(TProgBar& B) {
  B.SetBounds(4, 4, 600, 20);
  B.SetTextVisible(false);
  B.SetColorMin(0x00A000);
  B.SetRange(0, 1000);
}

// The picture of a bar that was given Value alone, painted straight into a bitmap.
std::unique_ptr<TBitmap> PacedBarPicture(double Value) {
  TProgBar fresh(nullptr);
  ConfigurePacedBar(fresh);
  fresh.SetValue(Value);
  auto out = std::make_unique<TBitmap>();
  fresh.PaintTo(*out);
  return out;
}

// What the bar's window copies to the screen: its off-screen bitmap as the last paint left it.
bool BarShows(const TProgBar& B, double Value) {
  const TBitmap* shown = B.OffscreenBitmap();
  return shown != nullptr && Empty(DifferingBounds(*shown, *PacedBarPicture(Value), B.ClientRect()));
}

// What the screen holds of the bar's window.
bool ScreenShowsBar(TProgBar& B, double Value) {
  TBitmap screen;
  detail::GrabWindow(B, screen);
  return Empty(DifferingBounds(screen, *PacedBarPicture(Value), B.ClientRect()));
}

// A bar on a shown window, at 0, painted.
struct TBarOnScreen {
  TForm form{nullptr};
  TPaintCountingBar* bar = new TPaintCountingBar(&form);

  TBarOnScreen() {
    form.SetBounds(0, 0, 620, 40);
    bar->SetParent(&form);
    ConfigurePacedBar(*bar);
    form.Show();
    bar->SetValue(0);
    Application()->ProcessMessages();  // the window's first paint is behind
  }
  ~TBarOnScreen() { form.Hide(); }
};

TEST(ProgBarPace, ValuesBetweenTheEndsShowOncePerFrameWithTheNewestAndTheEndsShowAtOnce) {
  TBarOnScreen s;
  TPaintCountingBar& b = *s.bar;
  EXPECT_TRUE(BarShows(b, 0));
  const int before = b.Paints;
  b.SetValue(100);
  EXPECT_TRUE(BarShows(b, 100)) << "the first of a run shows at once";
  ASSERT_NE(b.RepaintPace(), nullptr);
  TFakeTimerClock clock(b.RepaintPace()->Timer());
  struct Step {
    const char* what;
    std::function<void()> act;
    double shows;
    int paints;  // since the value 100 was shown
  };
  const Step steps[] = {
      {"within the frame: waits", [&] { b.SetValue(200); b.SetValue(300); }, 100, 0},
      {"end of the frame: the newest", [&] { clock.Advance(PaceFrame); }, 300, 1},
      {"next frame", [&] { b.SetValue(400); clock.Advance(PaceFrame - 1); }, 300, 1},
      {"the end of the range: at once", [&] { b.SetValue(1000); }, 1000, 2},
      {"nothing left for the frame's end", [&] { clock.Advance(2 * PaceFrame); }, 1000, 2},
      {"a new run: at once", [&] { b.SetValue(500); }, 500, 3},
      {"back to the start: at once", [&] { b.SetValue(700); b.SetValue(0); }, 0, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_TRUE(BarShows(b, step.shows));
    EXPECT_EQ(b.Paints - before - 1, step.paints);
  }
}

// A load's run of small steps, ten to the millisecond for a second: about one paint per frame instead of one
// per pixel, and at the end the same picture as a bar that painted every step (a bar without a window still does).
TEST(ProgBarPace, ALoadsRunEndsOnScreenWithThePictureOfEveryStepPainted) {
  TBarOnScreen s;
  TPaintCountingBar& b = *s.bar;
  TPaintCountingBar everyStep(nullptr);
  ConfigurePacedBar(everyStep);
  everyStep.SetValue(0);
  b.SetValue(2);  // a pixel: the first paint of the run
  ASSERT_NE(b.RepaintPace(), nullptr);
  TFakeTimerClock clock(b.RepaintPace()->Timer());
  const int before = b.Paints;
  constexpr int Milliseconds = 1000;
  for (int i = 21; i <= 10 * Milliseconds; ++i) {
    if (i % 10 == 0) clock.Advance(1);
    b.SetValue(i / 10.0);
    everyStep.SetValue(i / 10.0);
  }
  EXPECT_GE(everyStep.Paints, 592);
  EXPECT_LE(b.Paints - before, Milliseconds / static_cast<int>(PaceFrame) + 2);
  EXPECT_GE(b.Paints - before, Milliseconds / static_cast<int>(PaceFrame) - 1);
  ASSERT_NE(everyStep.OffscreenBitmap(), nullptr);
  EXPECT_TRUE(Empty(DifferingBounds(*b.OffscreenBitmap(), *everyStep.OffscreenBitmap(), b.ClientRect())));
  EXPECT_TRUE(BarShows(b, 1000));
  Application()->ProcessMessages();
  EXPECT_TRUE(ScreenShowsBar(b, 1000));
}

TEST(ProgBarPace, HiddenWhileAValueWaitsTheBarShowsItWhenShownAgain) {
  TBarOnScreen s;
  TPaintCountingBar& b = *s.bar;
  b.SetValue(100);
  b.SetValue(450);
  b.Hide();
  EXPECT_FALSE(b.RepaintPace()->Pending());
  b.Show();
  Application()->ProcessMessages();
  EXPECT_TRUE(ScreenShowsBar(b, 450));
}

// The frame's end comes from the message loop's own timer: a value that waits for it, with no paint of the
// window pending that would take it along, reaches the screen.
TEST(ProgBarPace, TheWaitingValueReachesTheScreenThroughTheMessageLoop) {
  TBarOnScreen s;
  TPaintCountingBar& b = *s.bar;
  double value = 100;
  b.SetValue(value);
  ASSERT_NE(b.RepaintPace(), nullptr);
  do {
    Application()->ProcessMessages();  // the window's paint of what showed at once is behind
    b.SetValue(value += 50);
  } while (!b.RepaintPace()->Pending());
  Application()->RunLoopUntil([&] { return !b.RepaintPace()->Pending(); });
  Application()->ProcessMessages();
  EXPECT_TRUE(ScreenShowsBar(b, value));
}

// A run that no message loop follows (a fill before a long save): Update puts what the bar holds on the screen
// at once, the value that waits for its frame as well as one that showed at once.
TEST(ProgBarPace, UpdatePutsTheNewestValueOnTheScreenWithoutTheMessageLoop) {
  TBarOnScreen s;
  TPaintCountingBar& b = *s.bar;
  b.SetValue(100);
  b.SetValue(450);
  ASSERT_TRUE(b.RepaintPace()->Pending());
  b.Update();
  EXPECT_FALSE(b.RepaintPace()->Pending());
  EXPECT_TRUE(ScreenShowsBar(b, 450));
  b.SetValue(1000);
  b.Update();
  EXPECT_TRUE(ScreenShowsBar(b, 1000));
}

}  // namespace
