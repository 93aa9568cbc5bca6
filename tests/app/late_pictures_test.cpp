// Every window and page that loads pictures ends as it does with its pictures
// at hand when each of them comes late (a slow disk: the event's deadline
// passes before any decode is done). Each case runs twice on the whole
// program, on a fresh copy of its album: once with a deadline long enough for
// every picture, once with none; when the late pictures have come, the two
// look the same: every window's place, size and visibility, every picture
// box's place, size, visibility and picture, every button's glyph, and the
// errors said.
#include <QApplication>
#include <QTest>
#include <functional>
#include <optional>

#include "album_files/event_deadline.h"
#include "album_files/picture_decodes.h"
#include "app_fixture.h"
#include "designer/pending_control.h"
#include "designer/project_reload.h"
#include "dialogs/about_box_window.h"
#include "links/link_file.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "support/held_reads.h"
#include "support/waits.h"

namespace late_pictures_test {

QString text(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
QString text(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// What the program shows, one line per window, box and button.
QStringList look() {
  QStringList lines;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName().isEmpty()) continue;
    const QString name = window->objectName();
    const auto* form = qobject_cast<const Form*>(window);
    const QRect place = form ? QRect(form->Left(), form->Top(), form->Width(), form->Height()) : window->geometry();
    lines << name + " " + text(place) + " client " + text(window->size()) + (window->isHidden() ? " hidden" : " shown");
    for (const Image* i : window->findChildren<Image*>())
      lines << name + "." + i->objectName() + " " + text(i->geometry()) + (i->isHidden() ? " hidden" : " shown") +
                   " picture " + text(i->pictureSize()) + " decoded " + text(i->picture().image.size());
    for (const SpeedButton* b : window->findChildren<SpeedButton*>())
      if (!b->glyph().isNull()) lines << name + "." + b->objectName() + " glyph " + text(b->glyph().size());
  }
  lines.sort();
  return lines;
}

struct Case {
  const char* name;
  std::function<void(AlbumFixture&)> album;
  std::function<void()> act;  // after the start sequence
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LatePictures : public ::testing::TestWithParam<Case> {
 protected:
  // The case on a fresh album and fresh windows, every wait for the disk
  // bounded by `bound`; what it shows once every late picture has come.
  QStringList run(std::chrono::milliseconds bound) {
    QTemporaryDir config;
    AlbumFixture album;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("TESSALY_ALBUM", album.root().toLocal8Bit());
    FakeServices services;
    AlbumFolder::setParameters({});
    AlbumPath::setAlbumFolder(QString());  // the start sets it
    TrayIcon::setTaskbarEntryHidden(false);
    PopupMenus::reset();
    GetParam().album(album);
    const bool late = bound.count() == 0;
    EventDeadline::setBound(bound);
    const int lateBefore = PictureDecodes::lateLoadsMade();
    {
      // Late, every one of them: no read ends before the case has run.
      std::optional<HeldReads> disk;
      if (late) disk.emplace(QStringList{"*"});
      ResetProjectLoaderHistory();
      CreateForms();
      // The start time and the design start screen's reveal tick on their
      // own: the two runs take different times, so their clocks are stopped
      // (the cases end the start themselves).
      for (int n = 1; n <= 12; ++n) Form1->timer(n)->setOnTimer(nullptr);
      Form1->firstActivation();
      GetParam().act();
    }
    if (late) {
      EXPECT_GT(PictureDecodes::lateLoadsMade(), lateBefore) << "no picture came late";
    }
    EventDeadline::setBound(std::chrono::minutes(1));
    EXPECT_TRUE(QTest::qWaitFor([] { return PictureDecodes::lateLoads() == 0; }, kWaitMs));
    QCoreApplication::processEvents();
    QStringList seen = look();
    for (const QString& e : services.messages->errors) seen << "error " + QString(e).replace(album.root(), "<album>");
    PictureDecodes::dropAhead();
    DestroyForms();
    MainSysIni.reset();
    LoaderIni.reset();
    ToolsIni.reset();
    CdAlbum = false;
    ViewerFile.clear();
    qunsetenv("TESSALY_ALBUM");
    AlbumPath::setAlbumFolder(QString());
    return seen;
  }
};

TEST_P(LatePictures, EndAsWithThePicturesReady) {
  const QStringList ready = run(std::chrono::minutes(1));
  const QStringList late = run(std::chrono::milliseconds(0));
  EXPECT_EQ(late.join('\n').toStdString(), ready.join('\n').toStdString());
}

const IniRows kPlay = {{"sys", "keep", "true"}};
const IniRows kDesign = {{"sys", "keep", "false"}};

IniRows with(IniRows rows, const IniRows& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// The start and its loader's run over the windows and sections that load
// pictures, then the main window shown.
void loaderAlbum(AlbumFixture& a) {
  a.writePicture("\\data\\p.jpg", {64, 48}, Qt::red);
  a.writePicture("\\data\\g.bmp", {16, 16}, Qt::green);
  a.writePicture("\\data\\end.bmp", {101, 51}, Qt::white);
  a.writePicture("\\data\\rim.bmp", {64, 32}, Qt::black);
  a.writePicture("\\data\\bg.jpg", {300, 200}, Qt::gray);
  a.writeProject(with(kPlay, {{"picture1", "visible", "true"},     {"picture1", "picture", "\\data\\p.jpg"},
                              {"picture1", "autosize", "1"},       {"picture2", "visible", "true"},
                              {"picture2", "picture", "\\data\\p.jpg"}, {"picture2", "width", "30"},
                              {"picture2", "height", "20"},        {"picture2", "stretch", "1"},
                              {"button1", "visible", "true"},      {"button1", "picture", "\\data\\g.bmp"},
                              {"picshell", "visible", "true"},     {"picshell", "picture", "\\data\\bg.jpg"},
                              {"form5", "align", "auto"},          {"form5", "picline", "\\data\\end.bmp"},
                              {"rimform", "visible", "true"},      {"move", "pic0", "\\data\\rim.bmp"},
                              {"form14", "align", "alnone"},       {"form14", "picline", "\\data\\bg.jpg"},
                              {"form15", "align", "auto1"},        {"form15", "width", "200"},
                              {"form15", "height", "150"},         {"form15", "picture", "true"},
                              {"form15", "picline", "\\data\\bg.jpg"}, {"form15", "proportional", "1"},
                              {"form3", "picture", "true"},        {"form3", "picline", "\\data\\bg.jpg"},
                              {"form2", "visible", "1"},           {"form2", "picture", "true"},
                              {"form2", "picline", "\\data\\bg.jpg"}}));
}

// A click on a main control: its page's sub pictures and glyphs, the page
// picture.
void pageAlbum(AlbumFixture& a) {
  a.writePicture("\\data\\a.jpg", {90, 60}, Qt::red);
  a.writePicture("\\data\\b.bmp", {12, 10}, Qt::blue);
  a.writePicture("\\data\\page.jpg", {200, 100}, Qt::gray);
  a.writeIni("\\data\\spicture1.ini", {{"picture1", "pic1", "\\data\\a.jpg"}, {"picture2", "pic1", "\\data\\b.bmp"}});
  a.writeIni("\\data\\sbutton1.ini", {{"button1", "pic1", "\\data\\b.bmp"}, {"button1", "font1", "一"}});
  a.writeProject(with(kPlay, {{"form10", "checkbox1", "1"}, {"pages", "page1", "\\data\\page.jpg"}}));
}

const Case kCases[] = {
    {"StartWindowTakesItsPictureSize",
     [](AlbumFixture& a) {
       a.writePicture("\\data\\s.bmp", {301, 201}, Qt::blue);
       a.writeProject(with(kPlay, {{"form1", "visible", "1"}, {"form1", "align", "auto"},
                                   {"form1", "picline", "\\data\\s.bmp"}}));
     },
     [] {}},
    {"StartWindowPicture",
     [](AlbumFixture& a) {
       a.writePicture("\\data\\s.jpg", {320, 200}, Qt::red);
       a.writeProject(with(kPlay, {{"form1", "visible", "1"}, {"form1", "align", "alnone"},
                                   {"form1", "width", "400"}, {"form1", "height", "300"},
                                   {"form1", "proportional", "1"}, {"form1", "picline", "\\data\\s.jpg"}}));
     },
     [] {}},
    {"LoaderWindowsAndSections", loaderAlbum, [] { Form1->Timer1Timer(); }},
    {"PageOfAClick", pageAlbum,
     [] {
       Form1->Timer1Timer();
       Form3->MainControlClick(LinkKind::Button, 1);
       Form3->MainControlClick(LinkKind::Picture, 1);
     }},
    {"DesignerRimWindowTool",
     [](AlbumFixture& a) {
       a.writePicture("\\DATA\\pic\\rimform.bmp", {60, 44}, Qt::red);
       a.writeProject(kDesign);
     },
     [] {
       Form1->Timer1Timer();
       Form6->FormActivate();
       Form6->SpeedButton34Click();
     }},
    {"RimWindowPlacedByAPress",
     [](AlbumFixture& a) {
       a.writePicture("\\DATA\\pic\\rim.bmp", {40, 30}, Qt::red);
       a.writeProject(with(kDesign, {{"move", "pic0", "\\DATA\\pic\\rim.bmp"}}));
     },
     [] {
       Form1->Timer1Timer();
       Form6->FormActivate();
       QCoreApplication::processEvents();  // the main window's editing is connected
       PendingControl::set("rimform");
       MouseOverlay::bringToFront();
       QTest::mouseClick(Form3->Image2, Qt::LeftButton, {}, QPoint(200, 150));
     }},
    {"ProjectReloadedInTheDesigner",
     [](AlbumFixture& a) {
       a.writePicture("\\DATA\\pic\\rim.bmp", {40, 30}, Qt::red);
       a.writePicture("\\data\\p.jpg", {64, 48}, Qt::red);
       a.writeProject(with(kDesign, {{"rimform", "visible", "true"}, {"move", "move0.top", "20"},
                                     {"move", "pic0", "\\DATA\\pic\\rim.bmp"}, {"picture1", "visible", "true"},
                                     {"picture1", "picture", "\\data\\p.jpg"}, {"picture1", "autosize", "1"}}));
     },
     [] {
       Form1->Timer1Timer();
       Form6->FormActivate();
       ProjectReload();
     }},
    {"AboutBox",
     [](AlbumFixture& a) {
       a.writePicture("\\DATA\\pic\\aboutbox.jpg", {200, 120}, Qt::red);
       a.writePicture("\\DATA\\pic\\aboutpic.jpg", {50, 40}, Qt::blue);
       a.writeProject(kDesign);
     },
     [] {
       Form1->Timer1Timer();
       Form12->DialogActivate();
     }},
};
INSTANTIATE_TEST_SUITE_P(Windows, LatePictures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace late_pictures_test
