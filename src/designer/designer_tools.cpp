// The designer's menu "工具" (the desktop's small programs and the user's own
// tools from "\DATA\TOOLS\tool.ini") and "使用帮助".
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/end_window.h"
#include "app/start_state.h"
#include "designer/designer_window.h"
#include "platform/error.h"
#include "platform/process_service.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

namespace {

// The desktop programs in place of the Windows ones, looked up on the search
// path in this order; the first found is started.
struct DesktopTool {
  const char* caption;
  QStringList programs;
};

// The row must be 0 to 3, as it indexes the table directly. The table is static, so the returned
// reference stays valid after the call.
const DesktopTool& desktopTool(int row) {
  static const DesktopTool tools[] = {
      {"记事本", {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed"}},
      {"计算器", {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}},
      {"录音机", {"gnome-sound-recorder", "krecorder", "audacity"}},
      {"图像编辑工具", {"kolourpaint", "pinta", "drawing", "mtpaint", "gimp"}},
  };
  return tools[row];
}

// Accepts null, so callers can pass a form that has not been created.
bool visible(const QWidget* w) { return w && w->isVisible(); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

// Picks the tool bar for the album window on screen. The tests run in turn and a later match
// replaces an earlier one: with Form14 and Form3 both visible, ToolBar5 is shown first and
// ToolBar1 is what remains. With none of the three visible the bars stay as they were.
void TForm6::EditedWindowToolBars() {
  const auto only = [this](ToolBar* shown) {
    for (ToolBar* bar : {ToolBar1, ToolBar2, ToolBar3, ToolBar4, ToolBar5}) bar->setVisible(bar == shown);
  };
  if (visible(Form14)) only(ToolBar5);
  if (visible(Form15)) only(ToolBar4);
  if (visible(Form3)) only(ToolBar1);
  // The window's size is fixed by its layout, so it has to be refitted after bars appear or
  // disappear.
  RefitToContents();
}

void TForm6::RunDesktopTool(int row) {
  EditedWindowToolBars();
  // Only a window resting exactly at the docked position is moved aside; one that is elsewhere or
  // still sliding keeps its place.
  if (Top() == kDockedShown) SetTop(kParkedAside);
  const DesktopTool& tool = desktopTool(row);
  const QString caption = QString::fromUtf8(tool.caption);
  const QString program = Services::process().findProgram(tool.programs);
  if (program.isEmpty()) {
    Services::messages().show(QStringLiteral("找不到“%1”：本机没有安装以下任何一个程序：\n%2")
                                  .arg(caption, tool.programs.join(QStringLiteral(", "))));
    return;
  }
  if (!Services::process().startDetached(program, {}, Playback::programFolder(), {}))
    Services::messages().show(QStringLiteral("无法启动“%1”（%2）。").arg(caption, native(program)));
}

// The row numbers follow the order of the table in desktopTool, so reordering that table means
// changing these handlers too.
void TForm6::N132Click() { RunDesktopTool(0); }
void TForm6::N127Click() { RunDesktopTool(1); }
void TForm6::N130Click() { RunDesktopTool(2); }
void TForm6::N128Click() { RunDesktopTool(3); }

// The line of a user tool comes from the album: it is kept inside the album
// folder, and what it names runs only after the user saw its real path.
void TForm6::RunUserTool(int k) {
  EditedWindowToolBars();
  if (Top() == kDockedShown) SetTop(kParkedAside);
  if (!ToolsIni) return;
  // Each tool has its own section: k = 3 reads the key "line" of section "tool3". A missing entry
  // gives an empty line, which ends the command silently.
  const QString line = ToolsIni->ReadString(QStringLiteral("tool%1").arg(k), QStringLiteral("line"), QString());
  if (line.isEmpty()) return;
  const QString folder = Playback::programFolder();
  if (!AlbumPath::staysInside(folder, line)) {
    Services::messages().show(QStringLiteral("工具的路径“%1”在本软件目录以外，不能运行！").arg(line));
    return;
  }
  const QFileInfo file(AlbumPath::resolve(folder, line));
  if (!file.isFile()) return;
  // canonicalFilePath follows symbolic links and gives an empty string for a missing file, so the
  // isFile test comes first. The question, the executable test and the start all use this one
  // path.
  const QString real = file.canonicalFilePath();
  if (Services::messages().ask(QCoreApplication::applicationName(),
                               QStringLiteral("是否运行程序“%1”？").arg(native(real)),
                               MessageService::YesNo,
                               MessageService::Question) != MessageService::AnswerYes)
    return;
  // A file with execute permission is started as a program; any other, such as a document, is
  // handed to the desktop to open.
  if (QFileInfo(real).isExecutable()) {
    if (!Services::process().startDetached(real, {}, folder, {}))
      Services::messages().show(QStringLiteral("无法启动程序“%1”。").arg(native(real)));
    return;
  }
  Services::shell().openFile(real);
}

// The argument is the number of the ini section, not part of the item's name: N210 runs tool2 and
// N125 runs tool5.
void TForm6::N131Click() { RunUserTool(1); }
void TForm6::N210Click() { RunUserTool(2); }
void TForm6::N310Click() { RunUserTool(3); }
void TForm6::N410Click() { RunUserTool(4); }
void TForm6::N125Click() { RunUserTool(5); }

void TForm6::N21Click() {
  const QString help = AlbumPath::resolve(Playback::programFolder(), QStringLiteral("\\data\\help\\help.chm"));
  // Tested before any window is touched, so a missing help file leaves the screen as it was.
  if (!QFileInfo(help).isFile()) {
    Services::messages().show(QStringLiteral("找不到帮助文件“%1”！").arg(native(help)));
    return;
  }
  // The album windows come to the front (below the windows that stay on
  // top), then everything is minimised.
  for (Form* w : std::initializer_list<Form*>{Form3, Form13, Form14, Form15})
    if (visible(w)) w->Show();
  // Also minimises the designer itself, after moving it aside if it was docked.
  N29Click();
  if (!Services::shell().openFile(help))
    Services::messages().show(QStringLiteral("没有能打开帮助文件“%1”的程序！").arg(native(help)));
}

// Needs the menu items and Timer4, so the constructor calls it after CreateMenu and
// CreateHiddenComponents.
void TForm6::ConnectFileAndToolCommands() {
  const struct {
    QAction* item;
    void (TForm6::*handler)();
  } handlers[] = {
      {N6, &TForm6::N6Click},     {N25, &TForm6::N25Click},   {N24, &TForm6::N24Click},
      {N23, &TForm6::N23Click},   {N132, &TForm6::N132Click}, {N127, &TForm6::N127Click},
      {N130, &TForm6::N130Click}, {N128, &TForm6::N128Click}, {N131, &TForm6::N131Click},
      {N210, &TForm6::N210Click}, {N310, &TForm6::N310Click}, {N410, &TForm6::N410Click},
      {N125, &TForm6::N125Click}, {N21, &TForm6::N21Click},
  };
  for (const auto& h : handlers) {
    // Copied so that the lambda can hold it by value: the table is local and is gone by the time
    // an item is triggered.
    const auto handler = h.handler;
    connect(h.item, &QAction::triggered, this, [this, handler] { guard([&] { (this->*handler)(); }); });
  }
  connect(N5, &QAction::triggered, this, [this] { guard([this] { N5Click(); }); });
  Timer4->setOnTimer([this] { Timer4Timer(); });
}
