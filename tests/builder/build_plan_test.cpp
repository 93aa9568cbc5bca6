/*
 * Checks which files a build would copy, in what order and to which targets, without copying
 * anything. Each test writes a small album, hands its folder to the planner and compares the
 * resulting actions, left-out files and progress numbers. The order is part of the contract: media
 * named by the project come first, then the project file, then cursors, link files with their
 * media, and the texts of the data folder. The last test looks at the table of media steps itself,
 * which ties each step number to a section, a key and a condition.
 */
#include "builder/build_plan.h"

#include <gtest/gtest.h>

#include "qt_print.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "album_files/beneath_folder.h"
#include "album_files/ini_file.h"
#include "builder/media_steps.h"
#include "support/album_fixture.h"

namespace build_plan_test {

// An album for one case: the project rows, other INI files (interface files,
// link files) and plain files, all under the album folder.
struct PlanCase {
  const char* name;
  IniRows project;
  // Each entry is a stored path and the rows to write there, so one case can have several
  // interface or link files.
  std::vector<std::pair<QString, IniRows>> inis;
  QStringList files;     // stored paths of small files
  // Compared as a list, so order, repetition and spelling all count. The spelling is that of the
  // project or of the planner's own names, not that of the disk.
  QStringList expected;  // stored paths the plan copies, in order
};

// Keeps the stored paths of the copy steps in plan order, repeats included, and drops steps of
// other kinds such as WriteKeep and CopyPlayer.
QStringList copies(const BuildPlan& plan) {
  QStringList out;
  for (const BuildAction& a : plan.actions)
    if (a.kind == BuildAction::CopyFile) out << a.stored;
  return out;
}

BuildPlan planOf(const AlbumFixture& album, bool cdAlbum = false) {
  BuildInput in;
  in.albumFolder = album.root();
  // An empty media base marks a CD album, whose paths are used as written; a hard-disk album has
  // its own root here.
  in.mediaBase = cdAlbum ? QString() : album.root();
  // The data list is read from the disk at this moment, so the album must be complete before
  // planOf() is called.
  in.dataList = BuildPlanner::dataList(album.root(), false);
  in.albumName = "Seasons";
  return BuildPlanner::plan(in);
}

// In the expected lists this entry is the dividing line: media of the project and its interface
// files stand before it, cursors, link files and data texts after it.
const QString kSys = "\\sys.dat";

class PlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTable, CopiesWhatTheAlbumUses) {
  const PlanCase& c = GetParam();
  AlbumFixture album("album");
  album.writeProject(c.project);
  for (const auto& [stored, rows] : c.inis) album.writeIni(stored, rows);
  // The content is irrelevant to the plan. What matters is that the file exists, since a missing
  // one is not copied.
  for (const QString& f : c.files) album.writeFile(f, "x");
  EXPECT_EQ(copies(planOf(album)), c.expected);
}

// Interface files are followed only with this row in the project; the case
// InterfaceFilesNeedTheSkinSwitch leaves it out and gets the project file alone.
const IniRows kSkinSwitch{{"shell", "visible", "true"}};

// The first list is taken by value, so the shared kSkinSwitch stays as it is while its copy grows.
// The rows of b come after those of a.
IniRows plus(IniRows a, const IniRows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Files that exist but are missing from the expected list carry as much meaning as those in it. In
// ObjectFilesAndLists the counts cut the lists: time 2 ends the pages at page2, and how 2 ends the
// songs at song1, so pg3.jpg and s2.mp3 stay out. The same case expects m0.bmp twice, because the
// plan keeps repeats. ToolTripleInItsOrder has pagepic2 before pagepic1 and no wall picture. In
// the button link file, fontpic 2 admits pic1 and pic2 but not pic3.
INSTANTIATE_TEST_SUITE_P(
    Media, PlanTable,
    ::testing::Values(
        PlanCase{"EmptyProjectCopiesItself", {{"sys", "keep", "false"}}, {}, {}, {kSys}},
        PlanCase{"ShownPictureSound",
                 {{"picture7", "visible", "true"}, {"picture7", "sound", "\\snd\\s7.wav"}},
                 {},
                 {"\\snd\\s7.wav"},
                 {"\\snd\\s7.wav", kSys}},
        PlanCase{"VisibleIsCaseSensitiveAndFalseNamesNothing",
                 {{"button5", "visible", "True"},
                  {"button5", "picture", "\\b5.jpg"},
                  {"sbutton1", "visible", "true"},
                  {"sbutton1", "picture", "false"}},
                 {},
                 {"\\b5.jpg"},
                 {kSys}},
        PlanCase{"RimPictureCollectsOnlyItsPicture",
                 {{"rimforpic", "visible", "true"},
                  {"rimforpic", "picture", "\\r.jpg"},
                  {"rimforpic", "picture2", "\\r2.jpg"},
                  {"rimforpic", "sound", "\\r.wav"}},
                 {},
                 {"\\r.jpg", "\\r2.jpg", "\\r.wav"},
                 {"\\r.jpg", kSys}},
        PlanCase{"StartWindowVideoNotPictureAndAboutAlways",
                 {{"form1", "picture", "false"},
                  {"form1", "radio", "true"},
                  {"form1", "picline", "\\start.jpg"},
                  {"form1", "radioline", "\\start.avi"},
                  {"form1", "webline", "\\start.htm"},
                  {"form14", "visible", "0"},
                  {"form14", "picline", "\\about.jpg"}},
                 {},
                 {"\\start.jpg", "\\start.avi", "\\start.htm", "\\about.jpg"},
                 {"\\start.avi", "\\about.jpg", kSys}},
        PlanCase{"ShownWindowIsAnIniBoolean",
                 {{"form2", "visible", "1"},
                  {"form2", "picline", "\\deco.jpg"},
                  {"form5", "visible", "true"},
                  {"form5", "picline", "\\end.jpg"}},
                 {},
                 {"\\deco.jpg", "\\end.jpg"},
                 {"\\deco.jpg", kSys}},
        PlanCase{"HiddenDecorationPictureIsCopiedWhenPresent",
                 {{"pic2", "visible", "false"}, {"pic2", "picture", "\\deco2.jpg"}, {"pic3", "picture", "\\none.jpg"}},
                 {},
                 {"\\deco2.jpg"},
                 {"\\deco2.jpg", kSys}},
        PlanCase{"ToolTripleInItsOrder",
                 {{"closeforbutton", "visible", "true"},
                  {"closeforbutton", "picture", "\\c1.bmp"},
                  {"closeforpic", "visible", "true"},
                  {"closeforpic", "picture2", "\\c2.bmp"},
                  {"closeforlabel", "visible", "true"},
                  {"closeforlabel", "sound", "\\c.wav"},
                  {"pagepic1", "visible", "true"},
                  {"pagepic1", "picture", "\\p1.bmp"},
                  {"pagepic2", "visible", "true"},
                  {"pagepic2", "picture", "\\p2.bmp"},
                  {"wall", "visible", "true"},
                  {"wall", "picture", "\\wall.jpg"}},
                 {},
                 {"\\c1.bmp", "\\c2.bmp", "\\c.wav", "\\p1.bmp", "\\p2.bmp", "\\wall.jpg"},
                 {"\\c1.bmp", "\\c2.bmp", "\\c.wav", "\\p2.bmp", "\\p1.bmp", kSys}},
        PlanCase{"ObjectFilesAndLists",
                 {{"soft", "visible", "true"},
                  {"pageforpic", "visible", "true"},
                  {"pageforpic", "picture", "\\pg.jpg"},
                  {"pages", "time", "2"},
                  {"pages", "page1", "\\pg1.jpg"},
                  {"pages", "page2", "\\pg2.jpg"},
                  {"pages", "page3", "\\pg3.jpg"},
                  {"song", "how", "2"},
                  {"song", "song0", "\\s0.mp3"},
                  {"song", "song1", "\\s1.mp3"},
                  {"song", "song2", "\\s2.mp3"},
                  {"rimform", "visible", "true"},
                  {"move", "move", "1"},
                  {"move", "pic0", "\\m0.bmp"}},
                 {},
                 {"\\soft.dat", "\\pg.jpg", "\\pg1.jpg", "\\pg2.jpg", "\\pg3.jpg", "\\s0.mp3", "\\s1.mp3", "\\s2.mp3",
                  "\\m0.bmp"},
                 {"\\SOFT.dat", "\\pg.jpg", "\\pg1.jpg", "\\pg2.jpg", "\\s0.mp3", "\\s1.mp3", "\\m0.bmp", "\\m0.bmp",
                  kSys}},
        PlanCase{"PathOutOfTheAlbumNamesNothing",
                 {{"button2", "visible", "true"},
                  {"button2", "picture", "\\..\\outside.jpg"},
                  {"button3", "visible", "true"},
                  {"button3", "picture", "\\data\\..\\in.jpg"}},
                 {},
                 {"\\in.jpg"},
                 {"\\data\\..\\in.jpg", kSys}},
        PlanCase{"InterfaceFileCarriesItsOwnMedia",
                 plus(kSkinSwitch, {{"shell", "skins2", "\\skins\\night.dat"}, {"label4", "visible", "false"}}),
                 {{"\\skins\\night.dat", {{"label4", "visible", "true"}, {"label4", "sound", "\\snd\\l4.wav"}}}},
                 {"\\snd\\l4.wav"},
                 {"\\skins\\night.dat", "\\snd\\l4.wav", kSys}},
        PlanCase{"InterfaceFileListWalkKeepsItsCode",
                 plus(kSkinSwitch, {{"shell", "skins1", "\\a.dat"}, {"shell", "skins3", "\\c.dat"}}),
                 {{"\\a.dat", {{"song", "how", "1"}, {"song", "song0", "\\a.mp3"}, {"egis", "visible", "true"}}},
                  {"\\c.dat", {{"pic1", "picture", "\\c.jpg"}}}},
                 {"\\a.mp3", "\\EGIS.dat", "\\c.jpg"},
                 {"\\a.dat", "\\EGIS.dat", "\\a.mp3", "\\c.dat", "\\c.jpg", kSys}},
        PlanCase{"CdInterfaceFileCarriesItsMediaToo",
                 plus(kSkinSwitch, {{"shell", "skins1", "\\cd.dat"}, {"shell", "skins2", "\\b.dat"}}),
                 {{"\\cd.dat", {{"sys", "cdrom", "1"}, {"pic1", "picture", "\\cd.jpg"}}},
                  {"\\b.dat", {{"pic1", "picture", "\\b.jpg"}}}},
                 {"\\cd.jpg", "\\b.jpg"},
                 {"\\cd.dat", "\\cd.jpg", "\\b.dat", "\\b.jpg", kSys}},
        PlanCase{"InterfaceFilesNeedTheSkinSwitch",
                 {{"shell", "skins1", "\\a.dat"}},
                 {{"\\a.dat", {{"pic1", "picture", "\\a.jpg"}}}},
                 {"\\a.jpg"},
                 {kSys}},
        PlanCase{"ButtonLinkFilePicturesThenLinks",
                 {},
                 {{"\\DATA\\sbutton3.ini",
                   {{"button", "fontpic", "2"},
                    {"button", "line", "1"},
                    {"button1", "pic1", "\\img\\1a.jpg"},
                    {"button1", "pic2", "\\img\\1b.jpg"},
                    {"button1", "pic3", "\\img\\1c.jpg"},
                    {"button1", "line1", "\\docs\\1.txt"},
                    {"button20", "pic1", "\\img\\20.jpg"}}}},
                 {"\\img\\1a.jpg", "\\img\\1b.jpg", "\\img\\1c.jpg", "\\docs\\1.txt", "\\img\\20.jpg"},
                 {kSys, "\\DATA\\sbutton3.ini", "\\img\\1a.jpg", "\\img\\1b.jpg", "\\img\\20.jpg", "\\docs\\1.txt"}},
        PlanCase{"PictureAndLabelLinkFiles",
                 {},
                 {{"\\DATA\\spicture2.ini",
                   {{"picture", "fontpic", "1"},
                    {"picture", "line", "2"},
                    {"picture3", "pic1", "\\img\\p3.jpg"},
                    {"picture3", "line2", "\\docs\\p3.txt"}}},
                  {"\\DATA\\slabel4.ini",
                   {{"label", "fontpic", "3"},
                    {"label", "line", "1"},
                    {"label2", "pic1", "\\img\\x.jpg"},
                    {"label2", "line1", "\\docs\\l2.pdf"}}}},
                 {"\\img\\p3.jpg", "\\docs\\p3.txt", "\\img\\x.jpg", "\\docs\\l2.pdf"},
                 {kSys, "\\DATA\\spicture2.ini", "\\img\\p3.jpg", "\\docs\\p3.txt", "\\DATA\\slabel4.ini",
                  "\\docs\\l2.pdf"}},
        PlanCase{"CursorsAndDataTexts",
                 {},
                 {},
                 {"\\hand2.cur", "\\data\\begin.txt", "\\data\\B.TXT", "\\data\\extra.ini"},
                 {kSys, "\\hand2.cur", "\\data\\B.TXT", "\\data\\begin.txt"}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(BuildPlan, TargetsFollowTheAlbumsSpellingAndStayInside) {
  AlbumFixture album("album");
  album.writeProject({{"picture7", "visible", "true"},
                      {"picture7", "sound", "\\SND\\S7.wav"},
                      {"soft", "visible", "true"},
                      {"button2", "visible", "true"},
                      {"button2", "picture", "\\..\\outside.jpg"}});
  album.writeFile("\\snd\\s7.wav", "x");
  album.writeFile("\\soft.dat", "x");
  // The outside file really exists, so its absence from the plan is due to where it lies and not
  // to its being missing.
  QFile outside(album.parent() + "/outside.jpg");
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();
  const BuildPlan plan = planOf(album);
  // The stored paths keep the project's or the planner's spelling, here in capitals; the targets
  // checked next take the spelling found on the disk.
  ASSERT_EQ(copies(plan), QStringList({"\\SND\\S7.wav", "\\SOFT.dat", kSys}));
  EXPECT_EQ(plan.actions[0].target, "snd/s7.wav");
  EXPECT_EQ(plan.actions[1].target, "soft.dat");
  // One name for each first part of a target: snd/s7.wav contributes snd, and files directly in
  // the album contribute themselves.
  EXPECT_EQ(plan.topLevelNames(), QStringList({"snd", "soft.dat", "sys.dat"}));
}

TEST(BuildPlan, SymbolicLinkLeadingOutNamesNothing) {
  AlbumFixture album("album");
  album.writeProject({{"sbutton1", "visible", "true"}, {"sbutton1", "picture", "\\link.jpg"}});
  QFile outside(album.parent() + "/secret.jpg");
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();
  // The name lies inside the album and only the link's target is outside, so checking the stored
  // path alone would let it through.
  ASSERT_TRUE(QFile::link(album.parent() + "/secret.jpg", album.path("\\link.jpg")));
  EXPECT_EQ(copies(planOf(album)), QStringList({kSys}));
}

TEST(BuildPlan, OutputStepsInOrderWithProgressAndCodes) {
  AlbumFixture album("album");
  album.writeProject({{"song", "how", "1"}, {"song", "song0", "\\s.mp3"}});
  album.writeFile("\\s.mp3", "x");
  album.writeFile("\\hand1.cur", "x");
  // Picture 3 is the only one with a file, so the positions below show how many ticks the walk
  // spends on pictures 1 and 2 before it.
  album.writeIni("\\DATA\\spicture2.ini", {{"picture", "fontpic", "1"}, {"picture3", "pic1", "\\img\\p3.jpg"}});
  album.writeFile("\\img\\p3.jpg", "x");
  BuildInput in;
  in.albumFolder = album.root();
  in.mediaBase = album.root();
  in.albumName = "Seasons";
  // Adds the WriteAutorun step at the end; nothing else in this album asks for it.
  in.autorun = true;
  const BuildPlan plan = BuildPlanner::plan(in);
  std::vector<BuildAction::Kind> kinds;
  for (const BuildAction& a : plan.actions) kinds.push_back(a.kind);
  using K = BuildAction::Kind;
  // In order: the song, the project file, its keep value, the cursor, the link file, the picture
  // that file names, the player and the autorun file. WriteKeep has to follow the copy of sys.dat,
  // since it changes the copied file.
  ASSERT_EQ(kinds, std::vector<K>({K::CopyFile, K::CopyFile, K::WriteKeep, K::CopyFile, K::CopyFile, K::CopyFile,
                                   K::CopyPlayer, K::WriteAutorun}));
  // The song, by the list walk of the main run.
  EXPECT_EQ(plan.actions[0].stored, "\\s.mp3");
  EXPECT_EQ(plan.actions[0].label3, "3");
  EXPECT_EQ(plan.actions[0].label4, "0");
  EXPECT_EQ(plan.actions[0].position, 372);
  EXPECT_EQ(plan.actions[2].target, "sys.dat");
  // The built album gets keep=true, the value with which a project starts in Play mode.
  EXPECT_EQ(plan.actions[2].value, "true");
  EXPECT_EQ(plan.actions[3].stored, "\\hand1.cur");
  // The main run's position stops at 2692 (the jump to 2753 happens inside that
  // tick); then the item walk: the kind switch, two ticks for each of pictures
  // 1 and 2, then page 1 of picture 3.
  EXPECT_EQ(plan.actions[5].stored, "\\img\\p3.jpg");
  // The sum is 2698: 2692 from the main run, 1 for the kind switch, 4 for two pictures of two
  // ticks each, and 1 for the first page of picture 3.
  EXPECT_EQ(plan.actions[5].position, 2692 + 1 + 4 + 1);
  EXPECT_EQ(plan.actions[5].label3, "10");
  EXPECT_EQ(plan.actions[6].target, "Seasons.exe");
  EXPECT_EQ(plan.actions[7].target, "Autorun.inf");
  // The autorun file must start the program written by the CopyPlayer step, so this value equals
  // that step's target.
  EXPECT_EQ(plan.actions[7].value, "Seasons.exe");
  // 40 ticks of picture pages, the kind switch and the three ticks of an empty data list.
  EXPECT_EQ(plan.finalPosition, 2692 + 1 + 40 + 3);
}

// A CD album's built folder holds the media it uses, as a hard-disk album's
// does; its link files and texts come with the data list, with its ini files.
TEST(BuildPlan, CdAlbumCopiesItsMediaAndListsItsIniFiles) {
  AlbumFixture album("album");
  album.writeProject({{"sys", "cdrom", "1"},
                      {"sbutton1", "visible", "true"},
                      {"sbutton1", "picture", "\\b1.jpg"},
                      {"egis", "visible", "true"},
                      {"song", "how", "1"},
                      {"song", "song0", "\\s.mp3"}});
  // extra.ini is named by nothing in the project or its link files; it shows whether ini files are
  // copied because they are listed or because a step needs them.
  for (const char* f : {"\\b1.jpg", "\\EGIS.dat", "\\s.mp3", "\\data\\a.txt", "\\data\\extra.ini", "\\docs\\l.pdf"})
    album.writeFile(f, "x");
  // The link file names b1.jpg, which sbutton1 also shows, so the plan holds this picture twice.
  album.writeIni("\\data\\sbutton1.ini", {{"button", "fontpic", "1"},
                                          {"button", "line", "1"},
                                          {"button1", "pic1", "\\b1.jpg"},
                                          {"button1", "line1", "\\docs\\l.pdf"}});
  const BuildPlan cd = planOf(album, true);
  // The second b1.jpg comes from the link file's picture walk, then its document follows. The
  // three data files close the list, and the link file itself is among them rather than ahead of
  // its media.
  EXPECT_EQ(copies(cd), QStringList({"\\b1.jpg", "\\EGIS.dat", "\\s.mp3", kSys, "\\b1.jpg", "\\docs\\l.pdf",
                                     "\\data\\a.txt", "\\data\\extra.ini", "\\data\\sbutton1.ini"}));
  // However many files the data list holds, the folder is to be made by a single step.
  int folders = 0;
  for (const BuildAction& a : cd.actions)
    if (a.kind == BuildAction::MakeDataFolder) {
      ++folders;
      EXPECT_EQ(a.target, "data");
    }
  EXPECT_EQ(folders, 1);
  // planOf() passes a list read with false, but for a CD album the plan's own list ends up with
  // the ini files as well.
  EXPECT_EQ(cd.dataList, QStringList({"a.txt", "extra.ini", "sbutton1.ini"}));
  EXPECT_TRUE(cd.leftOut.empty());

  // The next build of the run, not a CD album: the ini files only where a step names them.
  album.writeProject({});
  // extra.ini is gone from this plan, while sbutton1.ini returns through its own step, now before
  // its media. The step spells the folder DATA although it is data on the disk.
  EXPECT_EQ(copies(planOf(album)),
            QStringList({kSys, "\\DATA\\sbutton1.ini", "\\b1.jpg", "\\docs\\l.pdf", "\\data\\a.txt"}));
}

// The stored paths of a CD album are found as the player finds them, and each
// copy goes where the same stored path finds it in the built folder.
TEST(BuildPlan, CdAlbumCopiesLandWhereTheirStoredPathsFindThem) {
  AlbumFixture album("album");
  album.writeFile("\\photos\\Lake.jpg", "lake");
  // Canonical, because the temporary folder may itself be reached through a link, and the stored
  // path has to be the real place of the file.
  QString full = QFileInfo(album.root()).canonicalFilePath() + "/photos/Lake.jpg";  // an earlier version's form
  const QString fullStored = QString(full).replace('/', '\\');
  // Four spellings to resolve: other letter case, a full path, a drive letter and a path that
  // climbs out of the album. The first three all mean the one picture on the disk.
  album.writeProject({{"sys", "cdrom", "1"},
                      {"picture1", "visible", "true"},
                      {"picture1", "picture", "\\PHOTOS\\lake.jpg"},
                      {"picture2", "visible", "true"},
                      {"picture2", "picture", fullStored},
                      {"picture3", "visible", "true"},
                      {"picture3", "picture", "E:\\photos\\lake.jpg"},
                      {"picture4", "visible", "true"},
                      {"picture4", "picture", "\\..\\outside.jpg"}});
  QFile outside(album.parent() + "/outside.jpg");
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();
  const BuildPlan plan = planOf(album, true);
  QStringList targets;
  for (const BuildAction& a : plan.actions)
    if (a.kind == BuildAction::CopyFile && a.stored != kSys) targets << a.target;
  // The full path keeps its folders below the output and loses just the leading slash:
  // /tmp/x/photos/Lake.jpg would go to tmp/x/photos/Lake.jpg. The drive letter E: is dropped, so
  // the third picture goes to the same target as the first.
  EXPECT_EQ(targets, QStringList({"photos/Lake.jpg", full.mid(1), "photos/Lake.jpg"}));
  ASSERT_EQ(plan.leftOut.size(), 1u);
  // The file is reported with its ".." already resolved, as a path beside the album folder.
  EXPECT_EQ(plan.leftOut[0].file, album.parent() + "/outside.jpg");
  EXPECT_EQ(plan.leftOut[0].reason, LeftOut::Outside);
}

// A data folder that is a symbolic link out of the album: it is left out,
// and so is what the album names in it, so the end can say so; nothing
// outside the album is listed to find out what it holds.
TEST(BuildPlan, DataFolderLeadingOutIsLeftOutAndNamed) {
  AlbumFixture album("album");
  AlbumFixture elsewhere("elsewhere");
  // The picture, the text and the link file all exist behind the link, so a plan that followed it
  // would find something to copy in each case.
  elsewhere.writeFile("\\album\\a.jpg", "a");
  elsewhere.writeFile("\\1b100001.txt", "text");
  elsewhere.writeIni("\\sbutton1.ini", {{"button", "fontpic", "1"}, {"button1", "pic1", "\\DATA\\album\\a.jpg"}});
  ASSERT_TRUE(QFile::link(elsewhere.root(), album.root() + "/DATA"));
  // Non-blocking, because the read at the end expects no events and would otherwise wait forever
  // for one.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // A watch covers one folder and not those below it, so album needs its own. Both are added after
  // the files are written, or the set-up itself would leave events.
  for (const QString& folder : {elsewhere.root(), elsewhere.root() + "/album"})
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS), 0);
  for (bool cd : {false, true}) {
    SCOPED_TRACE(cd ? "CD album" : "hard-disk album");
    album.writeProject({{"sys", "cdrom", cd ? "1" : "0"},
                        {"sbutton1", "visible", "true"},
                        {"sbutton1", "picture", "\\DATA\\album\\a.jpg"}});
    BuildInput in;
    in.albumFolder = album.root();
    in.mediaBase = cd ? QString() : album.root();
    in.dataList = BuildPlanner::dataList(album.root(), false);
    in.albumName = "Seasons";
    // The text behind the link must not be listed, although it would count as a data file in a
    // real DATA folder.
    EXPECT_TRUE(in.dataList.isEmpty());
    const BuildPlan plan = BuildPlanner::plan(in);
    EXPECT_EQ(copies(plan), QStringList{kSys});
    QStringList named;
    for (const LeftOut& l : plan.leftOut) {
      EXPECT_EQ(l.reason, LeftOut::LinkOut) << l.file.toStdString();
      named << l.file;
    }
    // The folder comes first, then the picture the project names in it. The text and the link file
    // are not mentioned, since knowing of them would mean having looked inside.
    EXPECT_EQ(named, QStringList({album.path("\\DATA"), album.path("\\DATA\\album\\a.jpg")}));
  }
  char events[4096];
  // With nothing to report the read returns -1; a positive result is the size of events, so some
  // watched folder or file was opened or read.
  EXPECT_LT(::read(watch, events, sizeof events), 1) << "the plan opened or listed a folder outside the album";
  ::close(watch);
}

// What the album names and the build cannot copy is named with why: a link
// loop, a FIFO, a missing file, a path out of the album, a link that leads
// out (every link, where files are opened by the walk), a folder. A file the
// build looks for by itself (the cursors, the link files, a decoration
// picture copied where present, the data folder's texts) is named only where
// something stands there; the designer's "false" for no picture names none.
class LeftOutTable : public ::testing::TestWithParam<BeneathFolder::Way> {
 protected:
  // The switch is shared by the whole process and must be set before the plan is made. TearDown
  // puts it back, so that later tests do not run with the walk by accident.
  void SetUp() override { BeneathFolder::forceWalk(GetParam() == BeneathFolder::Way::Walk); }
  void TearDown() override { BeneathFolder::forceWalk(false); }
};

TEST_P(LeftOutTable, NamesEachFileTheBuildLeavesOutWithWhy) {
  const bool walk = GetParam() == BeneathFolder::Way::Walk;
  AlbumFixture album("album");
  // Most rows bring one kind of trouble. Two pairs name one thing twice: WELCOME.jpg is
  // welcome.jpg in other letters, and pics is given with and without a closing backslash; each
  // pair must give a single entry. The "false" of button5 and the absent no-deco.jpg must give
  // none.
  album.writeProject({{"form1", "picture", "true"},
                      {"form1", "picline", "\\welcome.jpg"},
                      {"pagepic1", "visible", "true"},
                      {"pagepic1", "picture", "\\WELCOME.jpg"},
                      {"changeforpic", "visible", "true"},
                      {"changeforpic", "picture", "\\change.jpg"},
                      {"changeforpic", "time", "3"},
                      {"changeforpic", "page1", "\\change1.jpg"},
                      {"changeforpic", "page2", "\\change2.jpg"},
                      {"changeforpic", "page3", "\\change3.jpg"},
                      {"button1", "visible", "true"},
                      {"button1", "picture", "\\gone.jpg"},
                      {"button2", "visible", "true"},
                      {"button2", "picture", "\\..\\outside.jpg"},
                      {"button3", "visible", "true"},
                      {"button3", "picture", "\\link-out.jpg"},
                      {"button4", "visible", "true"},
                      {"button4", "picture", "\\absolute.jpg"},
                      {"button5", "visible", "true"},
                      {"button5", "picture", "false"},
                      {"button6", "visible", "true"},
                      {"button6", "picture", "\\pics"},
                      {"button7", "visible", "true"},
                      {"button7", "picture", "\\pics\\"},
                      {"pic1", "picture", "\\deco.jpg"},
                      {"pic2", "picture", "\\no-deco.jpg"},
                      {"shell", "visible", "true"},
                      {"shell", "skins1", "\\skins\\gone.dat"}});
  for (const char* f : {"\\change.jpg", "\\change1.jpg", "\\change2.jpg", "\\pics\\p.jpg", "\\DATA\\a.txt"})
    album.writeFile(f, "x");
  writeBytes(album.parent() + "/outside.jpg", "outside");
  // A link to its own name, which can never be resolved to a file.
  ASSERT_TRUE(QFile::link("welcome.jpg", album.path("\\welcome.jpg")));
  ASSERT_TRUE(QFile::link("../outside.jpg", album.path("\\link-out.jpg")));
  // The target lies inside the album, but the link is absolute, so it is expected as LinkOut in
  // both ways of opening.
  ASSERT_TRUE(QFile::link(album.path("\\change.jpg"), album.path("\\absolute.jpg")));
  ASSERT_TRUE(QFile::link("sbutton1.ini", album.path("\\DATA\\sbutton1.ini")));
  // Opening a FIFO for reading normally waits for a writer, and there is none here. A plan that
  // opened these four without care would hang the test.
  for (const char* fifo : {"\\change3.jpg", "\\deco.jpg", "\\hand1.cur", "\\DATA\\b.txt"})
    ASSERT_EQ(::mkfifo(QFile::encodeName(album.path(fifo)).constData(), 0600), 0) << fifo;

  const BuildPlan plan = planOf(album);
  // The two links to themselves are the only entries that differ by way. The walk refuses a link
  // without following it, so it reports LinkOut and never sees the loop.
  const LeftOut::Reason link = walk ? LeftOut::LinkOut : LeftOut::LinkLoop;
  // The order is that in which the build meets the files: the data folder's texts first, then the
  // steps of the project, then the interface files, the cursors and the link files.
  const std::vector<std::pair<QString, LeftOut::Reason>> expected{
      {album.path("\\DATA\\b.txt"), LeftOut::NotRegular},
      {album.path("\\gone.jpg"), LeftOut::Missing},
      {album.parent() + "/outside.jpg", LeftOut::Outside},
      {album.path("\\link-out.jpg"), LeftOut::LinkOut},
      {album.path("\\absolute.jpg"), LeftOut::LinkOut},
      {album.path("\\pics"), LeftOut::NotRegular},
      {album.path("\\deco.jpg"), LeftOut::NotRegular},
      {album.path("\\welcome.jpg"), link},
      {album.path("\\change3.jpg"), LeftOut::NotRegular},
      {album.path("\\skins\\gone.dat"), LeftOut::Missing},
      {album.path("\\hand1.cur"), LeftOut::NotRegular},
      {album.path("\\DATA\\sbutton1.ini"), link},
  };
  std::vector<std::pair<QString, LeftOut::Reason>> named;
  for (const LeftOut& l : plan.leftOut) named.emplace_back(l.file, l.reason);
  EXPECT_EQ(named, expected);
  // change3.jpg is a FIFO, but the two pages before it are still copied: one bad page does not end
  // the list.
  EXPECT_EQ(copies(plan), QStringList({"\\change.jpg", "\\change1.jpg", "\\change2.jpg", kSys, "\\data\\a.txt"}));
  EXPECT_EQ(plan.dataList, QStringList{"a.txt"});
  // The file outside was named by a path and by a link, and must come through the planning
  // unchanged.
  EXPECT_EQ(fileBytes(album.parent() + "/outside.jpg"), "outside");
}

INSTANTIATE_TEST_SUITE_P(Ways, LeftOutTable, ::testing::Values(BeneathFolder::Way::Kernel, BeneathFolder::Way::Walk),
                         [](const auto& info) { return info.param == BeneathFolder::Way::Kernel ? "Kernel" : "Walk"; });

TEST(BuildPlan, CountsAreClampedAndDataListSorted) {
  AlbumFixture album("album");
  album.writeProject({});
  album.writeIni("\\DATA\\sbutton2.ini", {{"button", "fontpic", "1"}, {"button", "line", "4"}});
  album.writeIni("\\DATA\\spicture5.ini", {{"picture", "fontpic", "1"}, {"picture", "line", "4"}});
  album.writeIni("\\DATA\\slabel1.ini", {{"label", "line", "2"}});
  // One count below zero and one far above the range. Used as it stands, the first would take away
  // from the progress maximum and the second would inflate it.
  album.writeIni("\\DATA\\slabel2.ini", {{"label", "line", "-5"}, {"label", "fontpic", "99999"}});
  for (const char* f : {"\\DATA\\b.txt", "\\DATA\\A.txt", "\\DATA\\c.TXT", "\\DATA\\d.txt", "\\DATA\\e.txt"})
    album.writeFile(f, "x");
  const QStringList list = BuildPlanner::dataList(album.root(), false);
  // The four ini files in the folder do not appear, and the ending counts in either case, so c.TXT
  // is a text like the others.
  EXPECT_EQ(list, QStringList({"A.txt", "b.txt", "c.TXT", "d.txt", "e.txt"}));
  // The sum is 203025. The 10000 is what remains of the 99999 above, and the 5 is the number of
  // texts in the list.
  EXPECT_EQ(BuildPlanner::progressMaximum(album.root(), int(list.size())), 2780 + 200 + 40 + 20 * 10000 + 5);
}

TEST(MediaSteps, TableRowsLandOnTheirStepNumbers) {
  struct Row { int step; const char* section; const char* key; MediaSteps::Guard guard; };
  using G = MediaSteps::Guard;
  // Samples from across the table with each kind of guard, whose effects show in the plan cases
  // above: ShownControl wants visible to be exactly "true", ShownWindow takes 1, FilePresent
  // copies a decoration picture even when hidden, and None always collects, as for form14.
  const Row rows[] = {
      {2, "sbutton1", "picture", G::ShownControl},  {21, "sbutton10", "sound", G::ShownControl},
      {30, "button5", "picture", G::ShownControl},  {65, "spicture1", "sound2", G::ShownControl},
      {181, "picture20", "sound2", G::ShownControl}, {212, "pic1", "picture", G::FilePresent},
      {218, "form1", "radioline", G::WindowSwitch}, {219, "form2", "picline", G::ShownWindow},
      {223, "form14", "picline", G::None},          {229, "closeforpic", "picture2", G::ShownControl},
      {246, "pagebutton2", "picture", G::ShownControl}, {266, "pagelabel1", "sound", G::ShownControl},
      {290, "rimforpic", "picture", G::ShownControl}, {348, "aboutforlabel", "sound", G::ShownControl},
      {362, "ok2", "sound", G::ShownControl},       {364, "mailii", "sound", G::ShownControl},
  };
  for (const Row& r : rows) {
    const auto s = MediaSteps::step(r.step);
    // Steps may be absent, so this must stop the test before the pointer is used.
    ASSERT_TRUE(s) << r.step;
    EXPECT_EQ(s->section, r.section) << r.step;
    EXPECT_EQ(s->key, r.key) << r.step;
    EXPECT_EQ(s->guard, r.guard) << r.step;
  }
  // The start window's video depends on the key radio in its own section, not on visible.
  EXPECT_EQ(MediaSteps::step(218)->guardKey, "radio");
  // Steps 2 and 364 are in the table, so 1 and 365 test the numbers just outside both ends.
  EXPECT_FALSE(MediaSteps::step(1));
  EXPECT_FALSE(MediaSteps::step(365));
  // No section and key is collected twice.
  QSet<QString> seen;
  for (int n = MediaSteps::kFirst; n <= MediaSteps::kLast; ++n) {
    const auto s = MediaSteps::step(n);
    // A gap between the first and the last step fails here, so the loop proves that the numbers
    // are continuous as well as distinct.
    ASSERT_TRUE(s) << n;
    // The slash keeps section and key apart, so that two different pairs cannot join into the same
    // text.
    EXPECT_FALSE(seen.contains(s->section + "/" + s->key)) << n;
    seen.insert(s->section + "/" + s->key);
  }
}

}  // namespace build_plan_test
