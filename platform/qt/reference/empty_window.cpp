// A floor of the module's start-up benchmark (bench/startup.cpp): the least a Qt Widgets program does to show a
// window. It shows an empty top-level window of the size given on its command line ("empty_window WIDTH HEIGHT")
// and notes the moment it has been painted (reference/ready_note.h).

#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "platform/qt/reference/ready_note.h"

namespace {

class TEmptyWindow : public QWidget {
public:
  bool Painted = false;

protected:
  void paintEvent(QPaintEvent*) override { Painted = true; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int width = argc > 2 ? std::atoi(argv[1]) : 640;
  const int height = argc > 2 ? std::atoi(argv[2]) : 480;
  TEmptyWindow window;
  window.resize(width, height);
  jdx_reference::NoteReadyOnceWaiting(window, &window.Painted);
  window.show();
  return app.exec();
}
