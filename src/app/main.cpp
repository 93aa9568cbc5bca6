// tessaly: album designer, album player and picture viewer.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  // Album windows are positioned, shaped and stacked: Wayland forbids that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setApplicationName("tessaly");
  QLabel window("tessaly");
  window.resize(320, 200);
  window.show();
  return app.exec();
}
