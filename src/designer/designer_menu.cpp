// The designer's main menu MainMenu1, built from one table.
#include <QMenu>
#include <QMenuBar>

#include "designer/designer_window.h"

namespace {

// Each flag is a bit of its own, since CreateMenu tests Row::flags with &. The enum is unscoped so
// that a value converts to unsigned without a cast, and two flags joined with | still fit the
// field. Separator is tested first and ends the row's handling, so another flag beside it would
// have no effect.
enum Flag : unsigned {
  Plain = 0,
  Separator = 1,
  Checkable = 2,
  Hidden = 4,
  Disabled = 8,
};

// One row per item, in menu order. depth 0 is the menu bar; a row followed by
// deeper rows is a submenu. A row without a name has no component name (the
// menus themselves and the three items of "适应设置").
struct Row {
  // Index into the four entries of open[] in CreateMenu, so 3 is the deepest level. A row may go
  // at most one level deeper than the row before it; a bigger jump would find an empty entry or
  // the menu of an earlier branch.
  int depth;
  const char* name;
  const char* caption;
  // Where CreateMenu leaves the finished action, for ConnectToolCommands and others to find;
  // nullptr for rows that no code needs to reach.
  QAction* TForm6::*member;
  unsigned flags;
};

// One argument gives both the object name (#n) and the member pointer, so the two cannot drift
// apart.
#define ITEM(d, n, c, f) {d, #n, c, &TForm6::n, f}
#define MENU(d, c) {d, nullptr, c, nullptr, Plain}
// The "-" is not read: CreateMenu turns the row into a separator by its flag.
#define SEP(d) {d, nullptr, "-", nullptr, Separator}

// The order of the rows is the structure: moving a row without its deeper followers hangs those
// under another menu.
const Row kMenu[] = {
    MENU(0, "文件"),
    ITEM(1, N23, "新建", Plain),
    SEP(1),
    ITEM(1, N6, "保存介面", Plain),
    ITEM(1, N5, "载入介面", Plain),
    ITEM(1, N24, "完成", Plain),
    SEP(1),
    ITEM(1, N8, "退 出", Plain),

    MENU(0, "操作"),
    ITEM(1, N17, "撤消上次操作", Disabled),
    ITEM(1, N18, "恢复上次操作", Disabled),
    SEP(1),
    ITEM(1, N144, "显示控件注释", Checkable),
    ITEM(1, N16, "控件焦点提示", Checkable),
    ITEM(1, N33, "焦点提示颜色", Plain),
    ITEM(1, N149, "背景颜色", Plain),
    SEP(1),
    ITEM(1, N44, "快捷控件设置", Plain),
    ITEM(1, N136, "连接向导", Plain),

    MENU(0, "工具"),
    ITEM(1, N126, "附件制作工具", Plain),
    ITEM(1, N129, "图像浏览设置", Plain),
    ITEM(1, N150, "图像格式转换", Plain),
    ITEM(1, N131, "1", Hidden),
    ITEM(1, N210, "2", Hidden),
    ITEM(1, N310, "3", Hidden),
    ITEM(1, N410, "4", Hidden),
    ITEM(1, N125, "5", Hidden),
    SEP(1),
    ITEM(1, N128, "图像编辑工具", Plain),
    ITEM(1, N132, "记事本", Plain),
    ITEM(1, N127, "计算器", Plain),
    ITEM(1, N130, "录音机", Plain),

    ITEM(0, N25, "运行", Plain),

    MENU(0, "窗体设置"),
    ITEM(1, form11, "启动窗体", Plain),
    ITEM(1, Form21, "修饰窗体", Plain),
    ITEM(1, Form31, "主窗体", Plain),
    ITEM(1, N38, "副窗体", Hidden),
    ITEM(1, N39, "结束窗体", Plain),
    SEP(1),
    ITEM(1, N41, "系统设置窗体", Plain),
    ITEM(1, N42, "关于窗体", Plain),

    MENU(0, "基本设置"),
    ITEM(1, N134, "背景音乐", Plain),
    SEP(1),
    ITEM(1, N3, "关联设置", Plain),
    ITEM(1, N4, "连接设置", Hidden),
    ITEM(1, N145, "全屏设置", Plain),
    ITEM(1, N9, "适应设置", Hidden),
    MENU(2, "全屏适应"),
    MENU(2, "操作系统适应"),
    MENU(2, "各分辨率适应"),
    ITEM(1, N10, "其它设置", Plain),

    MENU(0, "控件"),
    ITEM(1, N34, "主控件", Plain),
    MENU(2, "按钮控件"),
    ITEM(3, N54, "主按钮", Plain),
    ITEM(3, N55, "副按钮", Plain),
    MENU(2, "图像控件"),
    ITEM(3, N56, "主图像", Plain),
    ITEM(3, N57, "副图像", Plain),
    MENU(2, "标题控件"),
    ITEM(3, N58, "主标题", Plain),
    ITEM(3, N59, "副标题", Plain),
    ITEM(1, N35, "装饰控件", Plain),
    ITEM(2, N52, "图像装饰控件", Plain),
    ITEM(2, N53, "框架装饰控件", Plain),
    SEP(1),
    ITEM(1, N37, "工具控件", Plain),
    ITEM(2, N60, "标题栏", Plain),
    MENU(2, "关闭"),
    ITEM(3, N76, "按钮模式", Plain),
    ITEM(3, N77, "图像模式", Plain),
    ITEM(3, N78, "标题模式", Plain),
    MENU(2, "最小化"),
    ITEM(3, N79, "按钮模式", Plain),
    ITEM(3, N80, "图像模式", Plain),
    ITEM(3, N81, "标题模式", Plain),
    MENU(2, "介面转换"),
    ITEM(3, N82, "按钮模式", Plain),
    ITEM(3, N83, "图像模式", Plain),
    ITEM(3, N84, "标题模式", Plain),
    MENU(2, "页转换"),
    ITEM(3, N85, "按钮模式", Plain),
    ITEM(3, N86, "图像模式", Plain),
    ITEM(3, N87, "标题模式", Plain),
    MENU(2, "个转换"),
    ITEM(3, N88, "按钮模式", Plain),
    ITEM(3, N89, "图像模式", Plain),
    ITEM(3, N90, "标题模式", Plain),
    ITEM(2, N70, "变化图像", Plain),
    ITEM(2, N66, "标题图像", Plain),
    MENU(2, "主页连接"),
    ITEM(3, N93, "按钮模式", Plain),
    ITEM(3, N94, "图像模式", Plain),
    ITEM(3, N95, "标题模式", Plain),
    MENU(2, "页数"),
    ITEM(3, N91, "标题模式", Plain),
    ITEM(3, N92, "图像模式", Plain),
    ITEM(2, N69, "共享文本", Plain),
    ITEM(2, N73, "启动图像", Plain),
    MENU(2, "屏幕保护"),
    ITEM(3, N99, "按钮模式", Plain),
    ITEM(3, N100, "图像模式", Plain),
    ITEM(3, N101, "标题模式", Plain),
    MENU(2, "附件"),
    ITEM(3, N102, "按钮模式", Plain),
    ITEM(3, N103, "图像模式", Plain),
    ITEM(3, N104, "标题模式", Plain),
    MENU(2, "系统设置"),
    ITEM(3, N96, "按钮模式", Plain),
    ITEM(3, N97, "图像模式", Plain),
    ITEM(3, N98, "标题模式", Plain),
    MENU(2, "关于"),
    ITEM(3, N105, "按钮模式", Plain),
    ITEM(3, N106, "图像模式", Plain),
    ITEM(3, N107, "标题模式", Plain),
    ITEM(2, N113, "框架图像", Plain),
    ITEM(2, IE1, "窗体调节", Plain),
    ITEM(3, N45, "按钮模式", Plain),
    ITEM(3, N137, "图像模式", Plain),
    ITEM(3, N138, "标题模式", Plain),
    ITEM(2, N110, "浏览按钮", Hidden),
    ITEM(3, N139, "按钮模式", Plain),
    ITEM(3, N140, "图像模式", Plain),
    ITEM(3, N141, "标题模式", Plain),
    ITEM(2, N142, "共享图像", Plain),
    ITEM(2, N109, "图像浏览器", Plain),
    ITEM(1, N114, "设置控件", Hidden),
    ITEM(2, N115, "音乐按钮", Plain),
    ITEM(2, N116, "提示音按钮", Plain),
    ITEM(2, N117, "连接按钮", Plain),
    ITEM(2, N118, "自动激活按钮", Plain),
    ITEM(2, N119, "附件按钮", Plain),
    ITEM(2, N143, "确定按钮", Plain),
    ITEM(1, N120, "关于控件", Hidden),
    ITEM(2, N121, "确定按钮", Plain),
    ITEM(2, N122, "我的主页", Plain),
    ITEM(2, N123, "给我写信", Plain),

    MENU(0, "帮助"),
    ITEM(1, N21, "使用帮助", Plain),
    SEP(1),
    ITEM(1, N27, "关于...", Plain),

    ITEM(0, N29, "最小化", Plain),
};

#undef ITEM
#undef MENU
#undef SEP

}  // namespace

// Builds the bar in one pass over kMenu with a look at the next row to tell a submenu from an
// item. It has to run before ConnectToolCommands, which skips items whose pointers are still null.
void TForm6::CreateMenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // Keeps the bar inside the window on platforms that would otherwise move it to a system-wide
  // menu bar.
  MainMenu1->setNativeMenuBar(false);
  // The menu open at each depth (depth 0: the bar itself).
  QWidget* open[4] = {MainMenu1, nullptr, nullptr, nullptr};
  const int rows = int(std::size(kMenu));
  for (int i = 0; i < rows; ++i) {
    const Row& r = kMenu[i];
    // The latest menu opened at this depth. Going back up needs no cleanup, because the next
    // submenu of a level overwrites its entry.
    QWidget* parent = open[r.depth];
    const auto addTo = [parent](QAction* a) { parent->addAction(a); };
    if (r.flags & Separator) {
      auto* sep = new QAction(parent);
      sep->setSeparator(true);
      addTo(sep);
      continue;
    }
    // N34 at depth 1 is followed by a row of depth 2 and becomes a submenu; N54 at depth 3 is
    // followed by N55 at depth 3 and stays an item. The test of i + 1 comes first, so the last row
    // does not read past the table.
    const bool submenu = i + 1 < rows && kMenu[i + 1].depth > r.depth;
    QAction* action = nullptr;
    if (submenu) {
      auto* menu = new QMenu(QString::fromUtf8(r.caption), parent);
      // A submenu is handled through its own action, so name, flags and member work as for an
      // item: Hidden on N9 hides the whole submenu with its three entries.
      action = menu->menuAction();
      open[r.depth + 1] = menu;
    } else {
      action = new QAction(QString::fromUtf8(r.caption), parent);
    }
    if (r.name) action->setObjectName(QString::fromLatin1(r.name));
    action->setCheckable(r.flags & Checkable);
    action->setVisible(!(r.flags & Hidden));
    action->setEnabled(!(r.flags & Disabled));
    addTo(action);
    // Rows made by MENU have no member and are reachable only through the menu itself.
    if (r.member) this->*(r.member) = action;
  }
}
