#include "platform/gui/dialogs.h"

#include <cstdio>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include "platform/qt/modal_return.h"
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

namespace detail {

Integer QtMessageBox(const std::string& Text, const std::string& Caption, Integer Flags) {
  detail::EnsureGuiApplication();
  QMessageBox box(ModalOwner());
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
  const TModalReturn back;
  const int pressed = box.exec();
  for (const Btn& b : buttons)
    if (b.Button == pressed) return b.Id;
  return buttons.size() == 1 ? buttons[0].Id : IDCANCEL;
}

bool QtExecuteOpenDialog(TOpenDialog& Dialog) {
  detail::EnsureGuiApplication();
  const QString filter = QtFilter(Dialog.Filter());
  QFileDialog dialog(ModalOwner(Dialog.Owner()), QString::fromStdString(Dialog.Title()), QString::fromStdString(Dialog.InitialDir()),
                     filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = filter.split(";;");
  if (Dialog.FilterIndex() >= 1 && Dialog.FilterIndex() <= filters.size())
    dialog.selectNameFilter(filters[Dialog.FilterIndex() - 1]);
  FitColumnsToContent(dialog);
  {
    const TModalReturn back(Dialog.Owner());
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
  Dialog.SetFileName(chosen.first().toStdString());
  return true;
}

}  // namespace detail
