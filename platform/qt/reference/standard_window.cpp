// The fair floor of the module's start-up benchmark (bench/startup.cpp): a plain Qt Widgets program that shows a
// window of the size given on its command line ("standard_window WIDTH HEIGHT") holding the standard controls of
// the module's main window, of the same kinds and number, at their places and with their English texts: two
// panels, three flat buttons (one disabled, one with a drawn glyph), seven labels (two bold), a line edit, a
// memo and an empty list, in the main window's font. Any window with text pays the font set-up; this one pays it
// as the module's window does, without any of our code. It notes the moment it has been painted
// (reference/ready_note.h).

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>
#include <cstdlib>

#include "platform/qt/reference/ready_note.h"

namespace {

class TStandardWindow : public QWidget {
public:
  bool Painted = false;

protected:
  void paintEvent(QPaintEvent*) override { Painted = true; }
};

QFrame* Panel(QWidget* Parent, int X, int Y, int W, int H) {
  auto* panel = new QFrame(Parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(X, Y, W, H);
  return panel;
}

QToolButton* FlatButton(QWidget* Parent, const char* Text, const char* Hint, int X, int Y, int W, int H) {
  auto* button = new QToolButton(Parent);
  button->setAutoRaise(true);
  button->setText(QString::fromUtf8(Text));
  button->setToolTip(QString::fromUtf8(Hint));
  button->setGeometry(X, Y, W, H);
  return button;
}

QLabel* Label(QWidget* Parent, const char* Text, int X, int Y, int W, int H, bool Bold = false) {
  auto* label = new QLabel(QString::fromUtf8(Text), Parent);
  if (Bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->setGeometry(X, Y, W, H);
  return label;
}

// The help button's glyph: a white question mark in a blue disc.
QPixmap HelpGlyph(const QFont& Font) {
  QPixmap glyph(16, 16);
  glyph.fill(Qt::transparent);
  QPainter p(&glyph);
  p.setBrush(QColor(0x20, 0x60, 0xC0));
  p.setPen(QColor(0x20, 0x60, 0xC0));
  p.drawEllipse(0, 0, 15, 15);
  QFont bold = Font;
  bold.setPixelSize(12);
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  return glyph;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int width = argc > 2 ? std::atoi(argv[1]) : 618;
  const int height = argc > 2 ? std::atoi(argv[2]) : 531;
  TStandardWindow window;
  window.setWindowTitle(QStringLiteral("Import: Hyperion 3000 (JCAMP/DX)"));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  window.setFont(font);
  window.resize(width, height);

  constexpr int toolbarH = 37, valueLeft = 176;
  QFrame* toolbar = Panel(&window, 0, 0, width, toolbarH);
  FlatButton(toolbar, "Select JCAMP/DX File", "load data files (proprietary text format)", 4, 4, 200, 29);
  FlatButton(toolbar, "Import Data", "Import Data", width - 4 - 29 - 4 - 160, 4, 160, 29)->setEnabled(false);
  QToolButton* help = FlatButton(toolbar, "", "help", width - 4 - 29, 4, 29, 29);
  help->setIcon(QIcon(HelpGlyph(font)));

  QFrame* body = Panel(&window, 0, toolbarH, width, height - toolbarH);
  const int valueW = width - 8 - valueLeft;
  Label(body, "Data File:", 8, 10, 164, 16);
  Label(body, "-", valueLeft, 10, valueW, 16, true);
  Label(body, "Size of Data Matrix:", 8, 32, 164, 16);
  Label(body, "-", valueLeft, 32, valueW, 16, true);
  Label(body, "Name of Sample:", 8, 57, 164, 16);
  (new QLineEdit(body))->setGeometry(valueLeft, 54, valueW, 22);
  Label(body, "Description:", 8, 84, 164, 16);
  (new QPlainTextEdit(body))->setGeometry(8, 102, width - 16, 73);
  Label(body, "Layout of Image", 8, 184, 265, 16);
  (new QListWidget(body))->setGeometry(8, 202, 265, 265);

  jdx_reference::NoteReadyOnceWaiting(window, &window.Painted);
  window.show();
  return app.exec();
}
