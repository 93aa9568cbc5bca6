// Real services on Qt.
#include "platform/desktop_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <algorithm>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>

#include "platform/box_titles.h"
#include "platform/desktop_watch.h"
#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/file_filter.h"
#include "platform/lazy_media_player.h"
#include "platform/linked_file_kind.h"
#include "platform/qt_media_player.h"

namespace {

// Dialogs open over the program's top window and stay above all of them.
QWidget* dialogParent() { return DesktopWatch::dialogOwner(); }

// Every message box of the program runs here. Its text is shown as it stands:
// messages carry file names, paths and captions from albums, which Qt would
// otherwise take for markup when they look like it (and load the pictures an
// <img> in a file name names).
int runMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                  QMessageBox::StandardButtons buttons, QWidget* parent) {
  QMessageBox box(icon, BoxTitles::titleFor(caption), text, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  BoxTitles::keepRoom(box);
  return box.exec();
}

class DesktopMessages : public MessageService {
 public:
  // An empty text is a refusal said before (Error): nothing more is shown.
  void showError(const QString& text) override {
    if (text.isEmpty()) return;
    runMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, dialogParent());
  }
  void showErrorAside(const QString& text) override {
    if (text.isEmpty()) return;
    static QList<QPointer<QMessageBox>> showing;
    showing.removeAll(nullptr);
    for (const QPointer<QMessageBox>& b : std::as_const(showing))
      if (b->text() == text) return;
    auto* box = new QMessageBox(QMessageBox::Critical, BoxTitles::titleFor(QCoreApplication::applicationName()), text,
                                QMessageBox::Ok, dialogParent());
    box->setTextFormat(Qt::PlainText);
    BoxTitles::keepRoom(*box);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // It takes no keys either: the album's keys and clicks go on where they
    // went; a click on its button closes it.
    box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    showing << box;
    box->show();
  }
  Answer ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) override {
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                              QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Question};
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    switch (buttons) {
      case Ok: shown = QMessageBox::Ok; break;
      case OkCancel: shown = QMessageBox::Ok | QMessageBox::Cancel; break;
      case YesNo: shown = QMessageBox::Yes | QMessageBox::No; break;
      case YesNoCancel: shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    switch (runMessageBox(icons[icon], caption, text, shown, dialogParent())) {
      case QMessageBox::Ok: return AnswerOk;
      case QMessageBox::Yes: return AnswerYes;
      case QMessageBox::No: return AnswerNo;
      default: return AnswerCancel;
    }
  }
  void show(const QString& text) override {
    runMessageBox(QMessageBox::Information, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                  dialogParent());
  }
  void beep() override { QApplication::beep(); }
};

class DesktopInput : public InputService {
 public:
  bool inputQuery(const QString& caption, const QString& prompt, QString& value) override {
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(BoxTitles::titleFor(caption));
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    BoxTitles::keepRoom(dialog);
    // The prompt as it stands, as in a message box.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue();
    return true;
  }
};

// Qt's own dialogs, never the desktop's: their texts are Chinese whatever the
// user's locale, and they open in the folder they are given.
constexpr QFileDialog::Options kQtDialog = QFileDialog::DontUseNativeDialog;

// The file dialog asks its own questions in message boxes of its own ("<name>
// already exists. Do you want to replace it?"), which would read a file name
// that looks like markup as rich text: each box it makes shows its text as it
// stands, as the program's own boxes do.
class PlainDialogBoxes : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildPolished)
      if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
        box->setTextFormat(Qt::PlainText);
    return false;
  }
};

// Runs a file dialog; its chosen files, none when cancelled.
QStringList runFileDialog(QFileDialog& dialog) {
  dialog.installEventFilter(new PlainDialogBoxes(&dialog));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

// Runs a save dialog that adds `defaultExt` (leading dots dropped) to a name
// typed without one; its chosen files, none when cancelled.
QStringList runSaveDialog(QFileDialog& dialog, QString defaultExt) {
  while (defaultExt.startsWith('.')) defaultExt.remove(0, 1);
  dialog.setDefaultSuffix(defaultExt);
  return runFileDialog(dialog);
}

// A save dialog that stays open while the chosen file is refused: the reason
// shows over it and the user chooses again.
class RefusingSaveDialog : public QFileDialog {
 public:
  RefusingSaveDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                     PickerService::SaveRefusal refusal)
      : QFileDialog(parent, title, folder, filter), refusal_(std::move(refusal)) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (refusal_ && !files.isEmpty() && !QFileInfo(files.first()).isDir()) {
      const QString reason = refusal_(files.first());
      if (!reason.isEmpty()) {
        runMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), reason, QMessageBox::Ok, this);
        // Back to the name, ready for another one.
        activateWindow();
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
          name->setFocus();
          name->selectAll();
        }
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  PickerService::SaveRefusal refusal_;
};

class DesktopPickers : public PickerService {
 public:
  QString openFile(const QString& title, const QString& folder, const QString& filter) override {
    const QStringList files = openFiles(title, folder, filter, QFileDialog::ExistingFile);
    return files.isEmpty() ? QString() : files.first();
  }
  QStringList openFiles(const QString& title, const QString& folder, const QString& filter) override {
    return openFiles(title, folder, filter, QFileDialog::ExistingFiles);
  }
  QString saveFile(const QString& title, const QString& folder, const QString& filter,
                   const QString& defaultExt, SaveOption option) override {
    QFileDialog dlg(dialogParent(), title, folder, QtFileFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOptions(kQtDialog);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, option == NoOverwriteQuestion);
    const QStringList files = runSaveDialog(dlg, defaultExt);
    return files.isEmpty() ? QString() : files.first();
  }
  QString saveFileRefusing(const QString& title, const QString& folder, const QString& filter,
                           const QString& defaultExt, const SaveRefusal& refusal) override {
    RefusingSaveDialog dlg(dialogParent(), title, folder, QtFileFilter(filter), refusal);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog: a native one would close before the refusal is heard.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    const QStringList files = runSaveDialog(dlg, defaultExt);
    return files.isEmpty() ? QString() : files.first();
  }
  QString saveFileWithFilter(const QString& title, const QString& folder, const QString& filter,
                             const QString& defaultExt, int& filterIndex) override {
    const QString filters = QtFileFilter(filter);
    QFileDialog dlg(dialogParent(), title, folder, filters);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOptions(kQtDialog);
    const QStringList files = runSaveDialog(dlg, defaultExt);
    if (files.isEmpty()) return {};
    filterIndex = std::max(1, int(filters.split(";;").indexOf(dlg.selectedNameFilter())) + 1);
    return files.first();
  }
  QString folder(const QString& title, const QString& start) override {
    QFileDialog dlg(dialogParent(), title, start);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOptions(QFileDialog::ShowDirsOnly | kQtDialog);
    const QStringList folders = runFileDialog(dlg);
    return folders.isEmpty() ? QString() : folders.first();
  }
  bool colour(QColor& colour) override {
    const QColor c = QColorDialog::getColor(colour, dialogParent(), QString(), QColorDialog::DontUseNativeDialog);
    if (!c.isValid()) return false;
    colour = c;
    return true;
  }
  bool font(QFont& font, QColor&) override {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, font, dialogParent(), QString(), QFontDialog::DontUseNativeDialog);
    if (ok) font = f;
    return ok;
  }

 private:
  QStringList openFiles(const QString& title, const QString& folder, const QString& filter, QFileDialog::FileMode mode) {
    QFileDialog dlg(dialogParent(), title, folder, QtFileFilter(filter));
    dlg.setFileMode(mode);
    dlg.setOptions(kQtDialog);
    return runFileDialog(dlg);
  }
};

class DesktopShell : public ShellService {
 public:
  bool openFile(const QString& path) override {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return false;
    // A linked file that may run something (a program, a script, a launcher,
    // an installer, anything not known to be a document) opens only when the
    // user agrees: albums come from other people.
    if (!LinkedFileKind::opensWithoutAsking(info.absoluteFilePath()) &&
        !Desktop::askToRun(info.absoluteFilePath()))
      return false;
    return openAgreedFile(path);
  }
  bool openAgreedFile(const QString& path) override {
    if (!FileAccess::waitForPendingWrites()) return false;  // the program that opens it reads it from disk
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
  }
  bool openUrl(const QUrl& url) override {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return false;
    return QDesktopServices::openUrl(url);
  }
  bool relaunchSelf(const QStringList& arguments) override {
    // The program's own file, started directly: no shell, no command string.
    const QString self = QCoreApplication::applicationFilePath();
    if (self.isEmpty()) return false;
    if (!FileAccess::waitForPendingWrites()) return false;  // the new copy reads the album from disk
    return QProcess::startDetached(self, arguments);
  }
};

class DesktopMedia : public MediaService {
 public:
  std::unique_ptr<MediaPlayer> createPlayer(QObject*) override {
    // Owned by the caller's unique_ptr, so it gets no QObject parent. The
    // media framework starts when a player is first used, not when a window
    // that holds one is created.
    return std::make_unique<LazyMediaPlayer>([] { return std::make_unique<QtMediaPlayer>(); });
  }
};

class DesktopTray : public TrayService {
 public:
  ~DesktopTray() override { delete icon_.data(); }
  bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
  bool show(const QString& tip, std::function<void()> onActivate) override {
    if (!isAvailable()) return false;
    if (!icon_) {
      icon_ = new QSystemTrayIcon(qApp);  // goes with the application at the latest
      QObject::connect(icon_.data(), &QSystemTrayIcon::activated,
                       guarded([this](QSystemTrayIcon::ActivationReason reason) {
                         // Every left-button press acts (the second press of a double
                         // click arrives as DoubleClick); the right button does nothing.
                         const bool left = reason == QSystemTrayIcon::Trigger ||
                                           reason == QSystemTrayIcon::DoubleClick;
                         if (left && onActivate_) onActivate_();
                       }));
    }
    QIcon image = QApplication::windowIcon();
    if (image.isNull()) image = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    icon_->setIcon(image);
    icon_->setToolTip(tip);
    onActivate_ = std::move(onActivate);
    icon_->show();
    return true;
  }
  void hide() override {
    if (icon_) icon_->hide();
  }

 private:
  QPointer<QSystemTrayIcon> icon_;
  std::function<void()> onActivate_;
};

// Reads the mode from the screen. Switching the resolution is not offered: the
// build has no RandR headers, so setMode says "cannot".
class DesktopDisplay : public DisplayService {
 public:
  QSize currentMode() const override {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() * s->devicePixelRatio() : QSize();
  }
  bool setMode(QSize) override { return false; }
};

}  // namespace

namespace Desktop {
std::unique_ptr<MessageService> makeMessages() { return std::make_unique<DesktopMessages>(); }
std::unique_ptr<InputService> makeInput() { return std::make_unique<DesktopInput>(); }
std::unique_ptr<PickerService> makePickers() { return std::make_unique<DesktopPickers>(); }
std::unique_ptr<ShellService> makeShell() { return std::make_unique<DesktopShell>(); }
std::unique_ptr<MediaService> makeMedia() { return std::make_unique<DesktopMedia>(); }
std::unique_ptr<TrayService> makeTray() { return std::make_unique<DesktopTray>(); }
std::unique_ptr<DisplayService> makeDisplay() { return std::make_unique<DesktopDisplay>(); }

bool askToRun(const QString& path) {
  const QString text = QStringLiteral("是否运行程序“%1”？").arg(QDir::toNativeSeparators(path));
  return Services::messages().ask(QCoreApplication::applicationName(), text, MessageService::YesNo,
                                  MessageService::Question) == MessageService::AnswerYes;
}
}  // namespace Desktop
