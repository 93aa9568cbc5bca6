/*
 * Answers which stored media path one numbered build step collects. The first lookup expands a
 * compact table of rows into one entry per step, and later lookups index that list by position.
 * collect() takes the entry, tests its guard against the INI file and returns the text of its
 * media key. Row order is therefore the numbering: adding, removing or moving a section or key
 * shifts the steps behind it.
 */
#include "builder/media_steps.h"

#include <QStringList>
#include <vector>

#include "album_files/ini_file.h"

namespace MediaSteps {

namespace {

// One row of the table: sections that share a guard and run the same keys, one
// step per key, section after section. A tool row is the button, picture and
// label form of one tool (seven steps).
struct Row {
  // Read only by the assertion in table(). A step's number comes from its position, so this value
  // must equal kFirst plus the steps of the rows above.
  int first;
  QStringList sections;
  Guard guard;
  const char* guardKey;
  QStringList keys;  // empty for a tool row
};

QStringList numbered(const char* stem, int count) {
  QStringList out;
  for (int n = 1; n <= count; ++n) out << QString::fromLatin1(stem) + QString::number(n);
  return out;
}

// The empty key list is what marks a tool row, and table() then relies on these three sections
// standing in the order button, picture, label.
Row tool(int first, const char* button, const char* picture, const char* label) {
  return {first, {QString::fromLatin1(button), QString::fromLatin1(picture), QString::fromLatin1(label)},
          Guard::ShownControl, "visible", {}};
}

const QStringList kButtonKeys{"picture", "sound"};
const QStringList kPictureKeys{"picture", "sound", "picture2", "sound2"};
const QStringList kLabelKeys{"sound"};

std::vector<Row> rows() {
  const Guard shown = Guard::ShownControl;
  // After the first row, a start is the previous start plus its sections times its keys: 10
  // sbutton sections with 2 keys fill 2 to 21, so button starts at 22. A tool row takes seven,
  // such as 225 to 231.
  return {
      {2, numbered("sbutton", 10), shown, "visible", kButtonKeys},
      {22, numbered("button", 20), shown, "visible", kButtonKeys},
      {62, numbered("spicture", 10), shown, "visible", kPictureKeys},
      {102, numbered("picture", 20), shown, "visible", kPictureKeys},
      {182, numbered("slabel", 10), shown, "visible", kLabelKeys},
      {192, numbered("label", 20), shown, "visible", kLabelKeys},
      {212, numbered("pic", 5), Guard::FilePresent, "picture", {"picture"}},
      {217, {"form1"}, Guard::WindowSwitch, "picture", {"picline"}},
      {218, {"form1"}, Guard::WindowSwitch, "radio", {"radioline"}},
      {219, {"form2"}, Guard::ShownWindow, "visible", {"picline"}},
      {220, {"form3"}, Guard::WindowSwitch, "picture", {"picline"}},
      {221, {"form5"}, Guard::ShownWindow, "visible", {"picline"}},
      {222, {"form15"}, Guard::WindowSwitch, "picture", {"picline"}},
      {223, {"form14"}, Guard::None, "", {"picline"}},
      {224, {"picforcaption"}, shown, "visible", {"picture"}},
      tool(225, "closeforbutton", "closeforpic", "closeforlabel"),
      tool(232, "minimizeforbutton", "minimizeforpic", "minimizeforlabel"),
      tool(239, "shell", "shellforpic", "shellforlabel"),
      // The page tools run in the order 2, 3, 1, 4.
      tool(246, "pagebutton2", "pagepic2", "pagelabel2"),
      tool(253, "pagebutton3", "pagepic3", "pagelabel3"),
      tool(260, "pagebutton1", "pagepic1", "pagelabel1"),
      tool(267, "pagebutton4", "pagepic4", "pagelabel4"),
      tool(274, "next1", "next1forpic", "next1forlabel"),
      tool(281, "next2", "next2forpic", "next2forlabel"),
      {288, {"captionpic", "wallforpic", "rimforpic", "picshell", "allpic"}, shown, "visible", {"picture"}},
      tool(293, "formbutton", "formpic", "formlabel"),
      tool(300, "seebutton", "seepic", "seelabel"),
      tool(307, "htm", "htmforpic", "htmforlabel"),
      tool(314, "mail", "mailforpic", "mailforlabel"),
      tool(321, "egis", "egisforpic", "egisforlabel"),
      tool(328, "soft", "softforpic", "softforlabel"),
      tool(335, "sysforbutton", "sysforpic", "sysforlabel"),
      tool(342, "aboutforbutton", "aboutforpic", "aboutforlabel"),
      {349, {"music", "wav", "lines", "ende", "soft2", "ok", "ok2"}, shown, "visible", kButtonKeys},
      {363, {"htmii"}, shown, "visible", kLabelKeys},
      {364, {"mailii"}, shown, "visible", kLabelKeys},
  };
}

// The table expanded: entry n - kFirst is step n.
const std::vector<Step>& table() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The language runs this initialiser once even if several threads arrive together.
  static const std::vector<Step> steps = [] {
    std::vector<Step> out;
    out.reserve(kLast - kFirst + 1);
    for (const Row& row : rows()) {
      Q_ASSERT(int(out.size()) + kFirst == row.first);  // the rows follow each other
      const QString guardKey = QString::fromLatin1(row.guardKey);
      if (row.keys.isEmpty()) {
        // button form: picture, sound; picture form: the four picture keys;
        // label form: sound.
        const QStringList* keys[] = {&kButtonKeys, &kPictureKeys, &kLabelKeys};
        for (int form = 0; form < 3; ++form)
          for (const QString& key : *keys[form]) out.push_back({row.sections[form], row.guard, guardKey, key});
      } else {
        // The keys of one section come before the next section: 22 is button1 picture, 23 is
        // button1 sound, 24 is button2 picture.
        for (const QString& section : row.sections)
          for (const QString& key : row.keys) out.push_back({section, row.guard, guardKey, key});
      }
    }
    Q_ASSERT(int(out.size()) == kLast - kFirst + 1);
    return out;
  }();
  return steps;
}

}  // namespace

std::optional<Step> step(int n) {
  if (n < kFirst || n > kLast) return std::nullopt;
  const std::vector<Step>& steps = table();
  const std::size_t index = std::size_t(n - kFirst);
  // Q_ASSERT does nothing in release builds, so this check keeps a table that came out too short
  // from being read past its end.
  if (index >= steps.size()) return std::nullopt;
  return steps[index];
}

// An empty result stands alike for a number out of range, a guard that does not hold and a key
// without a value.
QString collect(int n, const IniFile& ini, const std::function<bool(const QString&)>& filePresent) {
  const std::optional<Step> s = step(n);
  if (!s) return {};
  switch (s->guard) {
    case Guard::ShownControl:
    case Guard::WindowSwitch:
      if (!ini.IsTrue(s->section, s->guardKey)) return {};
      break;
    case Guard::ShownWindow:
      if (!ini.ReadBool(s->section, s->guardKey, false)) return {};
      break;
    // The tested value is itself the result, so it is read once through key, which equals guardKey
    // in these rows. Without a filePresent callback nothing is collected.
    case Guard::FilePresent: {
      const QString value = ini.ReadString(s->section, s->key, QString());
      return !value.isEmpty() && filePresent && filePresent(value) ? value : QString();
    }
    case Guard::None:
      break;
  }
  return ini.ReadString(s->section, s->key, QString());
}

}  // namespace MediaSteps
