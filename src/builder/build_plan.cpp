#include "builder/build_plan.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <limits>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "builder/album_sources.h"
#include "builder/media_steps.h"
#include "platform/error.h"

namespace {

// The seven timers of the copy engine, by number. Timer2 (the copy) is folded
// into the hand-off: a copy is recorded and the asking run resumes at once.
enum Run { Main = 1, Copy = 2, List = 3, Skin = 4, LinkItems = 5, LabelItems = 6, DataList = 7 };

// The interface files [shell] skins1..skins6: copy step, the jump when the skin
// switch is hidden, run step, resume code and the step the interface-file run
// returns to.
struct SkinSteps {
  int copy;
  int noSwitch;
  int run;
  const char* code;
  int back;
};
constexpr SkinSteps kSkins[6] = {
    {375, 740, 376, "4", 745},      {746, 1190, 747, "5", 1199},    {1200, 1570, 1201, "6", 1572},
    {1573, 1940, 1574, "7", 1945}, {1946, 2315, 1947, "8", 2318}, {2319, 2690, 2320, "9", 2691},
};

// The page walks of the link files: the picture pages and link pages of a button
// or picture link file (steps 2757, 2758) and the link pages of a label link
// file (step 2762): the count key, the item key prefix, the phase they set, the
// phase after which the item index starts again, the walk's run and its code.
struct PageWalk {
  const char* countKey;
  const char* prefix;
  int phase;
  int itemResetPhase;
  Run run;
  const char* code;
};
constexpr PageWalk kPicturePages{"fontpic", "pic", 1, -1, LinkItems, "10"};
constexpr PageWalk kLinkPages{"line", "line", 2, 1, LinkItems, "10"};
constexpr PageWalk kLabelPages{"line", "line", 2, 0, LabelItems, "11"};

const QString kSys = QStringLiteral("sys");
const QString kVisible = QStringLiteral("visible");

int clampCount(int n) { return std::clamp(n, 0, BuildPlanner::kCountLimit); }

bool isListCode(const QString& c) {
  return c == QLatin1String("1") || c == QLatin1String("2") || c == QLatin1String("3") || c == QLatin1String("13");
}
bool isSkinCode(const QString& c) {
  return c.size() == 1 && c[0] >= QLatin1Char('4') && c[0] <= QLatin1Char('9');
}

// Link file of a kind ("button", "picture", "label") and number, as stored.
QString linkStored(const QString& kind, int n) {
  return QStringLiteral("\\DATA\\s") + kind + QString::number(n) + QStringLiteral(".ini");
}

class Machine {
 public:
  explicit Machine(const BuildInput& in)
      : in_(in),
        src_(in.albumFolder, in.mediaBase),
        projectFile_(AlbumPath::resolve(src_.albumFolder(), QStringLiteral("\\sys.dat"))),
        ini_(projectFile_),
        memo_(in.dataList) {}

  BuildPlan run() {
    // The start: counters reset, the project file open, the main run on.
    cd_ = ini_.ReadBool(kSys, QStringLiteral("cdrom"), false) ? 1 : 0;
    // Texts (and a CD album's link files) of the data folder that are no file
    // to copy, or a data folder that leads out of the album, are left out;
    // the end says so.
    src_.leaveOutData(cd_ == 1 ? QStringList{QStringLiteral(".txt"), QStringLiteral(".ini")}
                               : QStringList{QStringLiteral(".txt")});
    on_[Main] = true;
    // Far more ticks than any album can ask for (30 link files of 10000 pages).
    constexpr long long kTickLimit = 100'000'000;
    while (!ended_) {
      const int run = active();
      if (run == 0) throw Error(QStringLiteral("The album build stopped at step %1.").arg(step_));
      if (++plan_.ticks > kTickLimit) throw Error(QStringLiteral("The album build does not end."));
      // The runs, by the handlers of the progress window's timers they stand for:
      switch (run) {
        case Main: mainTick(); break;                   // the main run of Timer1Timer
        case List: listTick(); break;                   // Timer3Timer
        case Skin: skinTick(); break;                   // Timer4Timer
        case LinkItems: pageTick(LinkItems); break;     // Timer5Timer
        case LabelItems: pageTick(LabelItems); break;   // Timer6Timer
        case DataList: dataTick(); break;               // Timer7Timer
        default: throw Error(QStringLiteral("The album build stopped at step %1.").arg(step_));
      }
    }
    plan_.dataList = memo_;
    plan_.finalPosition = position_;
    plan_.leftOut = src_.leftOut();
    return std::move(plan_);
  }

 private:
  int active() const {
    int found = 0;
    for (int t = Main; t <= DataList; ++t)
      if (on_[t]) {
        Q_ASSERT(found == 0);  // one timer at a time
        if (found == 0) found = t;
      }
    return found;
  }

  bool othersOn(int own) const {
    for (int t = Main; t <= DataList; ++t)
      if (t != own && on_[t]) return true;
    return false;
  }

  void off(int first, int last) {
    for (int t = first; t <= last; ++t) on_[t] = false;
  }

  void openProject() {
    ini_ = IniFile(projectFile_);
    cd_ = ini_.ReadBool(kSys, QStringLiteral("cdrom"), false) ? 1 : 0;
  }

  bool shown(const QString& section) const { return ini_.IsTrue(section, kVisible); }
  bool anyShown(std::initializer_list<const char*> sections) const {
    for (const char* s : sections)
      if (shown(QString::fromLatin1(s))) return true;
    return false;
  }
  QString read(const QString& section, const QString& key) const { return ini_.ReadString(section, key, QString()); }

  void record(BuildAction::Kind kind, const QString& stored, const QString& source, const QString& target,
              const QString& value = QString()) {
    BuildAction a;
    a.kind = kind;
    a.stored = stored;
    a.source = source;
    a.target = target;
    a.value = value;
    a.step = step_;
    a.position = position_;
    a.label3 = label3_;
    a.label4 = label4_;
    plan_.actions.push_back(std::move(a));
  }

  // The common end of a tick: with every other run at rest, a step path that
  // names a file of the album is copied and the asking run resumes by the codes;
  // otherwise the run takes its next tick. A CD album's stored paths are found
  // as written (its own files are found so too), and each copy lands where the
  // same stored path finds it in the built album.
  // A step path that names a file the build cannot copy is noted with why
  // (the designer's "false" for no picture names none).
  void handOff(int own) {
    if (othersOn(own)) return;
    const AlbumSources::Found found = cd_ == 1 ? src_.asWritten(stepPath_) : src_.find(stepPath_);
    if (found.file.isEmpty()) {
      if (stepPath_.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0) src_.leaveOut(found);
      on_[own] = true;
      return;
    }
    record(BuildAction::CopyFile, stepPath_, found.file, found.target);
    resume();
  }

  // After a good copy: the run that asked, by the resume codes.
  void resume() {
    if (label3_ == QLatin1String("0")) on_[Main] = true;
    if (label4_ != QLatin1String("0")) {
      if (isListCode(label4_)) on_[List] = true;
    } else if (isListCode(label3_)) {
      on_[List] = true;
    }
    if (label4_ == QLatin1String("10") && isSkinCode(label3_)) on_[Skin] = true;
    if (label3_ == QLatin1String("10")) on_[LinkItems] = true;
    if (label3_ == QLatin1String("11")) on_[LabelItems] = true;
    if (label3_ == QLatin1String("12")) on_[DataList] = true;
  }

  // --- the main run ---

  void mainTick() {
    stepPath_.clear();
    ++step_;
    on_[Main] = false;
    if (step_ <= 2753) position_ = step_;
    // A CD album runs the media steps too: its built folder holds the media it
    // uses, as a hard-disk album's does.
    // The steps in ascending order: a step that moves the counter up lets the
    // step of the new number run in the same tick.
    for (int s = step_;;) {
      mainStep(s);
      if (step_ > s) s = step_;
      else break;
    }
    handOff(Main);
    if (step_ > BuildPlanner::kMainSteps) {
      off(Main, Copy);
      ended_ = true;
    }
  }

  void mainStep(int s) {
    if (s >= MediaSteps::kFirst && s <= MediaSteps::kLast) {
      stepPath_ = collect(s);
      return;
    }
    if (s >= 365 && s <= 374) {
      objectStep(s, false);
      return;
    }
    if (s >= 375 && s <= 2691) {
      for (const SkinSteps& k : kSkins) {
        if (s == k.copy) skinCopyStep(k);
        if (s == k.run) skinRunStep(k);
      }
      return;
    }
    if (s == 2692) {
      step_ = 2753;
      return;
    }
    if (s >= 2753 && s <= 2767) outputStep(s);
  }

  QString collect(int s) const {
    // A picture copied where present: where something stands there that
    // cannot be copied, the hand-off names it.
    return MediaSteps::collect(s, ini_, [this](const QString& v) { return src_.findMedia(v).stands; });
  }

  // Steps 365..374 of the main run and of an interface-file run.
  void objectStep(int s, bool interfaceRun) {
    switch (s) {
      case 365:
        if (anyShown({"egis", "egisforpic", "egisforlabel"})) stepPath_ = QStringLiteral("\\EGIS.dat");
        break;
      case 366:
        if (anyShown({"soft", "softforpic", "softforlabel"})) stepPath_ = QStringLiteral("\\SOFT.dat");
        break;
      case 367:
        if (shown(QStringLiteral("soft2"))) stepPath_ = QStringLiteral("\\SOFT2.dat");
        break;
      case 368:
        if (shown(QStringLiteral("pageforpic"))) stepPath_ = read(QStringLiteral("pageforpic"), QStringLiteral("picture"));
        break;
      case 369:
        if (shown(QStringLiteral("pageforpic")))
          startList(QStringLiteral("1"), ini_.ReadInteger(QStringLiteral("pages"), QStringLiteral("time"), 0), interfaceRun);
        break;
      case 370:
        if (shown(QStringLiteral("changeforpic")))
          stepPath_ = read(QStringLiteral("changeforpic"), QStringLiteral("picture"));
        break;
      case 371:
        if (shown(QStringLiteral("changeforpic")))
          startList(QStringLiteral("2"), ini_.ReadInteger(QStringLiteral("changeforpic"), QStringLiteral("time"), 0),
                    interfaceRun);
        break;
      case 372: {
        const int how = ini_.ReadInteger(QStringLiteral("song"), QStringLiteral("how"), 0);
        if (how != 0) startList(QStringLiteral("3"), how, interfaceRun);
        break;
      }
      case 373:
        if (shown(QStringLiteral("rimform"))) stepPath_ = read(QStringLiteral("move"), QStringLiteral("pic0"));
        break;
      case 374:
        if (shown(QStringLiteral("rimform")))
          startList(QStringLiteral("13"), ini_.ReadInteger(QStringLiteral("move"), QStringLiteral("move"), 0),
                    interfaceRun);
        break;
      default:
        break;
    }
  }

  // A list walk: the main run sets its code into Label3; an interface-file run
  // keeps its own code in Label3 and puts the list's into Label4.
  void startList(const QString& code, int count, bool interfaceRun) {
    off(Main, Copy);
    if (interfaceRun) {
      label4_ = code;
    } else {
      label4_ = QStringLiteral("0");
      label3_ = code;
    }
    listCount_ = clampCount(count);
    listIndex_ = 0;
    on_[List] = true;
  }

  bool skinSwitchShown() const { return anyShown({"shell", "shellforpic", "shellforlabel"}); }
  QString skinEntry(const SkinSteps& k) const {
    const int n = int(&k - kSkins) + 1;
    return read(QStringLiteral("shell"), QStringLiteral("skins") + QString::number(n));
  }

  void skinCopyStep(const SkinSteps& k) {
    openProject();
    if (!skinSwitchShown()) {
      step_ = k.noSwitch;
      return;
    }
    // The interface file is copied where it is found; the hand-off names it
    // where it is not.
    stepPath_ = skinEntry(k);
  }

  void skinRunStep(const SkinSteps& k) {
    if (!skinSwitchShown()) return;
    const QString value = skinEntry(k);
    if (value.isEmpty()) return;
    const QString file = src_.mediaFile(value);
    if (file.isEmpty()) return;
    // Searched for its media whatever its type: a CD interface file's media
    // are found as written.
    ini_ = IniFile(file);
    cd_ = ini_.ReadBool(kSys, QStringLiteral("cdrom"), false) ? 1 : 0;
    off(Main, Copy);
    label4_ = QStringLiteral("10");
    label3_ = QString::fromLatin1(k.code);
    step_ = 0;
    on_[Skin] = true;
  }

  // --- the interface-file run ---

  void skinTick() {
    stepPath_.clear();
    ++step_;
    on_[Skin] = false;
    const int s = step_;
    if (s >= MediaSteps::kFirst && s <= MediaSteps::kLast) {
      stepPath_ = collect(s);
    } else if (s >= 365 && s <= 374) {
      objectStep(s, true);
    } else if (s == 375) {
      openProject();
      for (int i = 5; i >= 0; --i)
        if (label3_ == QLatin1String(kSkins[i].code)) {
          step_ = kSkins[i].back;
          label3_ = QStringLiteral("0");
          on_[Skin] = false;
          on_[Main] = true;
          break;
        }
    }
    handOff(Skin);
  }

  // --- the list walk ---

  void listTick() {
    const QString code = label4_ != QLatin1String("0") ? label4_ : label3_;
    const int i = ++listIndex_;
    on_[List] = false;
    if (code == QLatin1String("1")) stepPath_ = read(QStringLiteral("pages"), QStringLiteral("page%1").arg(i));
    else if (code == QLatin1String("2")) stepPath_ = read(QStringLiteral("changeforpic"), QStringLiteral("page%1").arg(i));
    else if (code == QLatin1String("3")) stepPath_ = read(QStringLiteral("song"), QStringLiteral("song%1").arg(i - 1));
    else if (code == QLatin1String("13")) stepPath_ = read(QStringLiteral("move"), QStringLiteral("pic%1").arg(i - 1));
    else stepPath_.clear();
    if (i > listCount_) {
      if (label4_ == QLatin1String("0")) {
        label3_ = QStringLiteral("0");
        on_[Main] = true;
      } else {
        label4_ = QStringLiteral("10");
        on_[Skin] = true;
      }
    }
    handOff(List);
  }

  // --- the output folder: project copy, cursors, link files, player, autorun, data ---

  void outputStep(int s) {
    switch (s) {
      case 2753:
        stepPath_ = QStringLiteral("\\sys.dat");
        break;
      case 2754:
        record(BuildAction::WriteKeep, QStringLiteral("\\sys.dat"), QString(), src_.relative(projectFile_),
               QStringLiteral("true"));
        lookFor(QStringLiteral("\\hand1.cur"));
        break;
      case 2755:
        lookFor(QStringLiteral("\\hand2.cur"));
        break;
      case 2756:
        // A CD album's link files come with its data list; their items' files
        // are walked as a hard-disk album's.
        if (cd_ == 0) lookFor(linkStored(linkKind_, linkNumber_));
        break;
      case 2757:
        startPages(linkKind_, kPicturePages);
        break;
      case 2758:
        startPages(linkKind_, kLinkPages);
        break;
      case 2759:
        linkPhase_ = 3;
        ++linkNumber_;
        if (linkNumber_ <= 10) {
          linkItem_ = 0;
          label3_ = QStringLiteral("0");
          step_ = 2755;
        }
        break;
      case 2760:
        if (linkKind_ == QLatin1String("picture")) {
          linkPhase_ = 0;
          linkNumber_ = 1;
        } else if (linkKind_ == QLatin1String("button")) {
          linkPage_ = 0;
          linkCount_ = 1;
          linkItem_ = 0;
          linkPhase_ = 0;
          linkKind_ = QStringLiteral("picture");
          linkNumber_ = 0;
          on_[Main] = false;
          on_[LinkItems] = true;
        }
        break;
      case 2761:
        if (cd_ == 0) lookFor(linkStored(QStringLiteral("label"), linkNumber_));
        break;
      case 2762:
        startPages(QStringLiteral("label"), kLabelPages);
        break;
      case 2763:
        linkPhase_ = 3;
        ++linkNumber_;
        if (linkNumber_ <= 10) {
          linkItem_ = 0;
          step_ = 2760;
        }
        break;
      case 2765: {
        const QString name = in_.albumName + QStringLiteral(".exe");
        record(BuildAction::CopyPlayer, QStringLiteral("\\") + name, QString(), name);
        break;
      }
      case 2766:
        if (in_.autorun)
          record(BuildAction::WriteAutorun, QStringLiteral("\\Autorun.inf"), QString(), QStringLiteral("Autorun.inf"),
                 in_.albumName + QStringLiteral(".exe"));
        break;
      case 2767:
        linkPage_ = 0;
        label3_ = QStringLiteral("12");
        dataCount_ = int(memo_.size()) + 1;
        on_[Main] = false;
        on_[DataList] = true;
        break;
      default:
        break;
    }
  }

  QString linkFile(const QString& kind, int n) const { return src_.file(linkStored(kind, n)); }

  // A file the build looks for by itself (a cursor, a link file): the step
  // path where something stands there, so that what cannot be copied is
  // named and what is simply not there is not.
  void lookFor(const QString& stored) {
    if (src_.find(stored).stands) stepPath_ = stored;
  }

  // Starts the item walk of the current item over the pages of a link file:
  // steps 2757 and 2758 of a button or picture link file, 2762 of a label one.
  void startPages(const QString& kind, const PageWalk& walk) {
    const QString file = linkFile(kind, linkNumber_);
    if (file.isEmpty()) {
      linkFound_ = 0;
      return;
    }
    linkFound_ = 1;
    off(Main, LabelItems);
    ini_ = IniFile(file);
    linkPage_ = 0;
    linkCount_ = clampCount(ini_.ReadInteger(kind, QString::fromLatin1(walk.countKey), 0));
    if (linkPhase_ == walk.itemResetPhase) linkItem_ = 0;
    linkPhase_ = walk.phase;
    linkPrefix_ = QString::fromLatin1(walk.prefix);
    if (linkCount_ != 0 && linkItem_ >= 0 && linkItem_ <= 19) {
      linkSection_ = kind + QString::number(linkItem_ + 1);
      label3_ = QString::fromLatin1(walk.code);
      on_[walk.run] = true;
    }
  }

  // One tick of an item walk (Timer5 for button and picture link files, with
  // the kind switch; Timer6 for label link files): the next page of the item;
  // past the last page the main run takes the same step for the next item.
  void pageTick(Run run) {
    ++position_;
    if (linkPhase_ != 0) {
      const int p = ++linkPage_;
      on_[run] = false;
      if (linkFound_ == 1) stepPath_ = read(linkSection_, linkPrefix_ + QString::number(p));
      if (p > linkCount_) {
        step_ = run == LabelItems ? 2761 : linkPhase_ == 1 ? 2756 : linkPhase_ == 2 ? 2757 : step_;
        ++linkItem_;
        label3_ = QStringLiteral("0");
        on_[Main] = true;
      }
    }
    if (linkPhase_ == 0) {
      // The switch from the button link files to the picture ones.
      step_ = 2755;
      linkItem_ = 0;
      ++linkNumber_;
      label3_ = QStringLiteral("0");
      on_[run] = false;
      on_[Main] = true;
    }
    handOff(run);
  }

  // The data-list walk: "\data\" + each name of the data list.
  void dataTick() {
    on_[DataList] = false;
    if (cd_ == 1 && !edit5_.isEmpty()) {
      // A CD album gets its data folder, and its link files through the list.
      edit5_.clear();
      const QString folder = src_.dataFolder();
      record(BuildAction::MakeDataFolder, QStringLiteral("\\data"), folder,
             folder.isEmpty() ? QStringLiteral("data") : src_.relative(folder));
      memo_ = BuildPlanner::dataList(in_.albumFolder, true);
      dataCount_ = int(memo_.size()) + 1;
    }
    ++position_;
    if (linkPage_ > dataCount_) {
      linkPage_ = 0;
      label3_ = QStringLiteral("0");
      on_[Main] = true;
      return;
    }
    const QString name = linkPage_ >= 0 && linkPage_ < memo_.size() ? memo_[linkPage_] : QString();
    stepPath_ = QStringLiteral("\\data\\") + name;
    ++linkPage_;
    handOff(DataList);
  }

  const BuildInput& in_;
  AlbumSources src_;
  QString projectFile_;
  IniFile ini_;  // BuilderIni
  QStringList memo_;
  BuildPlan plan_;

  std::array<bool, 8> on_{};
  bool ended_ = false;
  int step_ = 0;  // BuilderStep
  int cd_ = 0;    // BuilderCdAlbum
  int position_ = 0;  // ProgressBar2.Position
  QString stepPath_;
  QString label3_ = QStringLiteral("0");
  QString label4_ = QStringLiteral("0");
  int listCount_ = 0;
  int listIndex_ = 0;
  QString linkKind_ = QStringLiteral("button");
  int linkNumber_ = 1;
  int linkFound_ = 0;
  int linkCount_ = 0;
  int linkPhase_ = 0;
  QString linkPrefix_;
  int linkItem_ = 0;
  QString linkSection_;
  int linkPage_ = 0;
  int dataCount_ = 0;
  // Marker of the CD album's data preparation, once per build.
  QString edit5_ = QStringLiteral("vorn");
};

}  // namespace

QStringList BuildPlan::sources() const {
  QStringList out;
  QSet<QString> seen;
  for (const BuildAction& a : actions)
    if (a.kind == BuildAction::CopyFile && !seen.contains(a.source)) {
      seen.insert(a.source);
      out << a.source;
    }
  return out;
}

QStringList BuildPlan::topLevelNames() const {
  QStringList out;
  for (const BuildAction& a : actions) {
    if (a.kind == BuildAction::CopyPlayer || a.target.isEmpty()) continue;
    const QString top = a.target.section(QLatin1Char('/'), 0, 0);
    if (!out.contains(top)) out << top;
  }
  return out;
}

namespace BuildPlanner {

BuildPlan plan(const BuildInput& input) { return Machine(input).run(); }

int progressMaximum(const QString& albumFolder, int dataLines) {
  const AlbumSources src(albumFolder, albumFolder);
  long long max = kMainSteps;
  for (int n = 1; n <= 10; ++n)
    for (const char* kind : {"button", "picture", "label"}) {
      const QString section = QString::fromLatin1(kind);
      const QString file = src.file(linkStored(section, n));
      if (file.isEmpty()) continue;
      const IniFile link(file);
      max += 20LL * clampCount(link.ReadInteger(section, QStringLiteral("fontpic"), 0));
      max += 20LL * clampCount(link.ReadInteger(section, QStringLiteral("line"), 0));
    }
  max += std::max(0, dataLines);
  return int(std::min<long long>(max, std::numeric_limits<int>::max()));
}

QStringList dataList(const QString& albumFolder, bool withIni) {
  const AlbumSources src(albumFolder, albumFolder);
  QStringList suffixes{QStringLiteral(".txt")};
  if (withIni) suffixes << QStringLiteral(".ini");
  return src.dataNames(suffixes);
}

}  // namespace BuildPlanner
