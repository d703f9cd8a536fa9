#include "platform/gui/dialogs.h"

#include <cstdio>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStyle>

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

}  // namespace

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
  QString selected;
  const QStringList filters = QtFilter(Dialog.Filter()).split(";;");
  if (Dialog.FilterIndex() >= 1 && Dialog.FilterIndex() <= filters.size()) selected = filters[Dialog.FilterIndex() - 1];
  const QString name = QFileDialog::getOpenFileName(nullptr, QString::fromStdString(Dialog.Title()),
                                                    QString::fromStdString(Dialog.InitialDir()),
                                                    QtFilter(Dialog.Filter()), &selected);
  if (name.isEmpty()) return false;
  Dialog.SetFileName(name.toStdString());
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
