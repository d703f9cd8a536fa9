#include "platform/gui/shell.h"

#include <utility>

#include "platform/gui/desktop_backend.h"

namespace {

detail::TDocumentOpener& OpenerSlot() {
  static detail::TDocumentOpener opener;
  return opener;
}

}  // namespace

bool OpenDocument(const std::string& FileName) {
  if (OpenerSlot()) return OpenerSlot()(FileName);
  detail::TDesktopBackend* desktop = detail::DesktopBackend();
  return desktop != nullptr && desktop->OpenDocument(FileName);
}

namespace detail {
TDocumentOpener SetDocumentOpener(TDocumentOpener Opener) { return std::exchange(OpenerSlot(), std::move(Opener)); }
}  // namespace detail
