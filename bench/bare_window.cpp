// The baseline of the start benchmark: a bare Qt widget window of a given
// size, shown at once.
//   bench_bare_window <width> <height>
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int width = args.value(1).toInt(), height = args.value(2).toInt();
  QWidget window;
  window.resize(width > 0 ? width : 640, height > 0 ? height : 480);
  window.move(0, 0);
  window.show();
  return app.exec();
}
