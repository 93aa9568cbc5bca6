// The start page's browser: what a page loads comes only from regular files
// inside its folder, pictures through the picture reader under its bounds;
// anything else is the missing picture, and nothing hangs or is fetched.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/web_browser.h"
#include "support/damaged_pictures.h"
#include "support/waits.h"

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray solidPng(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Opens the writing end of a FIFO when a load has not ended within the
// bound, so that a reader waiting on it goes on (and the test fails) instead
// of hanging the test run.
class FifoRescue {
 public:
  explicit FifoRescue(QString fifo) : fifo_(std::move(fifo)), thread_([this] { run(); }) {}
  ~FifoRescue() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }
  bool rescued() const { return rescued_; }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    if (ended_.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] { return done_; })) return;
    rescued_ = true;
    while (!done_) {  // a writer opens only while a reader waits
      const int fd = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      ended_.wait_for(lock, std::chrono::milliseconds(10), [&] { return done_; });
    }
  }
  QString fifo_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::atomic<bool> rescued_{false};
  std::thread thread_;
};

// A listening socket on the loopback: tells whether anything connected.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }
  bool connected() const {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return false;
    ::close(client);
    return true;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("album/pages") && QDir(dir.path()).mkpath("outside"));
  }
  QString album(const QString& name = QString()) const { return dir.filePath("album/" + name); }

  // Shows `html` as the page "pages/start.htm" of the album and lays it out.
  void show(const QString& html) {
    writeBytes(album("pages/start.htm"), html.toUtf8());
    browser.setResourceFolder(album());
    browser.resize(640, 480);
    browser.setSource(QUrl::fromLocalFile(album("pages/start.htm")));
    (void)browser.document()->size();  // laid out: every picture asked for
  }
  QPixmap picture(const QString& name) const {
    return browser.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
  }
  bool missing(const QString& name) const {
    return picture(name).cacheKey() == WebBrowser::missingPicture().cacheKey();
  }

  QTemporaryDir dir;
  WebBrowser browser;
};

TEST_F(WebBrowserTest, APageLoadsOnlyRegularFilesInsideItsFolder) {
  writeBytes(album("pages/good.png"), solidPng({40, 30}, Qt::red));
  writeBytes(dir.filePath("outside/secret.png"), solidPng({40, 30}, Qt::blue));
  ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.png"), album("pages/link.png")));
  ASSERT_EQ(mkfifo(QFile::encodeName(album("pages/fifo.png")).constData(), 0600), 0);
  ASSERT_EQ(mkfifo(QFile::encodeName(album("pages/fifo.css")).constData(), 0600), 0);
  QFile sparse(album("pages/sparse.png"));
  ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(WebBrowser::kFileLimit + 1));
  sparse.close();
  writeBytes(album("pages/style.css"), "p { color: #00ff00 }");
  Listener web;
  ASSERT_NE(web.port(), 0);
  const QString http = QString("http://127.0.0.1:%1/").arg(web.port());

  const QString data = "data:image/png;base64," + solidPng({4, 4}, Qt::red).toBase64();
  const FifoRescue rescue1(album("pages/fifo.png"));
  const FifoRescue rescue2(album("pages/fifo.css"));
  show("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"fifo.css\"><link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">"
       "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + http + "a.css\"></head><body><p>text</p>"
       "<img src=\"good.png\"><img src=\"../../outside/secret.png\"><img src=\"link.png\">"
       "<img src=\"" + dir.filePath("outside/secret.png") + "\"><img src=\"fifo.png\"><img src=\"sparse.png\">"
       "<img src=\"" + http + "b.png\"><img src=\"" + data + "\"></body></html>");
  EXPECT_FALSE(rescue1.rescued() || rescue2.rescued()) << "a FIFO held the page";
  EXPECT_FALSE(missing("good.png"));
  EXPECT_EQ(picture("good.png").size(), QSize(40, 30));
  for (const QString& name : QStringList{"../../outside/secret.png", "link.png", dir.filePath("outside/secret.png"),
                                        "fifo.png", "sparse.png", http + "b.png", data})
    EXPECT_TRUE(missing(name)) << name.toStdString();
  EXPECT_FALSE(web.connected());
  // The style sheet of the folder applies.
  QTextCursor text(browser.document());
  text.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(text.charFormat().foreground().color(), QColor(0, 255, 0));
}

// Pictures go through the picture reader: a damaged one is missing, a large
// one is decoded at most at the screen's size yet laid out at its own size,
// and past a total for the page further pictures are missing.
TEST_F(WebBrowserTest, PicturesAreDecodedWithinTheReadersBounds) {
  QString html = "<html><body>";
  for (const DamagedPicture& c : damagedPngPictures()) {
    writeBytes(album(c.name), c.bytes);
    html += QString("<img src=\"../%1\">").arg(c.name);
  }
  writeBytes(album("bomb.gif"), gifScreen(9985, 12800));
  writeBytes(album("long.png"), solidPng({3000, 2000}, Qt::blue));
  html += "<img src=\"../bomb.gif\"><img src=\"../long.png\">";
  // Pictures of 1000 x 1000 (4 MB decoded): the page takes 16 of them at most.
  const int many = int(WebBrowser::kPicturesLimit / (4 * 1000 * 1000)) + 2;
  for (int i = 0; i < many; ++i) {
    writeBytes(album(QString("p%1.png").arg(i)), solidPng({1000, 1000}, QColor(i, 0, 0)));
    html += QString("<img src=\"../p%1.png\">").arg(i);
  }
  show(html + "</body></html>");

  for (const DamagedPicture& c : damagedPngPictures()) EXPECT_TRUE(missing(QString("../") + c.name)) << c.name;
  EXPECT_TRUE(missing("../bomb.gif"));
  const QPixmap large = picture("../long.png");
  const int side = std::max({browser.screen()->size().width(), browser.screen()->size().height(), 1024});
  EXPECT_LE(qint64(large.width()) * large.height(), qint64(side) * side);
  EXPECT_EQ(large.deviceIndependentSize().toSize(), QSize(3000, 2000));
  int shown = 0;
  for (int i = 0; i < many; ++i) shown += missing(QString("../p%1.png").arg(i)) ? 0 : 1;
  EXPECT_EQ(shown, int((WebBrowser::kPicturesLimit - 4 * large.width() * large.height()) / (4 * 1000 * 1000)));
}

TEST_F(WebBrowserTest, APageOutsideItsFolderOrNoRegularFileShowsNothing) {
  writeBytes(dir.filePath("outside/page.htm"), "<p>outside</p>");
  browser.setResourceFolder(album());
  browser.setSource(QUrl::fromLocalFile(dir.filePath("outside/page.htm")));
  EXPECT_TRUE(browser.toPlainText().isEmpty());
  ASSERT_EQ(mkfifo(QFile::encodeName(album("page.htm")).constData(), 0600), 0);
  const FifoRescue rescue(album("page.htm"));
  browser.setSource(QUrl::fromLocalFile(album("page.htm")));
  EXPECT_FALSE(rescue.rescued());
  EXPECT_TRUE(browser.toPlainText().isEmpty());
}

}  // namespace
