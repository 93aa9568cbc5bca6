#pragma once
// TForm6: the designer window "Quillmere软件---TessalyXP  V3.02". A small
// frameless bar that stays on top of the album windows in design mode and
// carries the main menu MainMenu1, five tool bars and hidden components that
// hold designer state. It sizes itself to the menu and the visible bars, paints
// a black 3-pixel frame along its own edge, slides at the top edge of the
// screen and watches the pointer to close its extra bars.
//
// The menu is built from one table (src/designer/designer_menu.cpp); the
// preferences, slide and dialog openers are in src/designer/designer_window.cpp.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"

class QSpacerItem;
class QVBoxLayout;

class TForm6 : public Form {
  Q_OBJECT
 public:
  explicit TForm6(QWidget* parent = nullptr);

  // Top positions with a meaning: docked and shown, docked and pushed out of
  // sight (dialogs, minimising); a Top below kDockedBelow counts as docked.
  static constexpr int kDockedShown = -5;
  static constexpr int kParked = -63;
  static constexpr int kParkedAside = -65;
  static constexpr int kDockedBelow = 20;

  // ---- main menu (names and captions of the menu table)
  QMenuBar* MainMenu1 = nullptr;
  // "文件"
  QAction *N23 = nullptr, *N6 = nullptr, *N5 = nullptr, *N24 = nullptr, *N8 = nullptr;
  // "操作"
  QAction *N17 = nullptr, *N18 = nullptr, *N144 = nullptr, *N16 = nullptr, *N33 = nullptr,
          *N149 = nullptr, *N44 = nullptr, *N136 = nullptr;
  // "工具" (N131, N210, N310, N410, N125: the user tools 1..5)
  QAction *N126 = nullptr, *N129 = nullptr, *N150 = nullptr, *N131 = nullptr, *N210 = nullptr,
          *N310 = nullptr, *N410 = nullptr, *N125 = nullptr, *N128 = nullptr, *N132 = nullptr,
          *N127 = nullptr, *N130 = nullptr;
  // "运行", "最小化" (top-level items)
  QAction *N25 = nullptr, *N29 = nullptr;
  // "窗体设置"
  QAction *form11 = nullptr, *Form21 = nullptr, *Form31 = nullptr, *N38 = nullptr, *N39 = nullptr,
          *N41 = nullptr, *N42 = nullptr;
  // "基本设置"
  QAction *N134 = nullptr, *N3 = nullptr, *N4 = nullptr, *N145 = nullptr, *N9 = nullptr,
          *N10 = nullptr;
  // "控件": the five submenus and their items
  QAction *N34 = nullptr, *N35 = nullptr, *N37 = nullptr, *N114 = nullptr, *N120 = nullptr;
  QAction *N54 = nullptr, *N55 = nullptr, *N56 = nullptr, *N57 = nullptr, *N58 = nullptr,
          *N59 = nullptr, *N52 = nullptr, *N53 = nullptr;
  QAction *N60 = nullptr, *N76 = nullptr, *N77 = nullptr, *N78 = nullptr, *N79 = nullptr,
          *N80 = nullptr, *N81 = nullptr, *N82 = nullptr, *N83 = nullptr, *N84 = nullptr,
          *N85 = nullptr, *N86 = nullptr, *N87 = nullptr, *N88 = nullptr, *N89 = nullptr,
          *N90 = nullptr, *N70 = nullptr, *N66 = nullptr, *N93 = nullptr, *N94 = nullptr,
          *N95 = nullptr, *N91 = nullptr, *N92 = nullptr, *N69 = nullptr, *N73 = nullptr,
          *N99 = nullptr, *N100 = nullptr, *N101 = nullptr, *N102 = nullptr, *N103 = nullptr,
          *N104 = nullptr, *N96 = nullptr, *N97 = nullptr, *N98 = nullptr, *N105 = nullptr,
          *N106 = nullptr, *N107 = nullptr, *N113 = nullptr, *IE1 = nullptr, *N45 = nullptr,
          *N137 = nullptr, *N138 = nullptr, *N110 = nullptr, *N139 = nullptr, *N140 = nullptr,
          *N141 = nullptr, *N142 = nullptr, *N109 = nullptr;
  QAction *N115 = nullptr, *N116 = nullptr, *N117 = nullptr, *N118 = nullptr, *N119 = nullptr,
          *N143 = nullptr, *N121 = nullptr, *N122 = nullptr, *N123 = nullptr;
  // "帮助"
  QAction *N21 = nullptr, *N27 = nullptr;

  // ---- tool bars and their buttons
  ToolBar *ToolBar1 = nullptr, *ToolBar2 = nullptr, *ToolBar3 = nullptr, *ToolBar4 = nullptr,
          *ToolBar5 = nullptr;
  SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
              *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
              *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
              *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
              *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr,
              *SpeedButton16 = nullptr, *SpeedButton17 = nullptr, *SpeedButton18 = nullptr,
              *SpeedButton19 = nullptr, *SpeedButton20 = nullptr, *SpeedButton21 = nullptr,
              *SpeedButton22 = nullptr, *SpeedButton23 = nullptr, *SpeedButton24 = nullptr,
              *SpeedButton25 = nullptr, *SpeedButton26 = nullptr, *SpeedButton27 = nullptr,
              *SpeedButton28 = nullptr, *SpeedButton29 = nullptr, *SpeedButton30 = nullptr,
              *SpeedButton31 = nullptr, *SpeedButton32 = nullptr, *SpeedButton33 = nullptr,
              *SpeedButton34 = nullptr;
  SpeedButton* speedButton(int n) const;  // 1..34, nullptr outside

  // Popup menus of the tool buttons: PopupMenu1 "图像形式" N12, "标题形式" N14,
  // "删除" N147; PopupMenu2 "删除" N146; PopupMenu3 "图像形式" N108, "删除" N148.
  QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PopupMenu3 = nullptr;
  QAction *N12 = nullptr, *N14 = nullptr, *N147 = nullptr, *N146 = nullptr, *N108 = nullptr,
          *N148 = nullptr;

  // ---- hidden components
  Edit* Edit1 = nullptr;    // source path of the current whole-file copy
  Edit* Edit2 = nullptr;    // target path of the current whole-file copy
  // The album window being edited: "2" main, "3" end, "4" system settings,
  // "5" about window. Its Color is the decoration window's colour (color2).
  Label* Label1 = nullptr;
  // The control waiting to be placed on the system settings or about window.
  Label* Label2 = nullptr;
  Memo* Memo1 = nullptr;    // its Color is the focus outline colour (color); aqua at start
  Memo* Memo3 = nullptr;    // the redo copy of the project file
  SpeedButton* Button1 = nullptr;  // "窗体适应": fills and shows the window settings dialog
  SpeedButton* Button2 = nullptr;  // "隐藏所有控件": hides every control before a reload
  SpeedButton* Button3 = nullptr;  // "窗口返回": closes the extra tool bars
  Timer* Timer1 = nullptr;  // slide down, 10 ms
  Timer* Timer2 = nullptr;  // slide up, 10 ms
  Timer* Timer3 = nullptr;  // the background-music dialog's loading step, 1 ms
  Timer* Timer4 = nullptr;  // the new-album purge, 1 ms
  Timer* Timer5 = nullptr;  // pointer watch, 100 ms, running from the start
  Timer* Timer6 = nullptr;  // re-arms Timer5, 100 ms

  // ---- handlers
  void FormActivate() override;
  void firstActivation() override;
  void FormClose(TCloseAction& action) override;
  void ToolBar1MouseMove();
  void FormMouseMove();
  void Timer1Timer();
  void Timer2Timer();
  void Timer5Timer();
  void Timer6Timer();
  void Button1Click();  // the window settings filler (src/dialogs/)
  // "隐藏所有控件": closes the rim window, hides every control of the main
  // window and the about and system settings windows with their controls, and
  // enables the main window (src/designer/hide_all_controls.cpp).
  void Button2Click();
  void Button3Click();
  void N16Click();   // "控件焦点提示"
  // "撤消上次操作" and "恢复上次操作": one level of undo and redo, each only
  // while its item is enabled (src/designer/project_reload.cpp).
  void N17Click();
  void N18Click();
  void N33Click();   // "焦点提示颜色"
  void N144Click();  // "显示控件注释"
  void N149Click();  // "背景颜色"
  void N29Click();   // "最小化"
  void N8Click();    // "退 出"
  // Dialog openers.
  void N3Click();    // "关联设置"
  void N27Click();   // "关于..."
  void N10Click();   // "其它设置"
  void N44Click();   // "快捷控件设置"
  void N126Click();  // "附件制作工具"
  void N129Click();  // "图像浏览设置"
  void N136Click();  // "连接向导"
  void N145Click();  // "全屏设置"
  void N150Click();  // "图像格式转换"
  void N134Click();  // "背景音乐" (designer_music.cpp)
  void Timer3Timer();  // the background music dialog's list loading

  // ---- file commands, test run, new album, tools and help
  // (designer_interface_files.cpp, designer_test_run.cpp,
  // designer_new_album.cpp, designer_tools.cpp)
  void N6Click();    // "保存介面"
  // "载入介面": from the menu it asks, then saves or loads a picked file;
  // while the album wizard is shown it loads the wizard's file (its Label9)
  // at once. True when a file was loaded.
  bool N5Click();
  // "运行": marks the project as a test run and starts the program again;
  // when that fails the marks go back and the designer stays.
  void N25Click();
  void N24Click();   // "完成": the album builder's output dialog
  void N23Click();   // "新建": the new album dialog
  void Timer4Timer();  // one step of the new album's purge
  // The desktop's small programs: "记事本", "计算器", "录音机", "图像编辑工具".
  void N132Click();
  void N127Click();
  void N130Click();
  void N128Click();
  // The user tools 1..5 of "\DATA\TOOLS\tool.ini".
  void N131Click();
  void N210Click();
  void N310Click();
  void N410Click();
  void N125Click();
  void N21Click();   // "使用帮助"
  // The tool bar of the album window being edited shown, the others hidden.
  void EditedWindowToolBars();
  void RunDesktopTool(int row);  // 0..3: "记事本" .. "图像编辑工具"
  void RunUserTool(int k);       // 1..5
  void ConnectFileAndToolCommands();  // the menu items of this block

  // The designer makes room for a dialog: the album windows disabled, the
  // designer and the palette hidden.
  static void DesignerStepAside();
  // A top below kDockedBelow counts as docked for the slide.
  bool docked() const { return Top() < kDockedBelow; }
  // The automatic sizing switched off and on again: the window fits its menu
  // and the tool bars that show now.
  void RefitToContents();

  // ---- tool controls: tool buttons, form commands, secondary-window
  // buttons, deletes and the "控件" / "窗体设置" items
  // (src/designer/designer_tool_buttons.cpp, designer_window_buttons.cpp,
  // designer_deletes.cpp, designer_menu_forwarders.cpp)
  // The tool buttons: each prepares its tool in the form it offers and makes
  // it the PendingControl; a tool already on the main window empties it.
  void SpeedButton1Click();   // "页转换"
  void SpeedButton2Click();   // "标题栏"
  void SpeedButton3Click();   // "关闭"
  void SpeedButton4Click();   // "最小化"
  void SpeedButton5Click();   // "介面转换"
  void SpeedButton6Click();   // "标题图像"
  void SpeedButton7Click();   // "图像浏览器"
  void SpeedButton8Click();   // "共享文本"
  void SpeedButton9Click();   // "页数"
  void SpeedButton10Click();  // "关于"
  void SpeedButton11Click();  // "主页连接"
  void SpeedButton12Click();  // "系统设置"
  void SpeedButton13Click();  // "屏幕保护"
  void SpeedButton14Click();  // "启动图像"
  void SpeedButton15Click();  // "附件"
  void SpeedButton16Click();  // ">>": the two other bars
  void SpeedButton17Click();  // "个转换"
  void SpeedButton18Click();  // "变化图像"
  void SpeedButton22Click();  // "窗体调节"
  void SpeedButton33Click();  // "共享图像"
  void SpeedButton34Click();  // "框架图像"
  // The pointer over tool button `number`: names the tool (CurrentToolBase,
  // CurrentControlSection) and, for the first, fourth and fifth bars, slides
  // the palette out of the way.
  void ToolButtonMouseMove(int number);
  // Picture form / title form of the tool CurrentToolBase names; the page
  // number's picture form.
  void N12Click();
  void N14Click();
  void N108Click();
  // The controls of the system settings and about windows: prepared and
  // named in Label2 for the placing click on that window.
  void SpeedButton24Click(); void SpeedButton25Click(); void SpeedButton26Click();
  void SpeedButton27Click(); void SpeedButton28Click(); void SpeedButton29Click();
  void SpeedButton30Click(); void SpeedButton31Click(); void SpeedButton32Click();
  void ToolBar4MouseMove();
  void ToolBar5MouseMove();
  // "删除" of the three popup menus: the tool in all its forms, as one
  // user command (one undo point).
  void N147Click();
  void N146Click();
  void N148Click();
  // Connects the tool buttons, their popup items and the "控件" and
  // "窗体设置" items (once, at creation).
  void ConnectToolCommands();

  // The album window the bar edits now (Label1: the main window, the end,
  // system settings or about window), which the bar floats over.
  Form* EditedWindow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateMenu();  // src/designer/designer_menu.cpp
  void CreateToolBars();
  void CreateHiddenComponents();
  void Activate();
  std::array<SpeedButton*, 35> speedButtons_{};
  QVBoxLayout* layout_ = nullptr;
  QSpacerItem* menuWidth_ = nullptr;  // keeps the window as wide as the whole menu
};

extern TForm6* Form6;

// The path on which the designer opens ProjectIni: the program folder's
// "\sys.dat". The activation sets it again each time (so do the reload and
// the test run).
extern QString DesignIniPath;

// The base name of the tool button last hovered on the designer's bars
// ("close", "page", "form", ...): empty at start, never cleared.
extern QString CurrentToolBase;
