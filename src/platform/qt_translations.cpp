#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>
#include <future>
#include <memory>

namespace QtTranslations {

namespace {

struct State {
  std::future<std::unique_ptr<QTranslator>> reading;
  bool installed = false;
  bool loaded = false;
};

State& state() {
  static State s;
  return s;
}

// Reads the catalogue; the translator then belongs to the given thread.
std::unique_ptr<QTranslator> read(QThread* owner) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  translator->moveToThread(owner);
  return translator;
}

}  // namespace

void loadAhead() {
  State& s = state();
  if (s.installed || s.reading.valid() || !QCoreApplication::instance()) return;
  QThread* gui = QCoreApplication::instance()->thread();
  s.reading = std::async(std::launch::async, [gui] { return read(gui); });
}

bool install() {
  State& s = state();
  if (s.installed) return s.loaded;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  s.installed = true;
  std::unique_ptr<QTranslator> translator = s.reading.valid() ? s.reading.get() : read(app->thread());
  if (!translator) return false;
  QTranslator* kept = translator.release();
  kept->setParent(app);  // lives as long as the application
  s.loaded = QCoreApplication::installTranslator(kept);
  // The file dialog names file types in the default locale.
  if (s.loaded) QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  return s.loaded;
}

void finish() {
  State& s = state();
  if (s.reading.valid()) s.reading.get();
}

}  // namespace QtTranslations
