#include "platform/gui/desktop_backend.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QTranslator>
#include <QUrl>

#include <memory>

#include "platform/gui/dialogs.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"

namespace detail {

namespace {

class TQtDesktopBackend : public TDesktopBackend {
public:
  void StartApplication(int& argc, char** argv) override { StartQtApplication(argc, argv); }

  char DecimalSeparator() override { return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.'; }

  void Beep() override {
    EnsureGuiApplication();
    QApplication::beep();
  }

  bool OpenDocument(const std::string& FileName) override {
    EnsureGuiApplication();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(FileName)));
  }

  bool UseDialogTranslation(const std::string& Code) override {
    EnsureGuiApplication();
    if (FTranslator) {
      QCoreApplication::removeTranslator(FTranslator);
      delete FTranslator;
      FTranslator = nullptr;
    }
    if (Code.empty()) return true;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(QString::fromStdString(Code)), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      return false;
    QCoreApplication::installTranslator(translator.get());
    FTranslator = translator.release();
    return true;
  }

  void PaintMessageIcon(TMessageIconKind Kind, TPixelBuffer& Pixels) override {
    EnsureGuiApplication();
    static constexpr QStyle::StandardPixmap Icons[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                       QStyle::SP_MessageBoxInformation,
                                                       QStyle::SP_MessageBoxQuestion};
    const QPixmap icon = QApplication::style()->standardIcon(Icons[Kind]).pixmap(Pixels.Width, Pixels.Height);
    QImage picture(Pixels.Bytes.data(), Pixels.Width, Pixels.Height, Pixels.BytesPerLine(), QImage::Format_RGB32);
    QPainter(&picture).drawPixmap(QRect(0, 0, Pixels.Width, Pixels.Height), icon);
  }

  TSystemFont MessageFont() override {
    EnsureGuiApplication();
    const QFont f = QApplication::font("QMessageBox");
    return {f.family().toStdString(), f.pixelSize() > 0 ? f.pixelSize() : 0, f.pointSizeF()};
  }

private:
  // Owned by the application object, which lives until the process ends.
  QTranslator* FTranslator = nullptr;
};

}  // namespace

TDesktopBackend* QtDesktop() {
  static TQtDesktopBackend backend;
  return &backend;
}

}  // namespace detail
