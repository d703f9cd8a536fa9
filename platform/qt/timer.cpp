#include "platform/gui/timer.h"

#include <QTimer>

#include "platform/gui/application.h"
#include "platform/qt/qt_app.h"

namespace detail {
class TTimerImpl {
public:
  QTimer Timer;
};

namespace {
bool TimersRefused = false;
}

void SetTimersRefused(bool On) { TimersRefused = On; }
}  // namespace detail

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  detail::EnsureGuiApplication();
  FImpl = std::make_unique<detail::TTimerImpl>();
  QObject::connect(&FImpl->Timer, &QTimer::timeout, [this] { Tick(); });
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
  FImpl->Timer.stop();
  if (FEnabled && FInterval > 0 && !detail::TimersRefused) FImpl->Timer.start(static_cast<int>(FInterval));
}

bool TTimer::Active() const { return FImpl->Timer.isActive(); }

void TTimer::Tick() {
  if (!OnTimer) return;
  detail::RunGuarded(this, [this] { OnTimer(this); });
}
