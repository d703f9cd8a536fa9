#include "platform/gui/desktop_backend.h"

namespace detail {

namespace {
TDesktopBackend* InstalledDesktopBackend = nullptr;
}

TDesktopBackend* DesktopBackend() noexcept { return InstalledDesktopBackend; }
void SetDesktopBackend(TDesktopBackend* Value) noexcept { InstalledDesktopBackend = Value; }

}  // namespace detail
