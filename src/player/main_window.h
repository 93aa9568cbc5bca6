#pragma once
// TForm3: the album's main window "主窗体". Every component keeps its original
// name as member and objectName(). The design values of the album controls
// live in main_window.cpp; the project loader fills them from the project file.
#include <QString>
#include <array>
#include <memory>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/services.h"

// Playback: the family kinds (links/link_file.h) and the hooks that run the
// main window's activation and close and connect its clicks.
enum class LinkKind;
class TForm3;
QObject* InstallPlaybackHooks(TForm3* form);
// Changing picture, music, browser, text box: connects their timers, players,
// mouse handlers and popup menus once the window is made.
class QAction;
class QMenu;
QObject* InstallLivingParts(TForm3* form);
// Page turning and item stepping: connects the page and step tool controls.
QObject* InstallPageTools(TForm3* form);
// Tool controls and hover looks: connects the restorer, the tool controls,
// the picture and decoration mouse handlers and the title bar menu.
QObject* InstallToolControls(TForm3* form);
// In-place editing: connects the design-time mouse handlers and menus.
QObject* InstallEditing(TForm3* form);
// In-place editing of the titles and tool controls: makes the popup menus of
// the buttons, the background, the pictures and the titles and connects the
// mouse handlers of the titles, tool pictures and tool buttons.
QObject* InstallInPlaceEditing(TForm3* form);
#include "platform/timer.h"

class TForm3 : public Form {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);
  ~TForm3() override;

  // Puts every album control (buttons, titles, pictures, frames, the shared
  // text box and the picture browser) back into its state as created: a
  // reload then gives the same window as a fresh start with that file.
  void ResetAlbumControls();

  // File import check: "保存文件" (Button9), kind in Edit10, section in Edit9
  // (src/editing/main_window_import.cpp).
  void Button9Click();

  // Playback (src/player/main_window_playback.cpp). The 30 main-control and 60
  // sub-control clicks are one routine each over the families table.
  void MainControlClick(LinkKind kind, int n);  // n = 1..10
  void SubControlClick(LinkKind kind, int item);  // item = 1..20
  void SpeedButton1Click(); void SpeedButton2Click(); void SpeedButton3Click(); void SpeedButton4Click(); void SpeedButton5Click();
  void SpeedButton6Click(); void SpeedButton7Click(); void SpeedButton8Click(); void SpeedButton9Click(); void SpeedButton0Click();
  void Image8Click(); void Image9Click(); void Image10Click(); void Image11Click(); void Image12Click();
  void Image13Click(); void Image14Click(); void Image15Click(); void Image16Click(); void Image17Click();
  void Label1Click(); void Label2Click(); void Label3Click(); void Label4Click(); void Label5Click();
  void Label6Click(); void Label7Click(); void Label8Click(); void Label9Click(); void Label10Click();
  void SpeedButton11Click(); void SpeedButton12Click(); void SpeedButton13Click(); void SpeedButton14Click(); void SpeedButton15Click();
  void SpeedButton16Click(); void SpeedButton17Click(); void SpeedButton18Click(); void SpeedButton19Click(); void SpeedButton20Click();
  void SpeedButton21Click(); void SpeedButton22Click(); void SpeedButton23Click(); void SpeedButton24Click(); void SpeedButton25Click();
  void SpeedButton26Click(); void SpeedButton27Click(); void SpeedButton28Click(); void SpeedButton29Click(); void SpeedButton30Click();
  void Image18Click(); void Image19Click(); void Image20Click(); void Image21Click(); void Image22Click();
  void Image23Click(); void Image24Click(); void Image25Click(); void Image26Click(); void Image27Click();
  void Image28Click(); void Image29Click(); void Image30Click(); void Image31Click(); void Image32Click();
  void Image33Click(); void Image34Click(); void Image35Click(); void Image36Click(); void Image37Click();
  void Label11Click(); void Label12Click(); void Label13Click(); void Label14Click(); void Label15Click();
  void Label16Click(); void Label17Click(); void Label18Click(); void Label19Click(); void Label20Click();
  void Label21Click(); void Label22Click(); void Label23Click(); void Label24Click(); void Label25Click();
  void Label26Click(); void Label27Click(); void Label28Click(); void Label29Click(); void Label30Click();
  // Presses on the 60 sub controls, in every mode, before their clicks
  // (src/editing/sub_control_press.cpp): one routine over the families, which
  // the sub controls' press handlers by name enter.
  void SubControlMouseDown(LinkKind kind, int item, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                           int y);
  // Every mouse handler of the buttons, titles, pictures and decoration
  // frames by name (SpeedButton1MouseDown, SpeedButton11MouseDown,
  // Shape2ContextPopup ...), one row a control
  // (editing/main_window_mouse_handlers.def): each forwards to its family's
  // routine, and each control's mouse reaches them.
#define MOUSE_ROW(family, component, number, press, move, release)              \
  void press(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y); \
  void move(Qt::KeyboardModifiers shift, int x, int y);                          \
  void release(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
#define MOUSE_FRAME(component, number, press, move, release, popup) \
  MOUSE_ROW(Frame, component, number, press, move, release)          \
  void popup();
#include "editing/main_window_mouse_handlers.def"
#undef MOUSE_ROW
#undef MOUSE_FRAME
  void Button1Click();   // page refresh of the sub controls
  void Button2Click();   // hover restorer: controls in their hover look get their normal look
  void Button3Click();   // click font of the main buttons
  void Button4Click();   // page-number picture of page 1
  void Button5Click();   // prompt sound
  void Button7Click();   // shows the sub items of the current page
  void Button8Click();   // embedded picture browser: load Edit6 (PictureBrowser::load)
  void Button11Click();  // start-up press
  void FormActivate() override;
  // Any close of the window ends the program at once; the desktop's close
  // takes the close tools' path (player/minimize_close_tools.h).
  void FormClose(TCloseAction& action) override;
  void ShapeWindowToControls();
  void RestoreFullWindowRegion();
  // Connects the clicks of the main and sub controls (done at the first show).
  void ConnectPlayback();
  QObject* playbackHooks_ = InstallPlaybackHooks(this);

  // Components by number (nullptr outside the range).
  SpeedButton* speedButton(int n) const;  // 1..48
  Label* label(int n) const;              // 1..49
  Image* image(int n) const;              // 1..65
  Shape* shape(int n) const;              // 1..8
  Edit* edit(int n) const;                // 1..10
  SpeedButton* button(int n) const;       // hidden routine buttons 1..12

  // --- album controls ---
  // Main buttons 1..10, sub buttons 11..30, tool and page buttons 31..48.
  SpeedButton* SpeedButton1 = nullptr, * SpeedButton2 = nullptr, * SpeedButton3 = nullptr, * SpeedButton4 = nullptr, * SpeedButton5 = nullptr;
  SpeedButton* SpeedButton6 = nullptr, * SpeedButton7 = nullptr, * SpeedButton8 = nullptr, * SpeedButton9 = nullptr, * SpeedButton10 = nullptr;
  SpeedButton* SpeedButton11 = nullptr, * SpeedButton12 = nullptr, * SpeedButton13 = nullptr, * SpeedButton14 = nullptr, * SpeedButton15 = nullptr;
  SpeedButton* SpeedButton16 = nullptr, * SpeedButton17 = nullptr, * SpeedButton18 = nullptr, * SpeedButton19 = nullptr, * SpeedButton20 = nullptr;
  SpeedButton* SpeedButton21 = nullptr, * SpeedButton22 = nullptr, * SpeedButton23 = nullptr, * SpeedButton24 = nullptr, * SpeedButton25 = nullptr;
  SpeedButton* SpeedButton26 = nullptr, * SpeedButton27 = nullptr, * SpeedButton28 = nullptr, * SpeedButton29 = nullptr, * SpeedButton30 = nullptr;
  SpeedButton* SpeedButton31 = nullptr, * SpeedButton32 = nullptr, * SpeedButton33 = nullptr, * SpeedButton34 = nullptr, * SpeedButton35 = nullptr;
  SpeedButton* SpeedButton36 = nullptr, * SpeedButton37 = nullptr, * SpeedButton38 = nullptr, * SpeedButton39 = nullptr, * SpeedButton40 = nullptr;
  SpeedButton* SpeedButton41 = nullptr, * SpeedButton42 = nullptr, * SpeedButton43 = nullptr, * SpeedButton44 = nullptr, * SpeedButton45 = nullptr;
  SpeedButton* SpeedButton46 = nullptr, * SpeedButton47 = nullptr, * SpeedButton48 = nullptr;
  // Main titles 1..10, sub titles 11..30, tool and page titles 31..49.
  Label* Label1 = nullptr, * Label2 = nullptr, * Label3 = nullptr, * Label4 = nullptr, * Label5 = nullptr;
  Label* Label6 = nullptr, * Label7 = nullptr, * Label8 = nullptr, * Label9 = nullptr, * Label10 = nullptr;
  Label* Label11 = nullptr, * Label12 = nullptr, * Label13 = nullptr, * Label14 = nullptr, * Label15 = nullptr;
  Label* Label16 = nullptr, * Label17 = nullptr, * Label18 = nullptr, * Label19 = nullptr, * Label20 = nullptr;
  Label* Label21 = nullptr, * Label22 = nullptr, * Label23 = nullptr, * Label24 = nullptr, * Label25 = nullptr;
  Label* Label26 = nullptr, * Label27 = nullptr, * Label28 = nullptr, * Label29 = nullptr, * Label30 = nullptr;
  Label* Label31 = nullptr, * Label32 = nullptr, * Label33 = nullptr, * Label34 = nullptr, * Label35 = nullptr;
  Label* Label36 = nullptr, * Label37 = nullptr, * Label38 = nullptr, * Label39 = nullptr, * Label40 = nullptr;
  Label* Label41 = nullptr, * Label42 = nullptr, * Label43 = nullptr, * Label44 = nullptr, * Label45 = nullptr;
  Label* Label46 = nullptr, * Label47 = nullptr, * Label48 = nullptr, * Label49 = nullptr;
  // Image1 background, Image2 full-window picture, Image3..7 decorations,
  // Image8..17 main pictures, Image18..37 sub pictures, Image38..61 tool and
  // window pictures, Image62 browser picture, Image64 browser background.
  Image* Image1 = nullptr, * Image2 = nullptr, * Image3 = nullptr, * Image4 = nullptr, * Image5 = nullptr;
  Image* Image6 = nullptr, * Image7 = nullptr, * Image8 = nullptr, * Image9 = nullptr, * Image10 = nullptr;
  Image* Image11 = nullptr, * Image12 = nullptr, * Image13 = nullptr, * Image14 = nullptr, * Image15 = nullptr;
  Image* Image16 = nullptr, * Image17 = nullptr, * Image18 = nullptr, * Image19 = nullptr, * Image20 = nullptr;
  Image* Image21 = nullptr, * Image22 = nullptr, * Image23 = nullptr, * Image24 = nullptr, * Image25 = nullptr;
  Image* Image26 = nullptr, * Image27 = nullptr, * Image28 = nullptr, * Image29 = nullptr, * Image30 = nullptr;
  Image* Image31 = nullptr, * Image32 = nullptr, * Image33 = nullptr, * Image34 = nullptr, * Image35 = nullptr;
  Image* Image36 = nullptr, * Image37 = nullptr, * Image38 = nullptr, * Image39 = nullptr, * Image40 = nullptr;
  Image* Image41 = nullptr, * Image42 = nullptr, * Image43 = nullptr, * Image44 = nullptr, * Image45 = nullptr;
  Image* Image46 = nullptr, * Image47 = nullptr, * Image48 = nullptr, * Image49 = nullptr, * Image50 = nullptr;
  Image* Image51 = nullptr, * Image52 = nullptr, * Image53 = nullptr, * Image54 = nullptr, * Image55 = nullptr;
  Image* Image56 = nullptr, * Image57 = nullptr, * Image58 = nullptr, * Image59 = nullptr, * Image60 = nullptr;
  Image* Image61 = nullptr, * Image62 = nullptr, * Image63 = nullptr, * Image64 = nullptr, * Image65 = nullptr;
  // Shape1 window frame, Shape2..6 decoration frames, Shape7 and Shape8 the
  // frames of the picture browser.
  Shape* Shape1 = nullptr, * Shape2 = nullptr, * Shape3 = nullptr, * Shape4 = nullptr, * Shape5 = nullptr;
  Shape* Shape6 = nullptr, * Shape7 = nullptr, * Shape8 = nullptr;
  Memo* Memo1 = nullptr;   // the shared text box
  Panel* Panel1 = nullptr;  // the embedded picture browser

  // --- hidden state holders ---
  Edit* Edit1 = nullptr, * Edit2 = nullptr, * Edit3 = nullptr, * Edit4 = nullptr, * Edit5 = nullptr;
  Edit* Edit6 = nullptr, * Edit7 = nullptr, * Edit8 = nullptr, * Edit9 = nullptr, * Edit10 = nullptr;
  // Hidden routine buttons; their captions carry flags.
  SpeedButton* Button1 = nullptr, * Button2 = nullptr, * Button3 = nullptr, * Button4 = nullptr, * Button5 = nullptr, * Button6 = nullptr;
  SpeedButton* Button7 = nullptr, * Button8 = nullptr, * Button9 = nullptr, * Button10 = nullptr, * Button11 = nullptr, * Button12 = nullptr;

  // Click-sound player and background-music player (nullptr when the media
  // service offers none).
  std::unique_ptr<MediaPlayer> MediaPlayer1;
  std::unique_ptr<MediaPlayer> MediaPlayer2;

  // Timer2: the changing picture (interval from [changeforpic] timer); Timer3:
  // the background-music playlist (500 ms); Timer4, Timer5: play-time helpers.
  // All disabled as created.
  Timer* Timer2 = nullptr;
  Timer* Timer3 = nullptr;
  Timer* Timer4 = nullptr;
  Timer* Timer5 = nullptr;

  // Changing picture, music, browser, text box
  // (src/player/changing_picture.cpp, music_playlist.cpp, hover_reset.cpp,
  // picture_browser.cpp, browser_panel_commands.cpp, text_box_commands.cpp).
  void Timer2Timer();         // one step of the changing picture
  void N71Click();            // "图片转变设置" / "页数设置": the page-list dialog
  void MediaPlayer2Notify();  // a song ended or was stopped: poll again
  void Timer3Timer();         // the music poll
  void Timer4Timer();         // hover check: cursor outside restores the looks
  void Timer5Timer();         // hover re-arm
  void Shape7MouseDown(Qt::MouseButton button, int x, int y);
  void Shape7MouseMove(int x, int y);
  void Shape7MouseUp();
  void Panel1MouseDown(int x, int y);
  void Panel1MouseMove(bool leftDown, int x, int y);
  void Panel1MouseUp();
  void Image63MouseDown(int x, int y);
  void Image63MouseMove(bool leftDown, int x, int y);
  void Image63MouseUp();
  void N74Click();  // browser "一般设置"
  void N75Click();  // "小浏览器"
  void N77Click();  // "背景图像"
  void N79Click();  // browser "删除"
  void Memo1MouseDown(int x, int y);
  void Memo1MouseMove(bool leftDown, int x, int y);
  void Memo1MouseUp();
  void N63Click();  // text box "一般设置"
  void N64Click();  // "字体设置"
  void N66Click();  // "去掉框架"
  void N67Click();  // "平面效果"
  void N70Click();  // text box "删除"
  QMenu* PopupMenu6 = nullptr;  // text box menu
  QMenu* PopupMenu8 = nullptr;  // browser menu
  QAction* N61 = nullptr, * N63 = nullptr, * N64 = nullptr, * N66 = nullptr, * N67 = nullptr, * N70 = nullptr;
  QAction* N72 = nullptr, * N74 = nullptr, * N75 = nullptr, * N77 = nullptr, * N79 = nullptr;
  QAction* N71 = nullptr;  // item of the picture menu
  // Connects timers, players, mouse handlers and menus (once; also queued at creation).
  void ConnectLivingParts();
  QObject* livingParts_ = InstallLivingParts(this);

  // Page turning and item stepping (src/player/page_navigation.cpp, item_stepper.cpp).
  void SpeedButton33Click(); void Image43Click(); void Label35Click();  // first page "最前一页"
  void SpeedButton31Click(); void Image41Click(); void Label33Click();  // previous page "上一页"
  void SpeedButton32Click(); void Image42Click(); void Label34Click();  // next page "下一页"
  void SpeedButton34Click(); void Image44Click(); void Label36Click();  // last page "最后一页"
  void SpeedButton44Click(); void Label44Click(); void Image52Click();  // next item "下一个"
  void SpeedButton43Click(); void Label43Click(); void Image51Click();  // previous item "上一个"
  // "连接设置" of the buttons', pictures' and titles' popup menus: home-page /
  // mail address, link editor (src/player/link_commands.cpp).
  void N1Click();
  void N24Click();
  void N31Click();
  QAction* N1 = nullptr, * N24 = nullptr, * N31 = nullptr;
  // Connects the page, step, minimize and close tool controls and the
  // "连接设置" items (once; also queued at creation; src/player/main_window.cpp).
  void ConnectPageTools();
  QObject* pageTools_ = InstallPageTools(this);

  // Design-time deletes of the buttons' "删除" (N15), the pictures' "删除" (N23)
  // and the titles' "删除" (N40), on CurrentControlSection
  // (src/editing/button_delete.cpp, picture_delete.cpp, title_delete.cpp).
  // Each takes the undo backup just before its first write; a section of
  // another kind, or a refused delete, writes nothing.
  void N15Click();
  void N23Click();
  void N40Click();
  // The other commands of the pictures' and titles' menus and "设置边框" of the
  // background menu (src/editing/property_commands.cpp).
  void N9Click(); void N10Click(); void N11Click(); void N12Click();
  void N25Click(); void N26Click(); void N27Click(); void N28Click();
  void N32Click(); void N33Click(); void N34Click(); void N36Click();
  void N37Click(); void N38Click(); void N41Click(); void N6Click();
  // The other commands of the buttons' menu (src/editing/button_property_commands.cpp).
  void N14Click(); void N16Click(); void N17Click(); void N18Click(); void N21Click(); void N22Click();
  // The tooltip switch "注释" (Button10): the hints of the editable windows'
  // controls follow the designer's "显示控件注释" (src/editing/hint_switch.cpp).
  void Button10Click();

  // Minimize and close tools (src/player/minimize_close_tools.cpp).
  void SpeedButton35Click(); void Image39Click(); void Label31Click();  // minimize "最小化"
  void SpeedButton36Click(); void Image40Click(); void Label32Click();  // close "关闭"

  // Hover looks (src/player/hover_restorer.cpp, picture_hover.cpp, decorations.cpp).
  // Mouse moves of the main and sub pictures Image8..Image37.
  void PictureMouseMove(int imageNumber, Qt::MouseButtons buttons, int x, int y);
  // Presses and moves of the decoration pictures Image3..Image7 and frames
  // Shape2..Shape6 (by component name), and the frames' right click.
  void DecorationMouseDown(const QString& component, int x, int y);
  void DecorationMouseMove(const QString& component, Qt::MouseButtons buttons, int x, int y);
  void ShapeContextPopup(int shapeNumber);
  // Items of the picture menu PopupMenu3 the picture handlers read and tick:
  // "移动", "加入图像", "透明", "自动大小", "手形鼠标", "经过音效", "点击音效",
  // "自动缩放", "图像转换", "拉伸".
  QAction* N7 = nullptr, * N9 = nullptr, * N11 = nullptr, * N12 = nullptr, * N25 = nullptr;
  QAction* N26 = nullptr, * N27 = nullptr, * N28 = nullptr, * N56 = nullptr, * N84 = nullptr;

  // The title bar picture Image38 and its menu (src/player/title_bar_picture.cpp).
  void Image38MouseDown(int x, int y);
  void Image38MouseMove(Qt::MouseButtons buttons, int x, int y);
  void Image38MouseUp();
  QMenu* PopupMenu5 = nullptr;
  QAction* N44 = nullptr, * N55 = nullptr, * N46 = nullptr, * N47 = nullptr, * N48 = nullptr;
  QAction* N49 = nullptr, * N50 = nullptr, * N51 = nullptr, * N53 = nullptr;
  void N46Click(); void N47Click(); void N48Click(); void N49Click();
  void N50Click(); void N51Click(); void N53Click(); void N55Click();

  // Click font of the main buttons: "点击字体" (src/player/main_button_font.cpp).
  void N43Click();
  QAction* N43 = nullptr;

  // Skin switch "介面转换" (src/player/skin_switch.cpp).
  void SpeedButton37Click(); void Image45Click(); void Label37Click();
  // Home page, mail, screen saver, attachment (src/player/desktop_tools.cpp).
  void SpeedButton38Click(); void Image46Click(); void Label38Click();  // "我的主页"
  void SpeedButton39Click(); void Image47Click(); void Label39Click();  // "给我写信"
  void SpeedButton40Click(); void Image48Click(); void Label40Click();  // "屏幕保护"
  void SpeedButton42Click(); void Image50Click(); void Label42Click();  // "运行附件"
  // System settings, about and the interface list (src/player/secondary_window_tools.cpp).
  void SpeedButton47Click(); void Image57Click(); void Label46Click();  // "系统设置"
  void SpeedButton45Click(); void Image55Click(); void Label47Click();  // "关于"
  void N57Click(); void N58Click(); void N59Click();                    // "介面转换" items
  QAction* N57 = nullptr, * N58 = nullptr, * N59 = nullptr;
  // Window adjust (src/player/window_adjust.cpp).
  void SpeedButton46Click(); void Image60Click(); void Label48Click();  // "窗体调节"
  void SpeedButton48Click(); void Image61Click(); void Label49Click();  // "窗体调节2"
  void Button6Click();  // the window-adjust state onto the windows
  void N83Click(); void N68Click(); void N82Click();  // "调节设置"
  void N85Click(); void N86Click(); void N87Click();  // "按钮变化"
  QAction* N68 = nullptr, * N82 = nullptr, * N83 = nullptr;
  QAction* N85 = nullptr, * N86 = nullptr, * N87 = nullptr;

  // Connects the tool controls, the hover handlers and the title bar menu
  // (once; also queued at creation).
  void ConnectToolControls();
  QObject* toolControls_ = InstallToolControls(this);

  // In-place editing in design mode (src/editing/main_window_mouse.cpp,
  // control_drag.cpp).
  // The background (Image2 and the window itself): placing the pending
  // control, window dragging, hover arming.
  void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void FormMouseMove(Qt::MouseButtons buttons, int x, int y);
  void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // Buttons SpeedButton1..34, pictures Image3..37 and frames Shape2..6 by
  // component name: one routine per event over the control table.
  void EditMouseDown(const QString& component, Qt::MouseButton button, int x, int y);
  void ButtonMouseMove(const QString& component, Qt::MouseButtons buttons, int x, int y);
  void EditMouseUp(const QString& component, Qt::MouseButton button, int x, int y);
  // Connects the editing mouse handlers and menus (once; also queued at creation).
  void ConnectEditing();
  QObject* editing_ = InstallEditing(this);

  // --- in-place editing (src/editing/editing_menus.cpp, menu_preparation.cpp,
  // inplace_mouse.cpp, picture_commands.cpp) ---
  // The popup menus of the buttons, the background, the pictures and the
  // titles, every item by name (separators too).
  QMenu* PopupMenu1 = nullptr, * PopupMenu2 = nullptr, * PopupMenu3 = nullptr, * PopupMenu4 = nullptr;
  // PopupMenu1: "移动", "一般设置", "字体设置", "加入图片", "点击音效", "手形鼠标",
  // "透明", "删除" and the separators N3, N20, N19.
  QAction* N4 = nullptr, * N14 = nullptr, * N16 = nullptr, * N18 = nullptr, * N22 = nullptr;
  QAction* N21 = nullptr, * N17 = nullptr, * N15 = nullptr;
  QAction* N3 = nullptr, * N20 = nullptr, * N19 = nullptr;
  // PopupMenu2: "移动", "主窗体设置", "设置边框".
  QAction* N2 = nullptr, * N60 = nullptr, * N6 = nullptr;
  // PopupMenu3: "一般设置", "删除" and the separators N8, N42, N80, N81, N13.
  QAction* N10 = nullptr, * N23 = nullptr;
  QAction* N8 = nullptr, * N42 = nullptr, * N80 = nullptr, * N81 = nullptr, * N13 = nullptr;
  // PopupMenu4: "移动", "一般设置", "字体设置", "转换字体", "点击音效", "自动大小",
  // "手形鼠标", "透明", "删除" and the separators N30, N35, N39.
  QAction* N29 = nullptr, * N32 = nullptr, * N33 = nullptr, * N34 = nullptr, * N36 = nullptr;
  QAction* N41 = nullptr, * N37 = nullptr, * N38 = nullptr, * N40 = nullptr;
  QAction* N30 = nullptr, * N35 = nullptr, * N39 = nullptr;
  // The preparations: show, hide and relabel the items that fit the control
  // CurrentControlSection names; run right before each opening.
  void PopupMenu1Change();
  void PopupMenu3Change();
  void PopupMenu4Change();
  // "拉伸", "主窗体设置", "图像转换".
  void N84Click();
  void N60Click();
  void N56Click();
  // Mouse handlers of the titles Label1..49, the tool pictures Image39..61
  // and the tool buttons SpeedButton35..48, by component number: one routine
  // per event over the control table.
  void TitleMouseDown(int number, Qt::MouseButton button, int x, int y);
  void TitleMouseMove(int number, Qt::MouseButtons buttons, int x, int y);
  void TitleMouseUp(int number, Qt::MouseButton button, int x, int y);
  void ToolPictureMouseDown(int number, Qt::MouseButton button, int x, int y);
  void ToolPictureMouseMove(int number, Qt::MouseButtons buttons, int x, int y);
  void ToolPictureMouseUp(int number, Qt::MouseButton button, int x, int y);
  void ToolButtonMouseDown(int number, Qt::MouseButton button, int x, int y);
  void ToolButtonMouseMove(int number, Qt::MouseButtons buttons, int x, int y);
  void ToolButtonMouseUp(int number, Qt::MouseButton button, int x, int y);
  // Makes the menus and connects the handlers (once; also queued at creation).
  void ConnectInPlaceEditing();
  QObject* inPlaceEditing_ = InstallInPlaceEditing(this);

 private:
  void CreateComponents();
  std::array<SpeedButton*, 49> speedButtons_{};
  std::array<Label*, 50> labels_{};
  std::array<Image*, 66> images_{};
  std::array<Shape*, 9> shapes_{};
  std::array<Edit*, 11> edits_{};
  std::array<SpeedButton*, 13> buttons_{};
};

extern TForm3* Form3;
