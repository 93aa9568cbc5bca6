/*
 * Builds the lists that pair each section name with the control it configures, together with the
 * show rule, default size or variant it needs. The small builders fill one LoadItem per family,
 * and the functions below string them together in a fixed order. Nothing is read from the project
 * or applied to a control here. The lists hold plain pointers taken from Form3, Form14 and Form15,
 * so those windows must exist before the functions are called.
 */
#include "project/load_order.h"

#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

namespace {

const ShowRule kAlways{ShowRule::Always};

// Sets what the families have in common; the fields of the other families keep the defaults of
// LoadItem.
LoadItem item(LoadItem::Family family, const QString& section) {
  LoadItem i;
  i.family = family;
  i.section = section;
  return i;
}

// Carries no default size, because ApplyButtonSection itself falls back to height 40 and width 80.
LoadItem button(const QString& section, SpeedButton* b, ShowRule rule = kAlways) {
  LoadItem i = item(LoadItem::Button, section);
  i.button = b;
  i.rule = rule;
  return i;
}

// The defaults come height first, then width, as in the picture builder; swapping them would still
// compile.
LoadItem title(const QString& section, Label* l, ShowRule rule = kAlways, int height = 40,
               int width = 80) {
  LoadItem i = item(LoadItem::Title, section);
  i.label = l;
  i.rule = rule;
  i.defaultHeight = height;
  i.defaultWidth = width;
  return i;
}

// The rule is spelled out only to reach the size parameters behind it: 13 high, 50 wide.
LoadItem pageTitle(const QString& section, Label* l) { return title(section, l, kAlways, 13, 50); }

LoadItem picture(const QString& section, Image* im, int height, int width,
                 ShowRule rule = kAlways,
                 PictureMember::Variant variant = PictureMember::Plain) {
  // The rule and default size travel inside the PictureMember; the item's own rule, which buttons
  // and titles use, is not set for a picture.
  LoadItem i = item(LoadItem::Picture, section);
  i.picture = PictureMember{section, im, height, width, rule, variant};
  return i;
}
LoadItem toolPicture(const QString& section, Image* im) { return picture(section, im, 48, 48); }
LoadItem windowPicture(const QString& section, Image* im,
                       PictureMember::Variant v = PictureMember::Plain) {
  return picture(section, im, 41, 84, kAlways, v);
}

// Takes no rule, only the decoration number: 0 for the window frames, 6 to 10 for shape1 to
// shape5.
LoadItem frame(const QString& section, Shape* sh, int decoration) {
  LoadItem i = item(LoadItem::Frame, section);
  i.shape = ShapeMember{section, sh, decoration};
  return i;
}

}  // namespace

// The three form entries carry the Always rule and the three see entries DesignOnly, so at play
// time loading a see section does not show its control.
LoadItems WindowAdjustItems() {
  TForm3* f = Form3;
  const ShowRule designOnly{ShowRule::DesignOnly};
  return {windowPicture("formpic", f->Image60),
          title("formlabel", f->Label48),
          button("formbutton", f->SpeedButton46),
          picture("seepic", f->Image61, 41, 84, designOnly),
          title("seelabel", f->Label49, designOnly),
          button("seebutton", f->SpeedButton48, designOnly)};
}

// Draws on two windows, Form14 and Form15, and both pointers are followed without a check.
LoadItems AboutTitleAndFrameItems() {
  return {title("mailii", Form14->Label39), title("htmii", Form14->Label38),
          frame("form14shape", Form14->Shape1, 0), frame("form15shape", Form15->Shape1, 0)};
}

LoadItems DialogButtonItems() {
  return {button("ok2", Form14->SpeedButton1), button("ok", Form15->SpeedButton1),
          button("soft2", Form15->SpeedButton41)};
}

// Every entry uses the Always rule. The control numbers do not run in step with the section names:
// pagelabel1 belongs to Label35 but pagelabel2 to Label33, so take a pairing from this table and
// never work it out from the number. Three pictures have a variant of their own: changeforpic,
// allpic and picforcaption.
LoadItems ToolItems() {
  TForm3* f = Form3;
  return {
      button("aboutforbutton", f->SpeedButton45),
      button("sysforbutton", f->SpeedButton47),
      title("pageforlabel", f->Label45),
      title("sysforlabel", f->Label46),
      title("aboutforlabel", f->Label47),
      windowPicture("aboutforpic", f->Image55),
      windowPicture("pageforpic", f->Image56),
      windowPicture("sysforpic", f->Image57),
      windowPicture("changeforpic", f->Image58, PictureMember::Changing),
      windowPicture("rimforpic", f->Image59),
      title("next1forlabel", f->Label43),
      title("next2forlabel", f->Label44),
      title("softforlabel", f->Label42),
      title("wallforlabel", f->Label41),
      title("egisforlabel", f->Label40),
      title("mailforlabel", f->Label39),
      title("htmforlabel", f->Label38),
      title("shellforlabel", f->Label37),
      picture("allpic", f->Image54, 48, 48, kAlways, PictureMember::Shared),
      toolPicture("captionpic", f->Image53),
      toolPicture("next1forpic", f->Image51),
      toolPicture("next2forpic", f->Image52),
      toolPicture("softforpic", f->Image50),
      toolPicture("wallforpic", f->Image49),
      toolPicture("egisforpic", f->Image48),
      toolPicture("mailforpic", f->Image47),
      toolPicture("htmforpic", f->Image46),
      toolPicture("shellforpic", f->Image45),
      button("next1", f->SpeedButton43),
      button("next2", f->SpeedButton44),
      button("soft", f->SpeedButton42),
      button("wall", f->SpeedButton41),
      button("egis", f->SpeedButton40),
      button("htm", f->SpeedButton38),
      button("mail", f->SpeedButton39),
      button("shell", f->SpeedButton37),
      pageTitle("pagelabel1", f->Label35),
      pageTitle("pagelabel2", f->Label33),
      pageTitle("pagelabel3", f->Label34),
      pageTitle("pagelabel4", f->Label36),
      toolPicture("pagepic1", f->Image43),
      toolPicture("pagepic2", f->Image41),
      toolPicture("pagepic3", f->Image42),
      toolPicture("pagepic4", f->Image44),
      title("closeforlabel", f->Label32),
      toolPicture("closeforpic", f->Image40),
      button("closeforbutton", f->SpeedButton36),
      title("minimizeforlabel", f->Label31),
      toolPicture("minimizeforpic", f->Image39),
      button("minimizeforbutton", f->SpeedButton35),
      picture("picforcaption", f->Image38, 30, 573, kAlways, PictureMember::TitleBar),
  };
}

// The numbered families, each counted down from its highest member. The sub controls (label,
// picture, button) get the SubControl rule, while their counterparts with an s in front are always
// shown. Both kinds share one numbered row of controls, so the offsets must keep their ranges
// apart.
LoadItems FamilyItems() {
  TForm3* f = Form3;
  const ShowRule sub{ShowRule::SubControl};
  LoadItems items;
  // label1 to label20 sit on label(11) to label(30), above the slabel range of label(1) to
  // label(10).
  for (int n = 20; n >= 1; --n)
    items.push_back(title(QStringLiteral("label%1").arg(n), f->label(n + 10), sub));
  for (int n = 10; n >= 1; --n) items.push_back(title(QStringLiteral("slabel%1").arg(n), f->label(n)));
  // picture1 to picture20 take image(18) to image(37); spicture1 to spicture10 take image(8) to
  // image(17).
  for (int n = 20; n >= 1; --n)
    items.push_back(picture(QStringLiteral("picture%1").arg(n), f->image(n + 17), 48, 48, sub));
  for (int n = 10; n >= 1; --n)
    items.push_back(toolPicture(QStringLiteral("spicture%1").arg(n), f->image(n + 7)));
  // k serves twice: pic5 is image(7) and also decoration 5, the number its rule compares with
  // appear and appear2.
  for (int k = 5; k >= 1; --k)
    items.push_back(picture(QStringLiteral("pic%1").arg(k), f->image(k + 2), 48, 48,
                            ShowRule{ShowRule::Decoration, k}, PictureMember::Decoration));
  items.push_back(frame("form3shape", f->Shape1, 0));
  // Shape1 is the window frame, so shape1 starts at shape(2) with decoration 6 and shape5 ends at
  // shape(6) with decoration 10.
  for (int n = 5; n >= 1; --n)
    items.push_back(frame(QStringLiteral("shape%1").arg(n), f->shape(n + 1), n + 5));
  // Written out one by one because the buttons 34, 32, 31 and 33 follow no fixed offset from the
  // section number.
  items.push_back(button("pagebutton4", f->SpeedButton34));
  items.push_back(button("pagebutton3", f->SpeedButton32));
  items.push_back(button("pagebutton2", f->SpeedButton31));
  items.push_back(button("pagebutton1", f->SpeedButton33));
  // button1 to button20 take speedButton(11) to speedButton(30), which leaves 1 to 10 for the
  // sbutton sections.
  for (int n = 20; n >= 1; --n)
    items.push_back(button(QStringLiteral("button%1").arg(n), f->speedButton(n + 10), sub));
  for (int n = 10; n >= 1; --n)
    items.push_back(button(QStringLiteral("sbutton%1").arg(n), f->speedButton(n)));
  return items;
}
