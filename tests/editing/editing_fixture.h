#pragma once
// The main window in design mode over a test-made album, with the designer,
// the palette and the windows the editing touches, the editing handlers and
// the tool controls connected, fake services, and the undo backup working on
// the album with the designer's own undo and redo items. Mouse input goes to
// the real widgets as events.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <QTest>

#include "album_files/ini_file.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/pending_control.h"
#include "designer/undo_backup.h"
#include "dialogs/property_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/stretch_window.h"
#include "dialogs/window_settings_window.h"
#include "editing/editing_state.h"
#include "editing/focus_outline.h"
#include "editing/menu_items.h"
#include "platform/controls.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"
#include "project/project_loader.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/test_windows.h"
#include "windows/about_window.h"
#include "windows/frame_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

// The font picker's answers (font and colour), and what each opening offered.
class RecordingFontPicker : public FakePickers {
 public:
  QList<QFont> offered;
  QList<QColor> offeredColours;
  std::deque<QColor> answerColours;  // none: the offered colour comes back
  bool font(QFont& f, QColor& c) override {
    offered << f;
    offeredColours << c;
    if (!FakePickers::font(f, c)) return false;
    if (!answerColours.empty()) {
      c = answerColours.front();
      answerColours.pop_front();
    }
    return true;
  }
};

class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("TESSALY_ALBUM", album_.root().toUtf8());
    HoverFlags.fill(1);
    HoverSoundArmed = 0;
    PopupMenus::reset();
    ProjectIni.reset();
    SettingsIni.reset();
    CdAlbum = false;
    CurrentControlSection.clear();
    DragStartX = DragStartY = 0;
    RimOffsetTop = RimOffsetLeft = 0;
    WindowAdjustState = 0;
    playState() = PlayState();
    ResetProjectLoaderHistory();
  }

  void TearDown() override {
    UndoBackup::bind({});
    windows_.clear();
    ProjectIni.reset();
    SettingsIni.reset();
    PopupMenus::reset();
    qunsetenv("TESSALY_ALBUM");
  }

  // Every member of the palette's families free, as a new album has them.
  static IniRows freeFamilies() {
    IniRows rows;
    const std::pair<const char*, int> families[] = {{"sbutton", 10}, {"button", 20}, {"slabel", 10}, {"label", 20},
                                                    {"spicture", 10}, {"picture", 20}, {"pic", 5}, {"shape", 5}};
    for (const auto& [prefix, count] : families)
      for (int n = 1; n <= count; ++n) rows.push_back({QString::fromLatin1(prefix) + QString::number(n), "visible", "false"});
    return rows;
  }

  // Writes the project file (design mode unless `rows` say otherwise first),
  // makes the windows, shows the main window at (100, 80), 750 x 555, and
  // connects its handlers. The designer and the palette show.
  void start(IniRows rows = {}) {
    rows.insert(rows.begin(), {"sys", "keep", "false"});
    album_.writeProject(rows);
    windows_.add(Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form9, Form11, Form13, Form14, Form15, Form20,
                 Form29);
    Form1->Edit1->setText(album_.root());
    Form1->Edit2->setText("\\sys.dat");
    Form1->Edit4->setText(album_.root());
    form_ = Form3;
    OpenProjectIni(album_.path("\\sys.dat"));
    OpenSettingsIni(album_.path("\\sys.dat"));
    form_->ConnectToolControls();
    form_->ConnectEditing();
    form_->Button11->setCaption(QString());
    form_->SetBounds(100, 80, 750, 555);
    form_->show();
    Form6->show();
    Form7->show();
    undo()->setEnabled(false);
    redo()->setEnabled(false);
    UndoBackup::bind({[this] { return album_.root(); }, undo(), redo(), nullptr, nullptr});
  }

  QAction* undo() const { return Form6->N17; }
  QAction* redo() const { return Form6->N18; }

  QString key(const QString& section, const QString& name, const QString& def = "?") const {
    return IniFile(album_.path("\\sys.dat")).ReadString(section, name, def);
  }
  QString bakKey(const QString& section, const QString& name, const QString& def = "?") const {
    return IniFile(album_.path("\\bak.dat")).ReadString(section, name, def);
  }

  // Mouse events delivered to a widget as the window system would.
  static void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  static void press(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonPress, pos, b, b);
  }
  static void moveTo(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
  }
  static void release(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
  }
  static void click(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    press(w, pos, b);
    release(w, pos, b);
  }

  // A control shown where the project file has it.
  void showAt(Control* c, const QString& section, int left, int top, int width, int height) {
    c->setBounds(left, top, width, height);
    c->show();
    IniFile(album_.path("\\sys.dat")).WriteInteger(section, "top", top);
    IniFile(album_.path("\\sys.dat")).WriteInteger(section, "left", left);
  }

  // Puts the recording font picker in place of the fixture's.
  RecordingFontPicker* fontPicker() {
    auto picker = std::make_unique<RecordingFontPicker>();
    RecordingFontPicker* p = picker.get();
    Services::setPickers(std::move(picker));
    fakes_.pickers = p;
    return p;
  }

  QAction* item(const char* name) const { return MenuItems::find(form_, name); }

  // The menu's flip of a check item, then its command.
  void choose(const char* name, bool mark, void (*command)(TForm3&)) {
    item(name)->setChecked(mark);
    command(*form_);
  }

  QStringList keysOf(const QString& section) const { return IniFile(album_.path("\\sys.dat")).ReadSection(section); }

  FakeServices fakes_;
  QTemporaryDir config_;
  AlbumFixture album_;
  TestWindows windows_;
  TForm3* form_ = nullptr;
};
