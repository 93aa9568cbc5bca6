#include "dialogs/shared_text_window.h"

#include <QComboBox>

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/text_entry_window.h"
#include "platform/album_path.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "player/project_ini.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "windows/rim_window.h"

TForm16* Form16 = nullptr;

namespace {
// The integer of a dialog field, or the conversion message.
int fieldValue(const Edit* edit) { return StrToInt(edit->text()); }

QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems(items);
  return box;
}

const char* const kAlignments[] = {"left", "center", "right"};
const Memo::Alignment kAlignmentValues[] = {Memo::LeftJustify, Memo::Center, Memo::RightJustify};
const char* const kBevels[] = {"Flat", "None", "Soft", "Tile"};
const Memo::BevelKind kBevelValues[] = {Memo::BevelFlat, Memo::BevelNone, Memo::BevelSoft, Memo::BevelTile};
const char* const kScrollBars[] = {"Both", "Horizontal", "None", "Vertical"};
const Memo::ScrollBars kScrollValues[] = {Memo::ScrollBoth, Memo::ScrollHorizontal, Memo::ScrollNone,
                                          Memo::ScrollVertical};
}  // namespace

TForm16::TForm16(QWidget* parent) : SettingsDialog("Form16", parent) {
  SetCaption(QStringLiteral("共享文本设置"));
  Edit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  for (int i = 0; i < 4; ++i) *edits[i] = new Edit(this, "Edit" + QString::number(i + 1));
  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  DialogFrame::attachSwatch(Shape1);
  ComboBox1 = comboBox(this, "ComboBox1", {QStringLiteral("左边"), QStringLiteral("居中"), QStringLiteral("右边")});
  ComboBox2 = comboBox(this, "ComboBox2", {"Flat", "None", "Soft", "Tile"});
  ComboBox3 = comboBox(this, "ComboBox3", {"Both", "Horizontal", "None", "Vertical"});
  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->setCaption(QStringLiteral("原始文本"));
  Button1->setHintText(QStringLiteral("共享文本开始时显示的内容"));
  Button1->setBounds(16, 16, 97, 25);
  connect(Button1, &SpeedButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TForm16::Button1Click() {
  if (!Form17) return;
  const QString folder = Playback::programFolder();
  const QString stored = QStringLiteral("\\data\\begin.txt");
  if (AlbumPath::fileExists(folder, stored)) Form17->Memo1->loadFromFile(AlbumPath::resolve(folder, stored));
  // The mode before the window shows, so that its activation already sees it.
  Form17->SetCaption(TForm17::kStartCaption);
  Form17->Show();
  setEnabled(false);
}

void TForm16::BitBtn1Click() {
  UndoBackup::take();
  IniFile& project = writableProject();
  project.WriteInteger("memo", "color", Shape1->brushColor());
  const struct {
    const char* key;
    Edit* edit;
  } fields[] = {{"height", Edit1}, {"width", Edit2}, {"top", Edit3}, {"left", Edit4}};
  for (const auto& f : fields) project.WriteInteger("memo", f.key, fieldValue(f.edit));
  const int a = qBound(0, ComboBox1->currentIndex(), 2);
  const int b = qBound(0, ComboBox2->currentIndex(), 3);
  const int s = qBound(0, ComboBox3->currentIndex(), 3);
  project.WriteString("memo", "Alignment", QString::fromLatin1(kAlignments[a]));
  project.WriteString("memo", "Bevelkind", QString::fromLatin1(kBevels[b]));
  project.WriteString("memo", "ScrollBars", QString::fromLatin1(kScrollBars[s]));
  if (Form3 && Form3->Memo1) {
    Memo* memo = Form3->Memo1;
    memo->setColor(Shape1->brushColor());
    memo->setBounds(fieldValue(Edit4), fieldValue(Edit3), qMax(0, fieldValue(Edit2)), qMax(0, fieldValue(Edit1)));
    memo->setAlignment(kAlignmentValues[a]);
    memo->setBevelKind(kBevelValues[b]);
    memo->setScrollBars(kScrollValues[s]);
  }
  Close();
}

