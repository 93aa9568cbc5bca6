#pragma once
// TForm8: the link settings window. It edits the link file of one main control
// (main button, main picture or main title) page by page, in two page sets:
// tab "转换变化" (titles and pictures, counted by `fontpic`) and tab "连接设置"
// (links, counted by `line`).
//
// Its Caption names the main control ("Sbutton1" .. "Slabel10");
// the hidden labels Label63 (kind) and Label64 (link code) go with it. An opener
// sets those three and the layout of the kind, hides the designer and the
// palette, disables the main window and the rim window, and shows the window;
// the activation opens the link file (creating it when missing) and loads page 1.
//
// Families of components are tables: edit(n) is `Edit<n>`, label(n) `Label<n>`,
// button(n) `Button<n>`, each with its original objectName.
#include <QString>

#include "links/link_file.h"
#include "platform/form.h"

class Edit;
class Timer;
class Label;
class SpeedButton;
class QTabWidget;
class QWidget;
class LinkEditorPages;

class TForm8 : public Form {
  Q_OBJECT
 public:
  explicit TForm8(QWidget* parent = nullptr);
  ~TForm8() override;

  // The two tabs and their page sets.
  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "转换变化": titles and pictures
  QWidget* TabSheet2;  // "连接设置": links

  // Parameters set by the opener (hidden).
  Label* Label63;  // kind: "sbutton", "spicture" or "slabel"
  Label* Label64;  // link code: "b10000" .. "l100000"
  // Working state (hidden).
  Label* Label65;         // item text file stem being edited
  Edit* Edit71;           // reload guard: any text = activations do nothing
  SpeedButton* Button43;  // writes the starting content of a missing link file
  SpeedButton* Button44;  // caption "Button44": activation loads page 1
  // Page labels: current / count of the titles-and-pictures set and of the links.
  Label* Label23;
  Label* Label26;
  Label* Label28;
  Label* Label31;

  // Page commands of tab "转换变化" and of tab "连接设置".
  SpeedButton* SpeedButton3;   // clear
  SpeedButton* SpeedButton4;   // previous
  SpeedButton* SpeedButton5;   // next
  SpeedButton* SpeedButton11;  // delete the last page
  SpeedButton* SpeedButton12;  // add a page
  SpeedButton* SpeedButton8;
  SpeedButton* SpeedButton9;
  SpeedButton* SpeedButton10;
  SpeedButton* SpeedButton13;
  SpeedButton* SpeedButton14;
  // "退  出" / "确  定" of each tab.
  SpeedButton* BitBtn1;
  SpeedButton* BitBtn2;
  SpeedButton* BitBtn3;
  SpeedButton* BitBtn4;

  // Edit1..Edit20 titles, Edit21..Edit40 pictures, Edit41..Edit60 links of items 1..20.
  Edit* edit(int n) const;
  // Label3..Label22 link captions, Label43..Label62 item captions of tab "转换变化".
  Label* label(int n) const;
  // Button1..Button20 picture pickers, Button23..Button42 link pickers,
  // Button55..Button74 item text buttons.
  SpeedButton* button(int n) const;
  // The item caption of tab "转换变化" that stands before item i (screen order:
  // Label43.. down the left column, Label53.. up the right column).
  static int itemLabelNumber(int item);

  // The link file being edited (LinkEditorIni) and its path.
  LinkFile LinkEditorIni;
  QString LinkEditorIniPath;
  // Leading part cut from a picked path: 0 in a CD album, else the length of the
  // program folder's text.
  int LinkBaseFolderLength = 0;

  // Handlers.
  // Activation: each show by the program, and each time the window system
  // activates the window after another of the album's windows (a TFormN) was
  // active; dialogs and message boxes in between do not count.
  void FormShow() override;
  void FormActivate() override;
  void FormClose(TCloseAction& action) override;
  void Button43Click();
  void Button44Click();
  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn2Click();  // save the titles-and-pictures page
  void BitBtn4Click();  // save the link page
  // Page commands (also called by the page tools).
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton11Click();
  void SpeedButton12Click();
  void SpeedButton8Click();
  void SpeedButton9Click();
  void SpeedButton10Click();
  void SpeedButton13Click();
  void SpeedButton14Click();
  // Pickers: Button1..Button20 fill the pictures, Button23..Button42 the links;
  // one routine, which each named handler enters.
  void PickerClick(int buttonNumber);
  void Button1Click(); void Button2Click(); void Button3Click(); void Button4Click(); void Button5Click();
  void Button6Click(); void Button7Click(); void Button8Click(); void Button9Click(); void Button10Click();
  void Button11Click(); void Button12Click(); void Button13Click(); void Button14Click(); void Button15Click();
  void Button16Click(); void Button17Click(); void Button18Click(); void Button19Click(); void Button20Click();
  void Button23Click(); void Button24Click(); void Button25Click(); void Button26Click(); void Button27Click();
  void Button28Click(); void Button29Click(); void Button30Click(); void Button31Click(); void Button32Click();
  void Button33Click(); void Button34Click(); void Button35Click(); void Button36Click(); void Button37Click();
  void Button38Click(); void Button39Click(); void Button40Click(); void Button41Click(); void Button42Click();
  void Button21Click();  // sets up the picture picker for the kind
  void Button22Click();  // sets up the link picker
  // Text buttons Button55..Button74 (item 1..20); one routine, which each
  // named handler enters.
  void TextButtonClick(int item);
  void Button55Click(); void Button56Click(); void Button57Click(); void Button58Click(); void Button59Click();
  void Button60Click(); void Button61Click(); void Button62Click(); void Button63Click(); void Button64Click();
  void Button65Click(); void Button66Click(); void Button67Click(); void Button68Click(); void Button69Click();
  void Button70Click(); void Button71Click(); void Button72Click(); void Button73Click(); void Button74Click();

  // Tools of the second button row (link_editor_tools.cpp): "全部删除" of tab
  // "转换变化" (SpeedButton6, Timer2) and of tab "连接设置" (SpeedButton2,
  // Timer1), "快速连接" (SpeedButton1) and "数据转换" (SpeedButton7).
  SpeedButton* SpeedButton1 = nullptr;
  SpeedButton* SpeedButton2 = nullptr;
  SpeedButton* SpeedButton6 = nullptr;
  SpeedButton* SpeedButton7 = nullptr;
  Timer* Timer1 = nullptr;
  Timer* Timer2 = nullptr;
  void buildToolRow();
  void SpeedButton6Click();
  void Timer2Timer();
  void SpeedButton2Click();
  void Timer1Timer();
  void SpeedButton1Click();
  void SpeedButton7Click();

  // The opening contract: prepareFor sets the caption ("Sbutton3"), the kind
  // (Label63) and the link code (Label64) of main control n and the layout of
  // its kind; openOverAlbum hides the designer and the palette, disables the
  // main window and the rim window and shows this window, which activates it.
  void prepareFor(LinkKind kind, int n);
  void openOverAlbum();

  // Layouts of the kinds. The close puts the button layout back.
  void setButtonLayout();
  void setPictureLayout();
  void setTitleLayout();

  // Picker set-up made by Button21Click / Button22Click: filter of the next pick.
  QString PictureFilter;
  QString LinkFilter;

 protected:
  bool event(QEvent* event) override;

 private:
  void buildTab(QWidget* tab, bool links);
  void buildCommandRow(QWidget* tab, SpeedButton** row, const int* numbers);
  QString programFolder() const;
  QString mediaBase() const;

  Edit* edits_[61] = {};
  Label* labels_[63] = {};
  SpeedButton* buttons_[75] = {};
  LinkEditorPages* pages_ = nullptr;
  bool otherWindowActive_ = false;
  bool activationSkipped_ = false;
};

extern TForm8* Form8;
