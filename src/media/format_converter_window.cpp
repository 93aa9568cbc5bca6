/*
 * Converts the picked pictures one after another without blocking the window's event loop.
 * StartBatch() copies the picked names and disables the window, NextFile() settles target and
 * password for one name and gives the job to worker_, and a queued call brings the result to
 * FileDone(), which steps index_ on and calls NextFile() again. When the names run out, or a
 * failure stops the batch, EndBatch() enables the window and emits batchFinished(). The batch
 * fields are used on the GUI thread alone, since the worker gets its own copy of the job.
 */
#include "media/format_converter_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <algorithm>

#include "app/program_end.h"
#include "dialogs/dialog_frame.h"
#include "media/converter_path_window.h"
#include "media/folder_tree_view.h"
#include "media/picture_manager_window.h"
#include "media/ptt_picture.h"
#include "media/tool_button.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "player/playback_context.h"

TForm47* Form47 = nullptr;

namespace {
const QString kFilter = QStringLiteral("Picture File  (*.jpg;*.bmp;*.ptt;)|*.jpg;*.bmp;*.ptt");
const char* const kFormats[] = {"Jpg", "Bmp", "Ptt"};

QString withSlash(const QString& folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }
}  // namespace

TForm47::TForm47(QWidget* parent) : Form("Form47", parent) {
  SetCaption(QStringLiteral("图片格式转换"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu | biMinimize);
  SetClientWidth(520);
  SetClientHeight(400);
  worker_.setMaxThreadCount(1);

  Label3 = new Label(this, QStringLiteral("Label3"));
  Label3->setCaption(QStringLiteral("图像浏览："));
  Label3->move(16, 12);
  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Shape1->setBounds(14, 30, 371, 331);
  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->setBounds(16, 32, 367, 327);
  Image1->setCenter(true);
  Image1->setProportional(true);
  FlatProgressBar1 = new QProgressBar(this);
  FlatProgressBar1->setObjectName(QStringLiteral("FlatProgressBar1"));
  FlatProgressBar1->setGeometry(16, 368, 367, 14);
  FlatProgressBar1->setTextVisible(false);
  FlatProgressBar1->setRange(0, 0);
  FlatProgressBar1->hide();

  const auto command = [this](void (TForm47::*handler)()) { return [this, handler] { (this->*handler)(); }; };
  XP_Button1 = toolButton(this, "XP_Button1", QStringLiteral("打     开"), {400, 32, 104, 28}, command(&TForm47::XP_Button1Click));
  XP_Button2 = toolButton(this, "XP_Button2", QStringLiteral("保     存"), {400, 72, 104, 28}, command(&TForm47::XP_Button2Click));
  XP_Button3 = toolButton(this, "XP_Button3", QStringLiteral("另存为..."), {400, 112, 104, 28}, command(&TForm47::XP_Button3Click));
  XP_Button6 = toolButton(this, "XP_Button6", QStringLiteral("退    出"), {400, 331, 104, 28}, command(&TForm47::XP_Button6Click));
  XP_Button2->setEnabled(false);
  XP_Button3->setEnabled(false);
  Button1 = toolButton(this, "Button1", QStringLiteral("另存为"), {0, 0, 75, 25}, command(&TForm47::Button1Click));
  Button1->hide();
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("保存类型："));
  Label2->move(400, 160);
  FlatComboBox1 = new QComboBox(this);
  FlatComboBox1->setObjectName(QStringLiteral("FlatComboBox1"));
  FlatComboBox1->addItems({QStringLiteral("Jpg"), QStringLiteral("Bmp"), QStringLiteral("Ptt")});
  FlatComboBox1->setCurrentIndex(0);
  FlatComboBox1->setGeometry(400, 178, 104, 22);
  XP_CheckBox1 = new QCheckBox(QStringLiteral("设置密码"), this);
  XP_CheckBox1->setObjectName(QStringLiteral("XP_CheckBox1"));
  XP_CheckBox1->setGeometry(400, 212, 104, 20);
  XP_CheckBox1->hide();
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->setBounds(400, 238, 104, 21);
  Edit1->setMaxLength(8);
  Edit1->lineEdit()->setEchoMode(QLineEdit::Password);
  Edit1->lineEdit()->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));  // "#"
  Edit1->setEnabled(false);
  Edit1->hide();
  Memo2 = new Memo(this, QStringLiteral("Memo2"));
  Memo2->hide();

  connect(FlatComboBox1, &QComboBox::activated, this, [this] { guard([this] { FlatComboBox1Change(); }); });
  connect(XP_CheckBox1, &QCheckBox::clicked, this, [this] { guard([this] { XP_CheckBox1Click(); }); });
  FormCreate();
}

TForm47::~TForm47() {
  // The pictures it converts are the person's work: at the program's end
  // their saves are not cut off.
  const ProgramEnd::Saving saving;
  // The running job's lambda uses this, so the window must outlive it. A result still queued
  // afterwards is not delivered: Qt drops the queued calls of a receiver that is destroyed.
  worker_.waitForDone();
}

// ---- picking and the format

void TForm47::ShowStatus() {
  ConvertFormat = QString::fromLatin1(kFormats[std::clamp(FlatComboBox1->currentIndex(), 0, 2)]);
  Label3->setCaption(QStringLiteral("当前打开图片%1个，将转换为%2格式！").arg(Memo2->lines().size()).arg(ConvertFormat));
}

void TForm47::XP_Button1Click() {
  QString start = Form42 ? Form42->Edit1->text() : QString();
  if (start.isEmpty() || !QFileInfo(start).isDir()) start = Playback::programFolder();
  const QStringList files = Services::pickers().openFiles(QStringLiteral("打开"), start, kFilter);
  if (files.isEmpty()) return;
  // The picked files share one folder.
  ConvertFolder = withSlash(QFileInfo(files.first()).absolutePath());
  QStringList names;
  for (const QString& file : files) names << QFileInfo(file).fileName();
  Memo2->setLines(names);
  // The bar runs over indexes, not counts: five files give 0 to 4, and the last file's index fills
  // it.
  FlatProgressBar1->setRange(0, std::max(0, int(names.size()) - 1));
  ShowStatus();
  XP_Button2->setEnabled(true);
  XP_Button3->setEnabled(true);
}

void TForm47::FlatComboBox1Change() {
  const bool ptt = FlatComboBox1->currentIndex() == PictureConversion::Ptt;
  XP_CheckBox1->setVisible(ptt);
  Edit1->setVisible(ptt);
  ShowStatus();
}

void TForm47::XP_CheckBox1Click() { Edit1->setEnabled(XP_CheckBox1->isChecked()); }

// ---- converting

void TForm47::XP_Button2Click() { StartBatch(ConvertFolder, true); }

void TForm47::XP_Button3Click() {
  setEnabled(false);
  if (!Form48) return;
  if (!ConvertFolder.isEmpty()) guard([this] { Form48->ShellTreeView1->openAt(ConvertFolder); });
  Form48->Show();
}

void TForm47::Button1Click() {
  const QString chosen = Form48 ? Form48->ShellTreeView1->selectedFolder() : QString();
  if (chosen.isEmpty()) return;  // nowhere to write
  ConvertTargetFolder = withSlash(chosen);
  StartBatch(ConvertTargetFolder, false);
}

void TForm47::StartBatch(const QString& folder, bool inPlace) {
  // A start while a batch runs is ignored, since it would reset index_ and names_ under the
  // running job. ConvertFolder is empty until files are picked, so saving in place does nothing
  // before that.
  if (converting_ || folder.isEmpty()) return;
  FlatProgressBar1->show();
  if (Form42 && !Form42->Edit1->text().isEmpty() && PictureConversion::samePath(Form42->Edit1->text(), folder))
    Form42->Edit2->setText(QStringLiteral("Kestrune"));
  names_ = Memo2->lines();
  batchFolder_ = folder;
  inPlace_ = inPlace;
  index_ = 0;
  skipped_.clear();
  converting_ = true;
  setEnabled(false);
  NextFile();
}

void TForm47::NextFile() {
  // Names that are passed over stay in this loop; the first one that needs work starts a job and
  // returns, and FileDone() enters the loop again. An empty list goes straight to EndBatch().
  while (index_ < names_.size()) {
    FlatProgressBar1->setValue(index_);
    const QString name = names_.at(index_);
    PictureConversion::Job job;
    job.source = ConvertFolder + name;
    job.format = PictureConversion::Format(std::clamp(FlatComboBox1->currentIndex(), 0, 2));
    job.target = PictureConversion::targetFor(batchFolder_, name, job.format);
    job.inPlace = inPlace_;
    const QString kind = PictureConversion::kindOf(job.source);
    if (kind != QLatin1String("jpg") && kind != QLatin1String("bmp") && kind != QLatin1String("ptt")) {
      ++index_;  // not read, nothing written
      continue;
    }
    // An existing file that is not this one's own source is never replaced.
    if (QFileInfo::exists(job.target) && !PictureConversion::samePath(job.source, job.target)) {
      // Kept for the list EndBatch() shows. Example: if a.bmp is to become a.jpg and a.jpg is
      // already there, source and target differ, so a.bmp is left out; a.jpg converted onto itself
      // goes through.
      skipped_ << name;
      ++index_;
      continue;
    }
    if (job.format == PictureConversion::Ptt && XP_CheckBox1->isChecked()) {
      try {
        // StrToInt() throws for text that is no number. The job still goes out, marked by
        // passwordValid, so the case comes back as an outcome in FileDone() and does not break off
        // the loop.
        job.password = StrToInt(Edit1->text());
      } catch (const Error&) {
        job.passwordValid = false;
      }
    }
    // A locked ".ptt" source: its password question comes before its work.
    if (kind == QLatin1String("ptt")) {
      // Only the header is read here, at most MaxHeaderBytes, to learn whether a question is
      // needed. A file that cannot be opened is not judged at this point; its job goes out as
      // usual.
      if (const std::unique_ptr<QFile> file = AlbumFile::open(job.source, AlbumFile::Place::Chosen)) {
        PttPicture::Header header;
        bool parsed = false;
        try {
          header = PttPicture::parseHeader(file->read(PttPicture::MaxHeaderBytes));
          parsed = true;
        } catch (const Error&) {
          // damaged: the worker reports it
        }
        if (parsed && header.lockMark == '1') {
          qint64 expected = 0;
          bool known = false;
          try {
            // The expected number is worked out from the header's lock text. If that text is no
            // number, known stays false and the file is passed over without a question, as nothing
            // could be compared with the answer.
            expected = PttPicture::LockToPassword(StrToInt(QString::fromLatin1(header.lockText)));
            known = true;
          } catch (const Error&) {
          }
          if (!known || !PttPicture::AskPassword(expected)) {
            ++index_;  // not converted; the batch goes on
            continue;
          }
          job.unlocked = true;
        }
      }
    }
    target_ = job.target;
    // The job is captured by value because the local one is gone once NextFile() returns. The
    // queued call makes FileDone() run on this window's thread, where widgets and batch fields may
    // be touched, and not on the worker.
    worker_.start([this, job] {
      const PictureConversion::Result result = PictureConversion::run(job);
      QMetaObject::invokeMethod(this, [this, result] { guard([&] { FileDone(result); }); }, Qt::QueuedConnection);
    });
    return;
  }
  EndBatch(true);
}

void TForm47::FileDone(const PictureConversion::Result& result) {
  using Outcome = PictureConversion::Outcome;
  if (!result.picture.isNull()) Image1->setPicture(result.picture);
  // Stepped on before the outcome is looked at, so each branch that goes on continues with the
  // following name.
  ++index_;
  switch (result.outcome) {
    case Outcome::ReadFailed:
    case Outcome::WriteFailed:
      // The format decides here: a failed write stops the batch for Jpg and Bmp but not for Ptt,
      // while a failed read stops it for all three.
      if (result.outcome == Outcome::WriteFailed && FlatComboBox1->currentIndex() == PictureConversion::Ptt) {
        Services::messages().beep();
        Services::messages().show(result.error);
        break;  // a ".ptt" target: the batch goes on
      }
      // The batch ends at this file; the progress stays shown.
      EndBatch(false);
      if (result.outcome == Outcome::WriteFailed)
        Services::messages().show(result.error);
      else
        Services::messages().showError(result.error);
      return;
    case Outcome::BadPassword:
      Services::messages().beep();
      Services::messages().show(QStringLiteral("密码错误：密码只能输入数字！"));
      break;
    case Outcome::Converted:
    case Outcome::NotRead:
      break;
  }
  NextFile();
}

void TForm47::EndBatch(bool hideProgress) {
  converting_ = false;
  setEnabled(true);
  if (hideProgress) FlatProgressBar1->hide();
  // The field is emptied before the message, which may run its own event loop: the window is
  // enabled by then, and a new batch started from there would use skipped_ itself.
  const QStringList skipped = skipped_;
  skipped_.clear();
  if (!skipped.isEmpty())
    Services::messages().show(QStringLiteral("以下文件已存在，未转换：") + QLatin1Char('\n') + skipped.join(QLatin1Char('\n')));
  emit batchFinished();
}

// ---- closing

void TForm47::XP_Button6Click() { Close(); }

void TForm47::FormClose(TCloseAction& action) {
  // Hidden rather than destroyed, so the window keeps its picked files and settings for the next
  // time it is shown.
  action = caHide;
  if (Form42 && Form42->isVisible())
    Form42->setEnabled(true);
  else
    DialogFrame::returnDesigner();
  FlatProgressBar1->hide();
}
