#include "platform/gui/timer.h"

#include "platform/gui/application.h"
#include "platform/gui/gui_backend.h"

namespace detail {

namespace {
bool TimersRefused = false;
}

void SetTimersRefused(bool On) { TimersRefused = On; }

}  // namespace detail

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(detail::GuiBackend().NewTimer([this] { Tick(); })) {
  Update();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Update();
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  Update();
}

void TTimer::Update() {
  FTimer->Stop();
  if (FEnabled && FInterval > 0 && !detail::TimersRefused) FTimer->Start(FInterval);
}

bool TTimer::Active() const { return FTimer->Active(); }

void TTimer::Tick() {
  if (!OnTimer) return;
  detail::RunGuarded(this, [this] { OnTimer(this); });
}
