#pragma once
// Progress and abort protocol of long computations, process-wide and unsynchronised.
//
// A long computation counts one step with ProgressStep(): ProgressCounter grows by 1 and FeedbackHook, when set,
// is called with the new value. Abortable computations test AbortComputation once per step and return failure
// when it is True. The suite never resets the counter and never sets the flag: callers do.

using TFeedbackHookProc = void (*)(double Count);

extern double ProgressCounter;
extern TFeedbackHookProc FeedbackHook;
extern bool AbortComputation;

namespace detail {
inline void ProgressStep() {
  ProgressCounter = ProgressCounter + 1;
  if (FeedbackHook != nullptr) FeedbackHook(ProgressCounter);
}
}  // namespace detail
