#pragma once
// The toolkit's application object, made on first need, and the toolkit's backend of the controls.

namespace detail {
class TGuiBackend;

void EnsureGuiApplication();
TGuiBackend& QtGuiBackend();
}  // namespace detail
