#include "platform/gui/repaint_pace.h"

#include <utility>

#include "platform/gui/timer.h"

namespace detail {

TRepaintPace::TRepaintPace(std::function<void()> Paint)
    : FPaint(std::move(Paint)), FTimer(std::make_unique<TTimer>(nullptr)) {
  FTimer->SetEnabled(false);
  FTimer->SetInterval(RepaintPaceInterval);
  FTimer->OnTimer = [this](TObject*) { IntervalEnded(); };
}

TRepaintPace::~TRepaintPace() = default;

bool TRepaintPace::Ask() {
  if (FTimer->Active()) {
    FPending = true;
    return false;
  }
  // Started anew: a timer that the system refused before is asked for again.
  FTimer->SetEnabled(false);
  FTimer->SetEnabled(true);
  return true;
}

void TRepaintPace::IntervalEnded() {
  if (!FPending) {
    FTimer->SetEnabled(false);
    return;
  }
  FPending = false;
  FPaint();
}

}  // namespace detail
