#pragma once
// Opening a document with the desktop's default viewer for its kind. The opener is a hook, so that tests record
// the call instead of starting a viewer.

#include <functional>
#include <string>

// Asks the desktop to show FileName; False when it refuses (no viewer, no desktop).
bool OpenDocument(const std::string& FileName);

namespace detail {
using TDocumentOpener = std::function<bool(const std::string& FileName)>;
// Installs Opener (an empty one restores the desktop's) and returns the previous one.
TDocumentOpener SetDocumentOpener(TDocumentOpener Opener);
}  // namespace detail
