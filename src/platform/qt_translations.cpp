/*
 * Reads the catalogue on a worker thread and hands the finished translator to the application. One
 * static State carries the future from loadAhead() to install() or finish(), and get() empties it,
 * so a read is taken only once. Nothing locks that state; the worker touches only its own
 * translator.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>
#include <future>
#include <memory>

namespace QtTranslations {

namespace {

const QString kCatalogue = QStringLiteral("qtbase_zh_CN");

struct State {
  std::future<std::unique_ptr<QTranslator>> reading;
  bool installed = false;
  bool loaded = false;
};

State& state() {
  static State s;
  return s;
}

QString folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

// Reads the catalogue; the translator then belongs to the given thread.
std::unique_ptr<QTranslator> read(const QString& from, QThread* owner) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(kCatalogue, from)) return nullptr;
  // Only the thread an object lives in can push it to another, so the worker must do this.
  // Otherwise install() could not make the application its parent.
  translator->moveToThread(owner);
  return translator;
}

}  // namespace

void chooseLocale() {
  if (QFileInfo::exists(folder() + QLatin1Char('/') + kCatalogue + QStringLiteral(".qm")))
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void loadAhead() {
  State& s = state();
  if (s.installed || s.reading.valid() || !QCoreApplication::instance()) return;
  QThread* gui = QCoreApplication::instance()->thread();
  // The folder is looked up here: Qt's library settings belong to this thread.
  s.reading = std::async(std::launch::async, [from = folder(), gui] { return read(from, gui); });
}

bool install() {
  State& s = state();
  if (s.installed) return s.loaded;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  // Set before the read, so a missing catalogue is not looked for again: later calls return
  // loaded, still false.
  s.installed = true;
  std::unique_ptr<QTranslator> translator = s.reading.valid() ? s.reading.get() : read(folder(), app->thread());
  if (!translator) return false;
  QTranslator* kept = translator.release();
  kept->setParent(app);  // lives as long as the application
  s.loaded = QCoreApplication::installTranslator(kept);
  return s.loaded;
}

void finish() {
  State& s = state();
  // The returned translator is dropped and deleted at once.
  if (s.reading.valid()) s.reading.get();
}

}  // namespace QtTranslations
