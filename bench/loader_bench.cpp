// One full loader run on a project file with every section family populated:
// 48 buttons, 51 titles, 59 pictures, 8 frames and every window section, with
// small real pictures. Prints the time of the first run, of later runs (a
// reload) and the number of key reads of a run.
//
// Then the same loader on an album of 1,000 photos whose 30 picture sections
// name their files in another letter case than the disk has, against the same
// album with the exact case (goal: at most 1.3 times as long).
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/forms.h"
#include "platform/gbk.h"
#include "project/project_loader.h"

namespace {

struct Writer {
  QString text;
  void section(const QString& name) { text += "[" + name + "]\r\n"; }
  void key(const QString& k, const QString& v) { text += k + "=" + v + "\r\n"; }
  void key(const QString& k, int v) { key(k, QString::number(v)); }
};

void fontKeys(Writer& w) {
  w.key("font.style.fsbold", 1);
  w.key("font.charset", 134);
  w.key("font.color", 255);
  w.key("font.height", -14);
  w.key("font.name", "宋体");
  w.key("font.size", 10);
}

void buttonSection(Writer& w, const QString& name, int i) {
  w.section(name);
  w.key("visible", "true");
  w.key("caption", QStringLiteral("按钮%1").arg(i));
  w.key("top", 10 + i);
  w.key("left", 20 + i);
  w.key("height", 30);
  w.key("width", 90);
  w.key("flat", 1);
  w.key("ltems", 1);
  w.key("cursor", -21);
  w.key("picture", "\\data\\glyph.bmp");
  fontKeys(w);
}

void titleSection(Writer& w, const QString& name, int i) {
  w.section(name);
  w.key("visible", "true");
  w.key("caption", QStringLiteral("标题%1").arg(i));
  w.key("top", 5 + i);
  w.key("left", 7 + i);
  w.key("autosize", 0);
  w.key("transparent", 0);
  w.key("color", 15780518);
  fontKeys(w);
}

void pictureSection(Writer& w, const QString& name, int i, const QString& picture = QString()) {
  w.section(name);
  w.key("visible", "true");
  w.key("top", i);
  w.key("left", 2 * i);
  w.key("height", 48);
  w.key("width", 48);
  w.key("picture", !picture.isEmpty() ? picture : i % 2 ? "\\data\\pic.jpg" : "\\data\\pic.bmp");
  w.key("stretch", 1);
}

void shapeSection(Writer& w, const QString& name) {
  w.section(name);
  w.key("visible", "true");
  w.key("lcolor", 255);
  w.key("wcolor", 0);
  w.key("size", 2);
  w.key("shape", 2);
  w.key("mode", 1);
  w.key("style", 1);
  w.key("height", 40);
  w.key("width", 60);
}

QString projectText() {
  Writer w;
  w.section("sys");
  w.key("keep", "true");
  const char* tools[] = {"minimizeforbutton", "closeforbutton", "shell", "htm", "mail", "egis",
                         "wall", "soft", "next1", "next2", "aboutforbutton", "formbutton",
                         "sysforbutton", "seebutton", "pagebutton1", "pagebutton2", "pagebutton3",
                         "pagebutton4"};
  int i = 0;
  for (int n = 1; n <= 10; ++n) buttonSection(w, QStringLiteral("sbutton%1").arg(n), i++);
  for (int n = 1; n <= 20; ++n) buttonSection(w, QStringLiteral("button%1").arg(n), i++);
  for (const char* t : tools) buttonSection(w, QString::fromLatin1(t), i++);
  for (const char* t : {"ok", "ok2", "soft2", "music", "wav", "lines", "ende"}) {
    buttonSection(w, QString::fromLatin1(t), i++);
    w.key("caption2", "off");
  }
  const char* toolTitles[] = {"pagelabel1", "pagelabel2", "pagelabel3", "pagelabel4",
                              "pageforlabel", "minimizeforlabel", "closeforlabel",
                              "shellforlabel", "htmforlabel", "mailforlabel", "egisforlabel",
                              "wallforlabel", "softforlabel", "next1forlabel", "next2forlabel",
                              "sysforlabel", "aboutforlabel", "formlabel", "seelabel", "htmii",
                              "mailii"};
  for (int n = 1; n <= 10; ++n) titleSection(w, QStringLiteral("slabel%1").arg(n), i++);
  for (int n = 1; n <= 20; ++n) titleSection(w, QStringLiteral("label%1").arg(n), i++);
  for (const char* t : toolTitles) titleSection(w, QString::fromLatin1(t), i++);
  const char* toolPictures[] = {
      "pagepic1", "pagepic2", "pagepic3", "pagepic4", "pageforpic", "minimizeforpic",
      "closeforpic", "shellforpic", "htmforpic", "mailforpic", "egisforpic", "wallforpic",
      "softforpic", "next1forpic", "next2forpic", "aboutforpic", "sysforpic", "formpic",
      "seepic", "picforcaption", "captionpic", "allpic", "changeforpic", "rimforpic"};
  for (int n = 1; n <= 10; ++n) pictureSection(w, QStringLiteral("spicture%1").arg(n), i++);
  for (int n = 1; n <= 20; ++n) pictureSection(w, QStringLiteral("picture%1").arg(n), i++);
  for (int n = 1; n <= 5; ++n) pictureSection(w, QStringLiteral("pic%1").arg(n), i++);
  for (const char* t : toolPictures) pictureSection(w, QString::fromLatin1(t), i++);
  for (int n = 1; n <= 5; ++n) shapeSection(w, QStringLiteral("shape%1").arg(n));
  for (const char* t : {"form3shape", "form14shape", "form15shape"})
    shapeSection(w, QString::fromLatin1(t));

  w.section("picshell");
  w.key("visible", "true");
  w.key("width", 280);
  w.key("height", 280);
  w.key("picture", "\\data\\pic.jpg");
  w.section("memo");
  w.key("visible", "true");
  w.key("width", 300);
  w.key("height", 100);
  fontKeys(w);
  w.section("form25");
  w.key("down", 1);
  w.key("checkbox5", 240);
  w.key("checkbox9", 1);
  w.section("form20");
  w.key("right", 1);
  w.key("appear", 3);
  w.section("form22");
  w.key("width", 140);
  w.key("height", 150);
  w.section("form3");
  w.key("align", "auto");
  w.key("width", 640);
  w.key("height", 480);
  w.section("rimform");
  w.key("visible", "true");
  w.section("move");
  w.key("pic0", "\\data\\pic.bmp");
  for (const char* s : {"form5", "form14", "form15"}) {
    w.section(QString::fromLatin1(s));
    w.key("align", s[4] == '5' ? "alnone" : "auto1");
    w.key("width", 300);
    w.key("height", 200);
    w.key("picture", "true");
    w.key("picline", "\\data\\pic.jpg");
    w.key("color", 255);
  }
  w.section("form1");
  w.key("timer1", 3000);
  return w.text;
}

// 30 picture sections naming photos of a folder of 1,000.
QString photoProjectText(bool exactCase) {
  Writer w;
  w.section("sys");
  w.key("keep", "true");
  const auto photo = [&](int n) {
    const QString name = QStringLiteral("photo%1.jpg").arg(n * 33, 4, 10, QLatin1Char('0'));
    return exactCase ? "\\data\\photos\\" + name : "\\DATA\\Photos\\" + name.toUpper();
  };
  for (int n = 1; n <= 20; ++n) pictureSection(w, QStringLiteral("picture%1").arg(n), n, photo(n));
  for (int n = 1; n <= 10; ++n) pictureSection(w, QStringLiteral("spicture%1").arg(n), n, photo(20 + n));
  return w.text;
}

bool writeText(const QString& path, const QString& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write(Gbk::encode(text));
  return true;
}

double medianRun(int runs) {
  std::vector<double> times;
  QElapsedTimer t;
  for (int n = 0; n < runs; ++n) {
    t.restart();
    RunProjectLoader();
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The loader on the photo album, with the stored names in the exact case and
// in another case, in turns; returns false when the album cannot be written.
bool comparePhotoLookups() {
  QTemporaryDir album;
  qputenv("TESSALY_ALBUM", album.path().toUtf8());
  QDir(album.path()).mkpath("data/photos");
  QImage photo(32, 24, QImage::Format_RGB32);
  photo.fill(Qt::darkYellow);
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG");
  }
  for (int n = 0; n < 1000; ++n) {
    QFile f(album.path() + QStringLiteral("/data/photos/photo%1.jpg").arg(n, 4, 10, QLatin1Char('0')));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(jpeg);
  }
  const QString sys = album.path() + "/sys.dat";
  if (!writeText(sys, photoProjectText(true))) return false;
  CreateForms();
  ResetProjectLoaderHistory();
  RunProjectLoader();  // the process's own first-time costs

  double exact = 0, folded = 0;
  for (int round = 0; round < 3; ++round) {
    writeText(sys, photoProjectText(true));
    exact += medianRun(7);
    writeText(sys, photoProjectText(false));
    folded += medianRun(7);
  }
  std::printf("photo album, exact case:  %8.2f ms per loader run\n", exact / 3);
  std::printf("photo album, other case:  %8.2f ms per loader run  (%.2f x; goal at most 1.3 x)\n", folded / 3,
              folded / exact);
  DestroyForms();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir album, config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("TESSALY_ALBUM", album.path().toUtf8());
  QDir(album.path()).mkpath("data");
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  picture.save(album.path() + "/data/pic.jpg", "JPG");
  picture.save(album.path() + "/data/pic.bmp", "BMP");
  picture.scaled(16, 16).save(album.path() + "/data/glyph.bmp", "BMP");
  QFile sys(album.path() + "/sys.dat");
  if (!sys.open(QIODevice::WriteOnly)) return 1;
  sys.write(Gbk::encode(projectText()));
  sys.close();

  // The process's own start (font database, picture plugins, code pages) is
  // paid once by a first start of the windows; the measured start is a second
  // one on fresh windows.
  QElapsedTimer t;
  t.start();
  CreateForms();
  ResetProjectLoaderHistory();
  RunProjectLoader();
  const double cold = t.nsecsElapsed() / 1e6;
  DestroyForms();

  CreateForms();
  ResetProjectLoaderHistory();
  t.restart();
  const int reads = RunProjectLoader();
  const double first = t.nsecsElapsed() / 1e6;

  std::vector<double> runs;
  for (int n = 0; n < 20; ++n) {
    t.restart();
    RunProjectLoader();
    runs.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(runs.begin(), runs.end());
  std::printf("process start + windows + first run: %8.2f ms (once per process)\n", cold);
  std::printf("loader first run:        %8.2f ms\n", first);
  std::printf("loader reload (median):  %8.2f ms  (min %.2f, max %.2f, %zu runs)\n",
              runs[runs.size() / 2], runs.front(), runs.back(), runs.size());
  std::printf("key reads per run:       %8d\n", reads);
  std::printf("goal: a full run under 100 ms\n");
  DestroyForms();
  return comparePhotoLookups() ? 0 : 1;
}
