// The baseline of the viewer's start in the start benchmark: a program that
// decodes a JPEG fitted to the screen (never enlarged) and shows it centred on
// a black window that covers the screen.
//   bench_bare_viewer <photo>
#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {
class View : public QWidget {
 public:
  explicit View(QImage image) : image_(std::move(image)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage((width() - image_.width()) / 2, (height() - image_.height()) / 2, image_);
  }

 private:
  QImage image_;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QImageReader reader(app.arguments().value(1));
  const QSize own = reader.size();
  if (own.width() > screen.width() || own.height() > screen.height())
    reader.setScaledSize(own.scaled(screen.size(), Qt::KeepAspectRatio));
  View view(reader.read());
  view.setGeometry(screen);
  view.show();
  return app.exec();
}
