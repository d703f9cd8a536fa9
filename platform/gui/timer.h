#pragma once
// A timer component: while Enabled and Interval (milliseconds) is above 0, OnTimer fires every Interval
// through the message loop. An exception in OnTimer goes to the application's error handler; the timer goes
// on.

#include <memory>

#include "platform/runtime/classes.h"

namespace detail {

// The event loop's timer behind a TTimer: once started it runs the tick handler it was made with every
// Milliseconds until stopped.
class TEventTimer {
public:
  virtual ~TEventTimer() = default;
  virtual void Start(unsigned Milliseconds) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
};

// While On, the system refuses every timer that is started, so that tests reach the code that copes with it.
void SetTimersRefused(bool On);
}  // namespace detail

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const noexcept { return FEnabled; }
  void SetEnabled(bool Value);
  unsigned Interval() const noexcept { return FInterval; }
  void SetInterval(unsigned Value);

  TNotifyEvent OnTimer;

  // The message loop runs the timer: it is Enabled with an Interval above 0 and the system gave a timer.
  bool Active() const;

  // One tick, as the message loop delivers it.
  void Tick();

private:
  void Update();

  bool FEnabled = true;
  unsigned FInterval = 1000;
  std::unique_ptr<detail::TEventTimer> FTimer;
};
