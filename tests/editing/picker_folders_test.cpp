// Every file picker of the design windows opens in the album folder (the
// picture manager's converter in the manager's folder), never in the folder
// the program was started from. The album is a CD album, whose media folder
// is empty, and the pickers are cancelled, so nothing is written.
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <functional>

#include "dialogs/attachment_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/music_window.h"
#include "dialogs/page_list_window.h"
#include "dialogs/text_entry_window.h"
#include "editing/editing_fixture.h"
#include "editing/property_commands.h"
#include "links/link_editor_window.h"
#include "links/wizard_window.h"
#include "media/format_converter_window.h"
#include "media/picture_manager_window.h"
#include "windows/rim_settings_window.h"

namespace picker_folders_test {

class PickerFoldersTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    ASSERT_TRUE(shellFolder_.isValid());
    launchedFrom_ = QDir::currentPath();
    QDir::setCurrent(shellFolder_.path());  // where a person's shell stood
  }
  void TearDown() override {
    QDir::setCurrent(launchedFrom_);
    EditingTest::TearDown();
  }

  void cdAlbum() {
    CdAlbum = true;
    Form1->Edit1->setText(QString());
  }

  static void clickButton(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }
  static void pick(QComboBox* box, const QString& item) { box->setCurrentIndex(box->findText(item)); }

  QTemporaryDir shellFolder_;
  QString launchedFrom_;
};

TEST_F(PickerFoldersTest, EveryPickerOpensInTheAlbumFolder) {
  start();
  windows_.add(Form8, Form17, Form18, Form19, Form21, Form24, Form30, Form32);
  cdAlbum();
  struct Case {
    const char* picker;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"加入图像", [&] {
         CurrentControlSection = "spicture1";
         choose("N9", true, &PropertyCommands::N9Click);
       }},
      {"button picture", [&] {
         CurrentControlSection = "sbutton2";
         choose("N18", true, &PropertyCommands::N18Click);
       }},
      {"click sound", [&] {
         CurrentControlSection = "spicture1";
         choose("N26", true, &PropertyCommands::N26Click);
       }},
      {"hover picture", [&] {
         CurrentControlSection = "spicture1";
         form_->N56->setChecked(true);
         form_->N56Click();
       }},
      {"picture browser background", [&] {
         CurrentControlSection = "picshell";
         form_->N77->setChecked(true);
         form_->N77Click();
       }},
      {"title bar picture", [&] {
         CurrentControlSection = "picforcaption";
         form_->N55->setChecked(true);
         form_->N55Click();
       }},
      {"settings window OK glyph", [&] {
         CurrentControlSection = "ok";
         Form15->N18->setChecked(true);
         Form15->N18Click();
       }},
      {"about window link sound", [&] {
         CurrentControlSection = "htmii";
         Form14->N36->setChecked(true);
         Form14->N36Click();
       }},
      {"interface list", [&] { clickButton(Form11->SpeedButton1); }},
      {"interface load", [&] {
         fakes_.messages->answers = {MessageService::AnswerNo};
         Form6->N5Click();
       }},
      {"window settings picture", [&] { Form5->Button3Click(); }},
      {"rim picture", [&] { TForm30::PickRimPicture(); }},
      {"background music", [&] { clickButton(Form18->Button1); }},
      {"page pictures", [&] { clickButton(Form21->Button1); }},
      {"batch click sound", [&] {
         pick(Form24->ComboBox4, "按钮控件");
         pick(Form24->ComboBox5, "点击音效");
         clickButton(Form24->Button2);
       }},
      {"attachment", [&] { clickButton(Form19->Button1); }},
      {"text entry", [&] { clickButton(Form17->Button2); }},
      {"wizard pictures", [&] { clickButton(Form32->SpeedButton1); }},
      {"wizard window picture", [&] { clickButton(Form32->SpeedButton3); }},
      {"link editor picture", [&] { Form8->PickerClick(1); }},
      {"link editor link", [&] { Form8->PickerClick(23); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picker);
    fakes_.pickers->openFolders.clear();
    c.open();
    EXPECT_EQ(fakes_.pickers->openFolders, QStringList{album_.root()});
  }
}

// The converter opens in the folder the picture manager shows; without one,
// in the album folder.
TEST_F(PickerFoldersTest, ConverterOpensInTheManagersFolder) {
  start();
  windows_.add(Form42, Form47);
  QTemporaryDir photos;
  for (const QString& shown : {photos.path(), QString()}) {
    Form42->Edit1->setText(shown);
    fakes_.pickers->openFolders.clear();
    clickButton(Form47->XP_Button1);
    EXPECT_EQ(fakes_.pickers->openFolders, QStringList{shown.isEmpty() ? album_.root() : shown});
  }
}

// The save dialog of the import check (a picked file outside the album)
// opens on the picked file's own name, where the last copy went while that
// folder is there in the album; else in the album folder, never in the folder
// the program was started from.
TEST_F(PickerFoldersTest, ImportCopyOpensOnThePickedNameWhereTheLastCopyWent) {
  start();
  QTemporaryDir outside;
  const QString far = outside.filePath("far.jpg");
  const QString near = outside.filePath("near.JPG");
  for (const QString& photo : {far, near}) QImage(8, 8, QImage::Format_RGB32).save(photo, "JPG");
  QDir(album_.root()).mkpath("photos");
  const QString copy = album_.path("\\photos\\far.jpg");
  fakes_.pickers->files = {far, copy};  // the pick, then the copy's name
  Form5->Button3Click();
  ASSERT_TRUE(QFile::exists(copy));
  fakes_.pickers->files = {near};  // the pick; the save dialog is cancelled
  Form5->Button3Click();
  fakes_.pickers->files = {near, outside.filePath("saved outside.jpg")};  // refused: not in the album
  Form5->Button3Click();
  fakes_.pickers->files = {near};
  Form5->Button3Click();
  QDir(album_.path("\\photos")).removeRecursively();
  fakes_.pickers->files = {far};
  Form5->Button3Click();
  EXPECT_EQ(fakes_.pickers->saveFolders,
            (QStringList{album_.root() + "/far.jpg", album_.path("\\photos\\near.JPG"),
                         album_.path("\\photos\\near.JPG"), album_.root() + "/near.JPG", album_.root() + "/far.jpg"}));
}

}  // namespace picker_folders_test
