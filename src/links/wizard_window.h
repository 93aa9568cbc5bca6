#pragma once
// TForm32: the album wizard "Tessaly-连接向导". Opened from the designer's
// "连接向导". Four pages shown in place, one "下一步" (Button1) moving one page
// on: 1 intro notes; 2 the interface (catalog entry, preview); 3 album name and
// pictures, written into main picture 1's link file as they are added; 4 the
// about and settings pictures (only for entries whose `about` is not 0).
// Leaving page 2 loads the chosen interface over the project file (with the
// undo backup first) and only then starts main picture 1's link file afresh.
#include <QString>
#include <QStringList>

#include "links/wizard_pictures.h"
#include "platform/controls.h"
#include "platform/form.h"

class QComboBox;
class Timer;

class TForm32 : public Form {
  Q_OBJECT
 public:
  explicit TForm32(QWidget* parent = nullptr);

  // Page 1: the numbered notes.
  Label* Label1 = nullptr, * Label2 = nullptr, * Label3 = nullptr, * Label4 = nullptr, * Label5 = nullptr;
  // Page 2.
  Label* Label8 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  Image* Image2 = nullptr;
  // Page 3.
  Label* Label10 = nullptr, * Label11 = nullptr, * Label12 = nullptr, * Label13 = nullptr, * Label14 = nullptr;
  Label* Label15 = nullptr;  // pictures added
  Label* Label16 = nullptr;  // pages
  Edit* Edit1 = nullptr;     // album name
  Edit* Edit2 = nullptr;     // chosen pictures (read-only)
  SpeedButton* SpeedButton1 = nullptr;  // "打  开"
  SpeedButton* SpeedButton2 = nullptr;  // "添   加"
  Shape* Shape1 = nullptr, * Shape2 = nullptr;
  // Page 4.
  Label* Label17 = nullptr, * Label18 = nullptr, * Label19 = nullptr, * Label20 = nullptr;
  Edit* Edit3 = nullptr, * Edit4 = nullptr;  // about / settings picture (stored paths)
  SpeedButton* SpeedButton3 = nullptr, * SpeedButton4 = nullptr;
  // Command and hidden state.
  SpeedButton* Button1 = nullptr;  // "下一步" / "完  成"
  Edit* Edit5 = nullptr;           // "Kestrune" while set up
  Label* Label9 = nullptr;         // interface file being loaded
  Timer* Timer1 = nullptr;         // timed append, 10 ms

  // Wizard state.
  int WizardEntry = 1;
  int WizardAbout = 0;
  int WizardPageSize = 1;
  int WizardFileIndex = 0;
  QStringList ChosenFiles;  // full paths, as the picture dialog gave them

  void FormShow() override;
  void FormActivate() override;
  void ComboBox1Change();
  void Button1Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void Timer1Timer();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void FormClose(TCloseAction& action) override;

  const WizardPictures& pictures() const { return pictures_; }

 private:
  void showPage(int page);
  void choosePicture(Edit* target);
  void addPicture(const QString& file);
  QString programFolder() const;

  WizardPictures pictures_;
};

extern TForm32* Form32;
