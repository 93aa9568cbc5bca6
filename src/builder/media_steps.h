#pragma once
// The media collection steps of the album build: steps 2 to 364 of the build's
// main run and of every interface-file run. Each step looks at one media key of
// one section of the file being searched and, when the control or window that
// owns the key is shown, names that key's value as the file to copy.
//
// The steps are a table of rows (first step, sections, guard, keys), expanded
// once into one entry per step number.
#include <QString>
#include <functional>
#include <optional>

class IniFile;

namespace MediaSteps {

constexpr int kFirst = 2;
constexpr int kLast = 364;

enum class Guard {
  ShownControl,  // `visible` exactly "true"
  WindowSwitch,  // the window's `picture` (or `radio`) exactly "true"
  ShownWindow,   // `visible` read as an INI boolean
  FilePresent,   // `picture` names an existing file under the media base folder
  None,          // always
};

struct Step {
  QString section;
  Guard guard = Guard::None;
  QString guardKey;  // the key the guard reads
  QString key;       // the media key collected
};

// The step of number n (kFirst..kLast); nullopt outside.
std::optional<Step> step(int n);

// Runs step n over the file: the stored path it names, or an empty text.
// filePresent answers the FilePresent guard for a stored value.
QString collect(int n, const IniFile& ini, const std::function<bool(const QString&)>& filePresent);

}  // namespace MediaSteps
