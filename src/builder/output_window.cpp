/*
 * Lets the user choose where and under what name the album is built, then passes a checked plan to
 * Form33. The save handler runs its checks in sequence, and a refusal leaves the dialog open for
 * another try. Only after the last check does it store the plan in Form33, hide this dialog and
 * show that window. Showing the dialog also silences the media players, once until it is hidden
 * again. Closing it instead of saving returns the designer windows to use.
 */
#include "builder/output_window.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QMenu>

#include "app/start_window.h"
#include "builder/build_environment.h"
#include "builder/build_plan.h"
#include "builder/copy_engine_window.h"
#include "builder/output_checks.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/music_window.h"
#include "platform/caption_bar.h"
#include "platform/directory_list_box.h"
#include "platform/drive_combo_box.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

TForm34* Form34 = nullptr;

TForm34::TForm34(QWidget* parent) : Form("Form34", parent) {
  SetFormStyle(fsStayOnTop);
  // No frame of its own: it draws its caption bar, with or without a window manager.
  SetBorderStyle(bsNone);
  SetCaption(QStringLiteral("请选择保存路径："));
  SetClientWidth(321);
  SetClientHeight(405);

  GroupBox1 = new QGroupBox(QStringLiteral("保存路径："), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 8, 305, 289);

  DriveComboBox1 = new DriveComboBox(GroupBox1, QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setGeometry(12, 22, 281, 24);
  DirectoryListBox1 = new DirectoryListBox(GroupBox1, QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setGeometry(12, 52, 281, 225);
  DriveComboBox1->SetDirList(DirectoryListBox1);
  DirectoryListBox1->SetDirectory(QDir::homePath());

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N1 = PopupMenu1->addAction(QStringLiteral("创建目录"));
  N1->setObjectName(QStringLiteral("N1"));
  DirectoryListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  // Qt reports this position in viewport coordinates for scrolling widgets, so it is mapped
  // through the viewport and not through the list box itself.
  connect(DirectoryListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenu1->popup(DirectoryListBox1->viewport()->mapToGlobal(at));
  });
  connect(N1, &QAction::triggered, this, guarded([this](bool) { N1Click(); }));

  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("在目录框内点击鼠标右键可创建目录！"));
  Label1->move(12, 306);
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("相册名称："));
  Label2->move(12, 339);
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->setText(QStringLiteral("Cherish"));
  Edit1->setHintText(QStringLiteral("为您的相册起个名字"));
  Edit1->setBounds(84, 335, 229, 22);
  CheckBox1 = new QCheckBox(QStringLiteral("带自启动文件"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("选中后当相册做成光盘时会自动运行相册"));
  CheckBox1->setChecked(false);
  CheckBox1->setGeometry(12, 370, 140, 22);
  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->setCaption(QStringLiteral("保  存"));
  Button1->setBounds(224, 367, 89, 28);
  connect(Button1, &SpeedButton::clicked, this, guarded([this] { Button1Click(); }));
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

// Showing may or may not be followed by an activation; activated_ makes whichever comes second do
// nothing.
void TForm34::FormShow() { FormActivate(); }

// Clearing the flag here lets the next showing close the players again, whether the dialog was
// closed or hidden for a build.
void TForm34::hideEvent(QHideEvent* event) {
  Form::hideEvent(event);
  activated_ = false;
}

void TForm34::FormActivate() {
  if (activated_) return;
  activated_ = true;
  // Whatever plays stops: the start video, the main window's sounds and music,
  // the music dialog's trial.
  MediaPlayer* players[] = {
      Form1 ? Form1->MediaPlayer1.get() : nullptr,
      Form3 ? Form3->MediaPlayer1.get() : nullptr,
      Form3 ? Form3->MediaPlayer2.get() : nullptr,
      Form18 ? Form18->MediaPlayer1.get() : nullptr,
  };
  // An entry is null when its window does not exist.
  for (MediaPlayer* p : players)
    if (p) p->close();
}

bool TForm34::refuse(const QString& text) {
  Services::messages().beep();
  Services::messages().show(text);
  return false;
}

// The checks that need only the typed name and the folders come first. The player name clash and
// the space check come after planning, because both read the plan. Each refusal returns before
// SetPlan(), so Form33 gets no new plan from a refused choice.
void TForm34::Button1Click() {
  if (!Form1 || !Form33) return;
  const QString name = Edit1->text();
  if (name.isEmpty()) {
    refuse(noNameText());
    return;
  }
  const QString output = DirectoryListBox1->Directory();
  Form33->Edit3->setText(output);
  const QString album = Form1->Edit4->text();
  if (!OutputChecks::folderAllowed(album, output)) {
    refuse(badFolderText());
    return;
  }
  if (!OutputChecks::nameUsable(name)) {
    refuse(badNameText());
    return;
  }

  // The progress maximum and the data list, then the plan.
  const QStringList dataList = BuildPlanner::dataList(album, false);
  Form33->FileListBox1->clear();
  Form33->FileListBox1->addItems(dataList);
  Form33->Memo1->setLines(dataList);
  // The maximum depends on the number of data list entries, so the list has to be read first.
  Form33->ProgressBar2->setMaximum(BuildPlanner::progressMaximum(album, int(dataList.size())));

  BuildInput input;
  input.albumFolder = album;
  input.mediaBase = Form1->Edit1->text();
  input.dataList = dataList;
  input.albumName = name;
  input.autorun = CheckBox1->isChecked();
  BuildPlan plan = BuildPlanner::plan(input);
  // Here the name is valid as a file name, but the player would take the place of an entry the
  // plan writes to the same folder.
  if (!OutputChecks::nameFree(name, plan)) {
    refuse(badNameText());
    return;
  }
  const QString player = BuildEnvironment::playerSource();
  const QString shortage =
      OutputChecks::spaceShortage(OutputChecks::bytesNeeded(plan, player), BuildEnvironment::freeBytes(output));
  if (!shortage.isEmpty()) {
    refuse(shortage);
    return;
  }

  // The plan must be in place before Show(), because activating Form33 starts the build. It is
  // moved out here, so plan must not be read after this line.
  Form33->SetPlan(std::move(plan), name);
  // Hidden rather than closed: FormClose() would give the designer back while the build is still
  // to run.
  Hide();
  Form33->Show();
}

void TForm34::N1Click() {
  QString name;
  if (!Services::input().inputQuery(QStringLiteral("创建目录"), QStringLiteral("请输入目录的名称："), name)) return;
  // Refusing separators and the dot names keeps the new folder directly inside the one shown in
  // the list.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
    return;
  const QString folder = DirectoryListBox1->Directory();
  if (folder.isEmpty()) return;
  QDir(folder).mkdir(name);  // a folder that cannot be made is not reported
  // mkdir() also fails when the folder already exists, so typing an existing name simply moves the
  // list into it.
  DirectoryListBox1->SetDirectory(QDir(folder).filePath(name));
}

void GiveDesignerBack() {
  // Only a bar parked at exactly -5 is moved; at any other position it stays where it is. Each
  // window is tested for null, so this can run when some were not created.
  if (Form6 && Form6->Top() == -5) Form6->SetTop(-63);
  if (Form3) Form3->setEnabled(true);
  if (Form29) Form29->setEnabled(true);
  if (Form7) Form7->Show();
  if (Form6) Form6->Show();
  if (Form14) Form14->setEnabled(true);
  if (Form15) Form15->setEnabled(true);
}

// The action is left as the caller set it; closing only adds the designer's return.
void TForm34::FormClose(TCloseAction& action) {
  (void)action;
  GiveDesignerBack();
}
