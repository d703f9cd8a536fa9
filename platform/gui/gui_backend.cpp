#include "platform/gui/gui_backend.h"

#include <utility>

#include "platform/gui/controls.h"

namespace detail {

namespace {
TGuiBackend*& BackendSlot() {
  static TGuiBackend* backend = nullptr;
  return backend;
}
}  // namespace

TGuiBackend& GuiBackend() {
  if (BackendSlot() == nullptr) throw EInvalidOperation("No window system is available");
  return *BackendSlot();
}

TGuiBackend* SetGuiBackend(TGuiBackend* Backend) { return std::exchange(BackendSlot(), Backend); }

}  // namespace detail
