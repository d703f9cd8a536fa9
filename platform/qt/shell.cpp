#include "platform/gui/shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <utility>

#include "platform/qt/qt_app.h"

namespace {

detail::TDocumentOpener& OpenerSlot() {
  static detail::TDocumentOpener opener;
  return opener;
}

}  // namespace

bool OpenDocument(const std::string& FileName) {
  if (OpenerSlot()) return OpenerSlot()(FileName);
  detail::EnsureGuiApplication();
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(FileName)));
}

namespace detail {
TDocumentOpener SetDocumentOpener(TDocumentOpener Opener) { return std::exchange(OpenerSlot(), std::move(Opener)); }
}  // namespace detail
