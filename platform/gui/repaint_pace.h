#pragma once
// The pace of a control's paced repaints (TControl::RepaintPaced), about one frame of the screen: a paint asked
// for while no interval runs is made at once and starts an interval of RepaintPaceInterval ms; every paint asked
// for within it comes together into one, made when the interval ends, which starts the next interval; an
// interval that ends with nothing asked for ends the pace. The interval is measured by a timer of the message
// loop, so a paint that waits is made when the loop next runs after the interval's end.

#include <functional>
#include <memory>

class TTimer;

namespace detail {

// Milliseconds: one frame of a 60 Hz screen.
constexpr unsigned RepaintPaceInterval = 16;

class TRepaintPace {
public:
  // Paint makes the paint that waited.
  explicit TRepaintPace(std::function<void()> Paint);
  ~TRepaintPace();
  TRepaintPace(const TRepaintPace&) = delete;
  TRepaintPace& operator=(const TRepaintPace&) = delete;

  // A paint asked for: True when it is to be made now (an interval then starts), False when it waits for the
  // interval's end. Without a timer from the system every paint is made now.
  bool Ask();
  // A paint is waiting.
  bool Pending() const noexcept { return FPending; }
  // The waiting paint was made some other way, or is no longer wanted; the interval runs on.
  void Drop() noexcept { FPending = false; }

  // The timer that measures the interval, for tests that let the milliseconds pass by hand.
  TTimer& Timer() noexcept { return *FTimer; }

private:
  void IntervalEnded();

  std::function<void()> FPaint;
  std::unique_ptr<TTimer> FTimer;
  bool FPending = false;
};

}  // namespace detail
