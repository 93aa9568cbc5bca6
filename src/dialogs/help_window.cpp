/*
 * Shows the viewer's shortcut keys as labels built from one table, in two sets that share the same
 * area. The constructor creates all labels once; each showing then picks the browsing or the
 * slide-show set from the state of Form27, while the music keys stay visible throughout.
 */
#include "dialogs/help_window.h"

#include <QPushButton>

#include "media/transition_view.h"
#include "media/viewer_window.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/label.h"

TForm41* Form41 = nullptr;

namespace {

const char* const kBrowsingHeading = "<Tessaly>可以浏览Bmp、Jpg格式的图片，其快捷操作如下：";
const char* const kSlideShowHeading = "<Tessaly>具有图片转换效果功能，其快捷操作如下：";

// The label number is one-based and gives both the object name and the slot in labels_, so it must
// be unique: a repeated number would overwrite the earlier pointer.
struct Row {
  int label;
  const char* caption;
  int x, y;
  bool shown;
};
// The slide-show keys stand where the browsing keys do.
const Row kRows[] = {
    {1, kBrowsingHeading, 12, 12, true},
    {3, "下一图像： “ 空格键 ”", 28, 36, true},
    {4, "上一图像： “ 退格键 ”", 28, 56, true},
    {5, "幻灯片播放： “ 回车键 ”", 28, 76, true},
    {6, "放大： “ + ”", 28, 96, true},
    {7, "缩小： “ - ”", 200, 36, true},
    {8, "实际大小： “ \\ ”", 200, 56, true},
    {9, "最适合缩放： “ 0 ”", 200, 76, true},
    {10, "退出： “ Esc ”", 200, 96, true},
    {16, "平铺： “ B ”", 28, 36, false},
    {17, "居中： “ N ”", 28, 56, false},
    {18, "拉伸： “ M ”", 28, 76, false},
    {19, "清除前一图片： “ V ”", 200, 36, false},
    {20, "退出幻灯片播放： “ 回车键 ”", 200, 56, false},
    {2, "<Tessaly>可以同时播放音频文件，其快捷操作如下：", 12, 136, true},
    {11, "下一首音乐： “ 6 ”", 28, 160, true},
    {12, "上一首音乐： “ 4 ”", 28, 180, true},
    {13, "暂停/播放： “ 5 ”", 28, 200, true},
    {14, "最后一首音乐：“2”", 200, 160, true},
    {15, "最前一首音乐：“8”", 200, 180, true},
};

}  // namespace

TForm41::TForm41(QWidget* parent) : SettingsDialog("Form41", parent) {
  SetCaption(QStringLiteral("帮助说明"));
  for (const Row& r : kRows) {
    auto* l = new Label(this, QStringLiteral("Label%1").arg(r.label));
    l->setCaption(QString::fromUtf8(r.caption));
    l->setTransparent(true);
    l->move(r.x, r.y);
    l->setVisible(r.shown);
    labels_[r.label - 1] = l;
  }
  XP_Button1 = new QPushButton(QStringLiteral("确  定"), this);
  XP_Button1->setObjectName(QStringLiteral("XP_Button1"));
  // Centred in the row's client width of 394: 157 + 80 + 157.
  XP_Button1->setGeometry(157, 260, 80, 26);
  connect(XP_Button1, &QPushButton::clicked, this, [this] { guard([this] { XP_Button1Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm41::DialogActivate() {
  // isHidden tells whether PicShow1 itself was hidden, whatever its parents' state, whereas
  // isVisible would also be false under a hidden parent. Without Form27 or PicShow1 the browsing
  // keys are shown.
  const bool slideShow = Form27 && Form27->PicShow1 && !Form27->PicShow1->isHidden();
  label(1)->setCaption(QString::fromUtf8(slideShow ? kSlideShowHeading : kBrowsingHeading));
  // Both loops use the same flag with opposite sense, so the overlapping labels 3 and 16, both at
  // 28, 36, never show together. Labels 2 and 11 to 15 are left alone.
  for (int k = 3; k <= 10; ++k) label(k)->setVisible(!slideShow);
  for (int k = 16; k <= 20; ++k) label(k)->setVisible(slideShow);
}

void TForm41::XP_Button1Click() { Close(); }
