#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/timer.h"
#include "suite/visual/KRD_ProgBar.h"
#include "tests/support/fake_timer_clock.h"
#include "tests/support/gui_fakes.h"

namespace {

using testsupport::TFakeTimerClock;

// The timer that drives the bar's stepping: the one owned component of that class.
TTimer& StepTimer(TProgBar& Bar) {
  for (int i = 0; i < Bar.ComponentCount(); ++i)
    if (auto* t = dynamic_cast<TTimer*>(Bar.Components(i))) return *t;
  throw std::logic_error("bar without a timer");
}

// While alive, the system refuses every timer.
struct TNoTimers {
  TNoTimers() { detail::SetTimersRefused(true); }
  ~TNoTimers() { detail::SetTimersRefused(false); }
};

TEST(ProgBarTimer, FirstStepAfterTheStartIntervalThenEveryRepeatInterval) {
  TProgBar b(nullptr);
  TFakeTimerClock clock(StepTimer(b));
  std::vector<double> steps;
  b.SetOnAutoInc([&](TObject* Sender) { steps.push_back(static_cast<TProgBar*>(Sender)->Value()); });
  b.SetAutoIncStep(5);
  clock.Advance(5000);
  EXPECT_TRUE(steps.empty());  // AutoInc is off

  b.SetAutoInc(true);
  clock.Advance(1499);
  EXPECT_TRUE(steps.empty());
  clock.Advance(1);
  EXPECT_EQ(steps, (std::vector<double>{15}));
  clock.Advance(699);
  EXPECT_EQ(steps.size(), 1u);
  clock.Advance(1);
  clock.Advance(1400);
  EXPECT_EQ(steps, (std::vector<double>{15, 20, 25, 30}));

  b.SetAutoInc(false);
  clock.Advance(5000);
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_EQ(b.Value(), 30);
}

TEST(ProgBarTimer, IntervalChangesRestartTheirPhase) {
  TProgBar b(nullptr);
  TFakeTimerClock clock(StepTimer(b));
  b.SetAutoInc(true);
  clock.Advance(1000);
  b.SetStartInterval(300);  // starts the start phase anew
  clock.Advance(299);
  EXPECT_EQ(b.Value(), 10);
  clock.Advance(1);
  EXPECT_EQ(b.Value(), 11);
  b.SetRepeatInterval(50);
  clock.Advance(100);
  EXPECT_EQ(b.Value(), 13);

  // Setting OnAutoInc goes straight to the repeat phase, also from the start phase.
  b.SetAutoInc(false);
  b.SetAutoInc(true);
  b.SetOnAutoInc([](TObject*) {});
  clock.Advance(50);
  EXPECT_EQ(b.Value(), 14);
}

TEST(ProgBarTimer, HandlerWrapsTheValueAtMax) {
  TProgBar b(nullptr);
  TFakeTimerClock clock(StepTimer(b));
  b.SetRange(0, 3);
  b.SetValue(0);
  std::vector<double> seen;
  b.SetOnAutoInc([&](TObject*) {
    if (b.Value() > b.Max()) b.SetValue(b.Min());
    seen.push_back(b.Value());
  });
  b.SetAutoInc(true);
  b.SetStartInterval(10);
  b.SetRepeatInterval(10);
  clock.Advance(60);
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 0, 1, 2}));
}

TEST(ProgBarTimer, RefusedTimerRaisesToTheWriterAndInsideATickReachesTheErrorHandler) {
  TProgBar b(nullptr);
  b.SetName("PBar1");
  {
    TNoTimers refused;
    try {
      b.SetAutoInc(true);
      FAIL() << "no error";
    } catch (const EKRDProgBar& e) {
      EXPECT_EQ(e.Message(), "Component \"PBar1\": no timer available");
    }
  }
  EXPECT_TRUE(b.AutoInc());
  EXPECT_FALSE(StepTimer(b).Active());

  b.SetStartInterval(20);  // the timer runs again
  EXPECT_TRUE(StepTimer(b).Active());
  testsupport::TFakeDialogs dialogs;
  {
    TNoTimers refused;
    StepTimer(b).Tick();  // the first tick switches to the repeat interval, which is refused
  }
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Text, "Component \"PBar1\": no timer available");
  EXPECT_EQ(b.Value(), 10);
}

TEST(ProgBarTimer, FailingHandlerReachesTheErrorHandlerAndSteppingGoesOn) {
  testsupport::TFakeDialogs dialogs;
  TProgBar b(nullptr);
  TFakeTimerClock clock(StepTimer(b));
  b.SetOnAutoInc([](TObject*) { throw Exception("step failed"); });
  b.SetAutoInc(true);
  clock.Advance(1500 + 700);
  EXPECT_EQ(b.Value(), 12);
  ASSERT_EQ(dialogs.Messages.size(), 2u);
  EXPECT_EQ(dialogs.Messages[1].Text, "step failed");
}

TEST(ProgBarTimer, StepsThroughTheMessageLoop) {
  TProgBar b(nullptr);
  b.SetStartInterval(10);
  b.SetRepeatInterval(10);
  b.SetAutoInc(true);
  Application()->RunLoopUntil([&] { return b.Value() >= 13; });
  b.SetAutoInc(false);
  EXPECT_GE(b.Value(), 13);
}

class TDesignedBar : public TProgBar {
public:
  TDesignedBar() : TProgBar(nullptr) { SetComponentState(ComponentState() | csDesigning); }
};

TEST(ProgBarTimer, NoTimerRunsInDesignMode) {
  TDesignedBar b;
  b.SetAutoInc(true);
  EXPECT_TRUE(b.AutoInc());
  EXPECT_FALSE(StepTimer(b).Active());
}

}  // namespace
