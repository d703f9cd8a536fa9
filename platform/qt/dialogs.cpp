#include "platform/gui/dialogs.h"

#include <cstdio>

#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include "platform/graphics/bitmap.h"
#include "platform/gui/application.h"
#include "platform/qt/canvas_target.h"
#include "platform/qt/peer.h"
#include "platform/qt/qt_app.h"

namespace {
// "Text files|*.txt;*.asc|All|*.*" as the window system writes it: "Text files (*.txt *.asc);;All (*.*)".
QString QtFilter(const std::string& Filter) {
  const QStringList parts = QString::fromStdString(Filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return out.join(";;");
}

// The columns of the file dialog's detail view take the width of their widest entry each time a folder is listed,
// so that no name, size, type or date shows cut. A dialog of the window system's own has no such view.
void FitColumnsToContent(QFileDialog& Dialog) {
  auto* view = Dialog.findChild<QTreeView*>("treeView");
  auto* model = Dialog.findChild<QFileSystemModel*>();
  if (view == nullptr || model == nullptr) return;
  const auto fit = [view] {
    for (int c = 0; c < view->header()->count(); ++c)
      if (!view->isColumnHidden(c)) view->resizeColumnToContents(c);
  };
  // The entries' details arrive after the listing: the fit runs once more when they have been shown.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view, fit] {
    fit();
    QTimer::singleShot(0, view, fit);
  });
}

}  // namespace

namespace {
// Owned by the application object, which lives until the process ends.
QTranslator* InstalledTranslator = nullptr;
std::string InstalledLanguage = "en";
}  // namespace

bool SetSystemDialogLanguage(const std::string& Code) {
  detail::EnsureGuiApplication();
  if (InstalledTranslator) {
    QCoreApplication::removeTranslator(InstalledTranslator);
    delete InstalledTranslator;
    InstalledTranslator = nullptr;
  }
  InstalledLanguage = "en";
  if (Code.empty() || Code == "en") return true;
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!translator->load(QLocale(QString::fromStdString(Code)), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.get());
  InstalledTranslator = translator.release();
  InstalledLanguage = Code;
  return true;
}

std::string SystemDialogLanguage() { return InstalledLanguage; }

namespace detail {

Integer QtMessageBox(const std::string& Text, const std::string& Caption, Integer Flags) {
  detail::EnsureGuiApplication();
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(Caption));
  box.setText(QString::fromStdString(Text));
  switch (Flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Btn {
    QMessageBox::StandardButton Button;
    Integer Id;
  };
  std::vector<Btn> buttons;
  switch (Flags & 0x0F) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    // Nobody can see or answer the box: the text goes to standard error and the first button is taken.
    std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
    return buttons[0].Id;
  }
  QMessageBox::StandardButtons set;
  for (const Btn& b : buttons) set |= b.Button;
  box.setStandardButtons(set);
  const int pressed = box.exec();
  for (const Btn& b : buttons)
    if (b.Button == pressed) return b.Id;
  return buttons.size() == 1 ? buttons[0].Id : IDCANCEL;
}

bool QtExecuteOpenDialog(TOpenDialog& Dialog) {
  detail::EnsureGuiApplication();
  const QString filter = QtFilter(Dialog.Filter());
  QFileDialog dialog(nullptr, QString::fromStdString(Dialog.Title()), QString::fromStdString(Dialog.InitialDir()),
                     filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = filter.split(";;");
  if (Dialog.FilterIndex() >= 1 && Dialog.FilterIndex() <= filters.size())
    dialog.selectNameFilter(filters[Dialog.FilterIndex() - 1]);
  FitColumnsToContent(dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
  Dialog.SetFileName(chosen.first().toStdString());
  return true;
}

}  // namespace detail

void LoadMessageIcon(TMessageIconKind Kind, Integer Size, TBitmap& Target) {
  detail::EnsureGuiApplication();
  static constexpr QStyle::StandardPixmap Pixmaps[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                       QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
  Target.SetSize(Size, Size);
  Target.Canvas()->Brush()->SetColor(clBtnFace);
  Target.Canvas()->FillRect(Rect(0, 0, Size, Size));
  const QPixmap icon = QApplication::style()->standardIcon(Pixmaps[Kind]).pixmap(Size, Size);
  if (Target.Empty()) return;
  QImage picture = detail::ImageOf(Target).copy();
  QPainter(&picture).drawPixmap(QRect(0, 0, Size, Size), icon);
  detail::SetImage(Target, picture);
}

void GetMessageFont(TFont& Font) {
  detail::EnsureGuiApplication();
  const QFont f = QApplication::font("QMessageBox");
  Font.SetName(f.family().toStdString());
  const int px = f.pixelSize() > 0 ? f.pixelSize() : static_cast<int>(f.pointSizeF() * Font.PixelsPerInch() / 72 + 0.5);
  if (px > 0) Font.SetHeight(-px);
}
