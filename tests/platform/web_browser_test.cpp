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
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/web_browser.h"
#include "support/album_fixture.h"
#include "support/damaged_pictures.h"
#include "support/fifo_rescue.h"
#include "support/real_input.h"
#include "support/waits.h"

namespace web_browser_test {

QByteArray solidPng(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A photo of noise, 2000 x 1500: a file of megabytes.
QByteArray noiseJpeg() {
  static const QByteArray bytes = [] {
    QImage image(2000, 1500, QImage::Format_RGB32);
    QRandomGenerator random(2000);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) line[x] = random.generate();
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
  }();
  return bytes;
}

// What this process has read from files so far (every thread).
qint64 bytesRead() {
  QFile io("/proc/self/io");
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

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

  // Shows `html` as the page `name` of the album and lays it out.
  void show(const QString& html, const QString& name = "pages/start.htm") {
    writeBytes(album(name), html.toUtf8());
    browser.setResourceFolder(album());
    browser.resize(640, 480);
    browser.setSource(QUrl::fromLocalFile(album(name)));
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

// A page a person never writes is refused before Qt reads it, whatever its
// name; the next page shows.
TEST_F(WebBrowserTest, APageNestedBeyondAnyWrittenPageIsRefused) {
  const QString table = "<table><tr><td>", tableEnd = "</td></tr></table>";
  const QString deepTables = "网页的表格太复杂，不能打开：", deep = "网页嵌套太深（超过 100 层），不能打开：";
  const struct {
    const char* name;
    QString html;
    QString message;
  } cases[] = {
      {"pages/tables3000.htm", table.repeated(3000) + "x" + tableEnd.repeated(3000), deepTables},
      {"pages/lists40000.htm", QString("<ul><li>").repeated(40000) + "x", deep},
      {"pages/tables20000.htm", table.repeated(20000) + "x" + tableEnd.repeated(20000), deepTables},
      {"pages/lists.md", QString("<ol><li>").repeated(200) + "x", deep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.html, c.name);
    EXPECT_EQ(browser.refusal(), c.message + QDir::toNativeSeparators(album(c.name)));
    EXPECT_TRUE(browser.toPlainText().isEmpty());
  }
  show("# <b>welcome</b>", "pages/welcome.md");  // HTML all the same
  EXPECT_TRUE(browser.refusal().isEmpty());
  EXPECT_EQ(browser.toPlainText(), "# welcome");
}

// A page naming one photo 400 times (a query makes each name another
// address) reads and decodes the file once, and shows it at every place.
TEST_F(WebBrowserTest, APictureNamedManyTimesIsReadAndDecodedOnce) {
  const QByteArray photo = noiseJpeg();
  writeBytes(album("pages/big.jpg"), photo);
  QString html = "<html><body>";
  for (int i = 1; i <= 400; ++i) html += QString("<img src=\"big.jpg?%1\">").arg(i);
  const qint64 before = bytesRead();
  show(html + "</body></html>");
  EXPECT_LT(bytesRead() - before, 2 * photo.size());
  const qint64 shown = picture("big.jpg?1").cacheKey();
  EXPECT_FALSE(missing("big.jpg?1"));
  for (int i = 2; i <= 400; ++i) ASSERT_EQ(picture(QString("big.jpg?%1").arg(i)).cacheKey(), shown) << i;
}

// The page's picture budget is checked from a picture's header: a photo that
// would not fit is missing without its file being read.
TEST_F(WebBrowserTest, APicturePastThePagesBudgetIsNotRead) {
  QString html = "<html><body>";
  const int fitting = int(WebBrowser::kPicturesLimit / (4 * 1000 * 1000));  // 1000 x 1000 each
  for (int i = 0; i < fitting; ++i) {
    writeBytes(album(QString("pages/p%1.png").arg(i)), solidPng({1000, 1000}, QColor(i, 0, 0)));
    html += QString("<img src=\"p%1.png\">").arg(i);
  }
  const QByteArray photo = noiseJpeg();  // decoded fitted to the screen: more than is left
  writeBytes(album("pages/big.jpg"), photo);
  const qint64 before = bytesRead();
  show(html + "<img src=\"big.jpg\"></body></html>");
  for (int i = 0; i < fitting; ++i) EXPECT_FALSE(missing(QString("p%1.png").arg(i))) << i;
  EXPECT_TRUE(missing("big.jpg"));
  EXPECT_LT(bytesRead() - before, photo.size() / 2);
}

// Each page a link leads to has the whole budget: after pages whose pictures
// took most of it, the next page's pictures all show.
TEST_F(WebBrowserTest, EachPageShownHasAPictureBudgetOfItsOwn) {
  const int pictures = int(WebBrowser::kPicturesLimit * 3 / 4 / (4 * 1000 * 1000));
  for (int i = 0; i < pictures; ++i) writeBytes(album(QString("pages/p%1.png").arg(i)), solidPng({1000, 1000}, QColor(i, 0, 0)));
  const auto pageWith = [&](int next) {
    QString html = QString("<html><body><p><a href=\"%1.htm\">next</a></p>").arg(next);
    for (int i = 0; i < pictures; ++i) html += QString("<img src=\"p%1.png\" width=20 height=20>").arg(i);
    return html + "</body></html>";
  };
  for (int page = 2; page <= 3; ++page) writeBytes(album(QString("pages/%1.htm").arg(page)), pageWith(page + 1).toUtf8());
  browser.resize(640, 480);
  RealInput::windowOf(&browser);  // on the screen, as a person sees it
  show(pageWith(2), "pages/1.htm");
  for (int page = 2; page <= 3; ++page) {
    SCOPED_TRACE(page);
    // A click on the link, as a person makes it.
    const QTextCursor found = browser.document()->find("next");
    ASSERT_FALSE(found.isNull());
    QTextCursor link(browser.document());
    link.setPosition(found.selectionStart() + 2);
    RealInput::click(browser.viewport(), Qt::LeftButton, browser.cursorRect(link).center());
    ASSERT_EQ(browser.source(), QUrl::fromLocalFile(album(QString("pages/%1.htm").arg(page))));
    (void)browser.document()->size();
    for (int i = 0; i < pictures; ++i) EXPECT_FALSE(missing(QString("p%1.png").arg(i))) << i;
  }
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

}  // namespace web_browser_test
