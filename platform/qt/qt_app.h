#pragma once
// The toolkit's application object, made on first need.

namespace detail {
void EnsureGuiApplication();
}
