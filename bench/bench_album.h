/*
 * Composes the project text in memory, stores it with its pictures in a folder, and opens such a
 * folder in the program's windows. The section helpers all append to one Writer, and projectText
 * calls them in file order with a running index that spreads the controls out. write puts the
 * result on disk as "sys.dat". prepareAlbum and openAlbum expect that file to be there already, so
 * a caller runs write first or uses openInDesignMode, which does both. The keep value given to
 * write is carried into the "[sys]" section, where "false" stands for design mode.
 */
#pragma once
// The album of the benchmarks: a project file with every section family
// populated (48 buttons, 51 titles, 59 pictures, 8 frames and every window
// section) and small real pictures, written into a folder.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include "app/forms.h"
#include "app/start_window.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "player/project_ini.h"
#include "project/project_loader.h"

namespace BenchAlbum {

// Only ever appends. A key belongs to whichever section was begun last, so section must come
// before its keys. Names and values go in as they are, without quoting.
struct Writer {
  QString text;
  void section(const QString& name) { text += "[" + name + "]\r\n"; }
  void key(const QString& k, const QString& v) { text += k + "=" + v + "\r\n"; }
  void key(const QString& k, int v) { key(k, QString::number(v)); }
};

// Begins no section of its own: the font keys land in the section the caller has open.
inline void fontKeys(Writer& w) {
  w.key("font.style.fsbold", 1);
  w.key("font.charset", 134);
  w.key("font.color", 255);
  w.key("font.height", -14);
  w.key("font.name", "宋体");
  w.key("font.size", 10);
}

// The index moves each button one pixel down and right, so no two share a position: i = 5 gives
// top 15 and left 25. The section stays open afterwards, and the caller may add keys to it.
inline void buttonSection(Writer& w, const QString& name, int i) {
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
  // One of the three pictures that write saves; the names here and there must stay the same.
  w.key("picture", "\\data\\glyph.bmp");
  fontKeys(w);
}

inline void titleSection(Writer& w, const QString& name, int i) {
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

// Without a picture of its own, an odd index takes the JPEG and an even one the BMP, so a run of
// sections loads both formats.
inline void pictureSection(Writer& w, const QString& name, int i, const QString& picture = QString()) {
  w.section(name);
  w.key("visible", "true");
  w.key("top", i);
  w.key("left", 2 * i);
  w.key("height", 48);
  w.key("width", 48);
  w.key("picture", !picture.isEmpty() ? picture : i % 2 ? "\\data\\pic.jpg" : "\\data\\pic.bmp");
  w.key("stretch", 1);
}

// Takes no index, so all the frames have the same size and style.
inline void shapeSection(Writer& w, const QString& name) {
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

inline QString projectText(const QString& keep = QStringLiteral("true")) {
  Writer w;
  w.section("sys");
  w.key("keep", keep);
  const char* tools[] = {"minimizeforbutton", "closeforbutton", "shell", "htm", "mail", "egis",
                         "wall", "soft", "next1", "next2", "aboutforbutton", "formbutton",
                         "sysforbutton", "seebutton", "pagebutton1", "pagebutton2", "pagebutton3",
                         "pagebutton4"};
  // Runs on through buttons, titles and pictures without a reset. The button sections use 0 to 54,
  // the titles 55 to 105 and the pictures 106 to 164, so the first title has top 60 and left 62,
  // and the last picture top 164 and left 328.
  int i = 0;
  for (int n = 1; n <= 10; ++n) buttonSection(w, QStringLiteral("sbutton%1").arg(n), i++);
  for (int n = 1; n <= 20; ++n) buttonSection(w, QStringLiteral("button%1").arg(n), i++);
  for (const char* t : tools) buttonSection(w, QString::fromLatin1(t), i++);
  for (const char* t : {"ok", "ok2", "soft2", "music", "wav", "lines", "ende"}) {
    buttonSection(w, QString::fromLatin1(t), i++);
    // Works because buttonSection leaves its section open; any other section begun in between
    // would receive this key instead.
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
    // The fifth character tells the three apart: it is '5' in "form5" but '1' in "form14" and
    // "form15", so only form5 gets "alnone".
    w.key("align", s[4] == '5' ? "alnone" : "auto1");
    w.key("width", 300);
    w.key("height", 200);
    // In these sections "picture" is a flag and the path is in "picline", unlike the control
    // sections, where "picture" holds the path itself.
    w.key("picture", "true");
    w.key("picline", "\\data\\pic.jpg");
    w.key("color", 255);
  }
  w.section("form1");
  w.key("timer1", 3000);
  return w.text;
}

// Writes the pictures and "\sys.dat" into the folder; false when the project
// file cannot be written.
inline bool write(const QString& folder, const QString& keep = QStringLiteral("true")) {
  // Creates the data folder before the pictures are saved, since saving an image does not create
  // folders.
  QDir(folder).mkpath("data");
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  picture.save(folder + "/data/pic.jpg", "JPG");
  picture.save(folder + "/data/pic.bmp", "BMP");
  // scaled ignores the aspect ratio by default, so the 64 x 48 picture becomes exactly 16 x 16.
  picture.scaled(16, 16).save(folder + "/data/glyph.bmp", "BMP");
  QFile sys(folder + "/sys.dat");
  if (!sys.open(QIODevice::WriteOnly)) return false;
  // The captions and the font name are Chinese, so the text is encoded as GBK, not as UTF-8.
  sys.write(Gbk::encode(projectText(keep)));
  return true;
}

// The windows made and the album in `folder` opened, as a start from the
// program folder opens it, before its loader runs.
inline void prepareAlbum(const QString& folder) {
  // Set before CreateForms, so that the windows already find the album's folder in the environment
  // while they are made.
  qputenv("TESSALY_ALBUM", folder.toUtf8());
  // Has to come before the lines that fill Form1, which use the window directly.
  CreateForms();
  Form1->Edit1->setText(folder);
  Form1->Edit2->setText("\\sys.dat");
  Form1->Edit4->setText(folder);
  OpenProjectIni(folder + "/sys.dat");
  ResetProjectLoaderHistory();
}

// The same, and the album loaded; its project file says how it plays.
inline void openAlbum(const QString& folder) {
  prepareAlbum(folder);
  // Kept apart from prepareAlbum so that a benchmark can do the preparation first and time the
  // loader alone.
  RunProjectLoader();
}

// The album in `folder` (its project file written for design), the windows
// made and the album loaded as the designer has it (per-user settings in `config`).
inline void openWrittenInDesignMode(const QString& folder, const QString& config) {
  // Set before openAlbum makes the windows, so that settings are looked up in `config` from the
  // start and not in the user's own folder.
  qputenv("XDG_CONFIG_HOME", config.toUtf8());
  openAlbum(folder);
}

// The benchmark album written in design mode into `folder` and opened as
// above; false when the project file cannot be written.
inline bool openInDesignMode(const QString& folder, const QString& config) {
  // A failed write returns before the environment is changed or a window made.
  if (!write(folder, QStringLiteral("false"))) return false;
  openWrittenInDesignMode(folder, config);
  return true;
}

}  // namespace BenchAlbum
