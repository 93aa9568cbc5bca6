// Real services on Qt. (Media, tray and display are filled in with the media work.)
#include "platform/desktop_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>

namespace {

QString qtFilter(const QString& windowsFilter) {
  // "Name|*.a;*.b|All|*.*" -> "Name (*.a *.b);;All (*.*)"
  const QStringList parts = windowsFilter.split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(';', ' ');
    out << parts[i] + " (" + pattern + ")";
  }
  return out.join(";;");
}

class DesktopMessages : public MessageService {
 public:
  void showError(const QString& text) override {
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), text);
  }
  Answer ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) override {
    QMessageBox box(static_cast<QMessageBox::Icon>(icon == NoIcon ? QMessageBox::NoIcon
                                                   : icon == Information ? QMessageBox::Information
                                                   : icon == Warning ? QMessageBox::Warning
                                                   : icon == Critical ? QMessageBox::Critical
                                                                      : QMessageBox::Question),
                    caption, text);
    switch (buttons) {
      case Ok: box.setStandardButtons(QMessageBox::Ok); break;
      case OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
      case YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
      case YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
      case QMessageBox::Ok: return AnswerOk;
      case QMessageBox::Yes: return AnswerYes;
      case QMessageBox::No: return AnswerNo;
      default: return AnswerCancel;
    }
  }
  void show(const QString& text) override {
    QMessageBox::information(QApplication::activeWindow(), QCoreApplication::applicationName(), text);
  }
  void beep() override { QApplication::beep(); }
};

class DesktopInput : public InputService {
 public:
  bool inputQuery(const QString& caption, const QString& prompt, QString& value) override {
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                 QLineEdit::Normal, value, &ok);
    if (ok) value = answer;
    return ok;
  }
};

class DesktopPickers : public PickerService {
 public:
  QString openFile(const QString& title, const QString& folder, const QString& filter) override {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, qtFilter(filter));
  }
  QStringList openFiles(const QString& title, const QString& folder, const QString& filter) override {
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, folder, qtFilter(filter));
  }
  QString saveFile(const QString& title, const QString& folder, const QString& filter,
                   const QString& defaultExt) override {
    QFileDialog dlg(QApplication::activeWindow(), title, folder, qtFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(defaultExt);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
  }
  QString folder(const QString& title, const QString& start) override {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
  }
  bool colour(QColor& colour) override {
    const QColor c = QColorDialog::getColor(colour, QApplication::activeWindow());
    if (!c.isValid()) return false;
    colour = c;
    return true;
  }
  bool font(QFont& font, QColor&) override {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
    if (ok) font = f;
    return ok;
  }
};

class DesktopShell : public ShellService {
 public:
  bool openFile(const QString& path) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }
  bool openUrl(const QUrl& url) override {
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    return QDesktopServices::openUrl(url);
  }
  bool relaunchSelf(const QStringList& arguments) override {
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
  }
};

class NoMedia : public MediaService {
 public:
  std::unique_ptr<MediaPlayer> createPlayer(QObject*) override { return nullptr; }
};

class NoTray : public TrayService {
 public:
  bool isAvailable() const override { return false; }
  bool show(const QString&, std::function<void()>) override { return false; }
  void hide() override {}
};

class NoDisplay : public DisplayService {
 public:
  QSize currentMode() const override {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize();
  }
  bool setMode(QSize) override { return false; }
};

}  // namespace

namespace Desktop {
std::unique_ptr<MessageService> makeMessages() { return std::make_unique<DesktopMessages>(); }
std::unique_ptr<InputService> makeInput() { return std::make_unique<DesktopInput>(); }
std::unique_ptr<PickerService> makePickers() { return std::make_unique<DesktopPickers>(); }
std::unique_ptr<ShellService> makeShell() { return std::make_unique<DesktopShell>(); }
std::unique_ptr<MediaService> makeMedia() { return std::make_unique<NoMedia>(); }
std::unique_ptr<TrayService> makeTray() { return std::make_unique<NoTray>(); }
std::unique_ptr<DisplayService> makeDisplay() { return std::make_unique<NoDisplay>(); }
}  // namespace Desktop
