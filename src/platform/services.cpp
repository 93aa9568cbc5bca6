// The service registry. Real implementations live in desktop_services.cpp.
#include "platform/services.h"

#include "platform/desktop_services.h"
#include "platform/qt_translations.h"

#include <algorithm>

namespace {
// An empty slot means that the real service is made at the next use.
struct Registry {
  std::unique_ptr<MessageService> messages;
  std::unique_ptr<InputService> input;
  std::unique_ptr<PickerService> pickers;
  std::unique_ptr<ShellService> shell;
  std::unique_ptr<MediaService> media;
  std::unique_ptr<TrayService> tray;
  std::unique_ptr<DisplayService> display;
};
Registry& registry() {
  static Registry r;
  return r;
}
// The real dialogs show Qt's texts: those are Chinese before the first one.
template <typename Make>
auto withQtTexts(Make make) {
  // Runs only when get() finds the slot empty, so a service put in by a test does not cause the
  // catalogue to be installed here.
  return [make] {
    QtTranslations::install();
    return make();
  };
}
template <typename T, typename Make>
T& get(std::unique_ptr<T>& slot, Make make) {
  if (!slot) slot = make();
  return *slot;
}
}  // namespace

namespace Services {
MessageService& messages() { return get(registry().messages, withQtTexts(Desktop::makeMessages)); }
InputService& input() { return get(registry().input, withQtTexts(Desktop::makeInput)); }
PickerService& pickers() { return get(registry().pickers, withQtTexts(Desktop::makePickers)); }
ShellService& shell() { return get(registry().shell, Desktop::makeShell); }
MediaService& media() { return get(registry().media, Desktop::makeMedia); }
TrayService& tray() { return get(registry().tray, Desktop::makeTray); }
DisplayService& display() { return get(registry().display, Desktop::makeDisplay); }

// As with each setter here, the old service is destroyed, so references taken from the getter
// before must not be kept.
void setMessages(std::unique_ptr<MessageService> s) { registry().messages = std::move(s); }
void setInput(std::unique_ptr<InputService> s) { registry().input = std::move(s); }
void setPickers(std::unique_ptr<PickerService> s) { registry().pickers = std::move(s); }
void setShell(std::unique_ptr<ShellService> s) { registry().shell = std::move(s); }
void setMedia(std::unique_ptr<MediaService> s) { registry().media = std::move(s); }
void setTray(std::unique_ptr<TrayService> s) { registry().tray = std::move(s); }
void setDisplay(std::unique_ptr<DisplayService> s) { registry().display = std::move(s); }
}  // namespace Services

// Names and pattern lists alternate in the filter. For "Jpg (*.jpg)|*.jpg|Bmp|*.bmp" and "a.BMP",
// the match comes at i = 2, which gives 2 / 2 + 1 = 2.
int PickerService::filterIndexFor(const QString& filter, const QString& fileName) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  // A last name without patterns is passed over, and an empty filter gives 0.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& pattern : patterns) {
      const QString p = pattern.trimmed();
      // Catch-all entries match nothing here, so they cannot win over a later entry that names the
      // extension.
      if (p == QLatin1String("*.*") || p == QLatin1String("*")) continue;
      // mid(1) keeps the dot: "*.jpg" is compared as ".jpg", so "photojpg" does not match.
      // Patterns of another shape are ignored.
      if (p.startsWith(QLatin1String("*.")) && fileName.endsWith(p.mid(1), Qt::CaseInsensitive)) return i / 2 + 1;
    }
  }
  return 0;
}

QString PickerService::saveFileRefusing(const QString& title, const QString& folder, const QString& filter,
                                        const QString& defaultExt, const SaveRefusal& refusal) {
  // There is no limit on the rounds: the loop ends only when the user cancels or picks a file that
  // is not refused. Without a refusal function the first choice is accepted.
  for (;;) {
    const QString file = saveFile(title, folder, filter, defaultExt);
    if (file.isEmpty()) return {};
    const QString reason = refusal ? refusal(file) : QString();
    if (reason.isEmpty()) return file;
    Services::messages().show(reason);
  }
}

QString PickerService::saveFileWithFilter(const QString& title, const QString& folder, const QString& filter,
                                          const QString& defaultExt, int& filterIndex) {
  const QString file = saveFile(title, folder, filter, defaultExt);
  // A cancelled dialog also gives entry 1, since an empty name matches nothing and 0 is raised to
  // 1. The caller has to tell a cancel by the empty file name.
  filterIndex = std::max(1, filterIndexFor(filter, file));
  return file;
}
