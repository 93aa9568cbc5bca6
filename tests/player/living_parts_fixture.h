/*
 * Builds on the playback fixture so that a test can work the main window together with its
 * companion windows. A test calls startAlbum first, then designMode if its handlers need the
 * designer, and reads results back through project and backupTaken. The windows are held in global
 * pointers that TearDown deletes and nulls before the base class ends the album.
 */
#pragma once
// The main window with its living parts connected (timers, players, browser,
// text box), the windows they touch, and the undo backup bound to the album.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/browser_settings_window.h"
#include "dialogs/page_list_window.h"
#include "dialogs/shared_text_window.h"
#include "editing/editing_state.h"
#include "media/small_browser_window.h"
#include "media/viewer_window.h"
#include "playback_fixture.h"
#include "platform/error.h"
#include "player/cursor_confinement.h"
#include "player/music_playlist.h"
#include "windows/rim_window.h"

class LivingPartsTest : public PlaybackTest {
 protected:
  void startAlbum(const IniRows& rows) {
    start(rows);
    Form6 = new TForm6();
    Form7 = new TForm7();
    Form16 = new TForm16();
    Form21 = new TForm21();
    Form22 = new TForm22();
    Form23 = new TForm23();
    Form27 = new Tform27();
    Form29 = new TForm29();
    form_->ConnectLivingParts();
    // The opposite starting states let a test tell that undo_ was enabled or redo_ disabled by the
    // code it ran.
    undo_.setEnabled(false);
    redo_.setEnabled(true);
    UndoBackup::bind({[this] { return album_.root(); }, &undo_, &redo_, nullptr, nullptr});
    // These globals outlive a test, so values left by the one before are cleared here.
    CurrentControlSection.clear();
    ChangeImageIndex = 0;
    AlbumSongIndex = 0;
    MusicPlaylist::reset();
  }

  // Design mode as the handlers test it: the designer and the palette show.
  void designMode() {
    Form6->show();
    Form7->show();
  }

  void TearDown() override {
    CursorConfinement::instance().release();
    // The binding holds this and the addresses of undo_ and redo_, so it must go before the
    // fixture does.
    UndoBackup::bind({});
    for (QWidget* w : {static_cast<QWidget*>(Form7), static_cast<QWidget*>(Form16), static_cast<QWidget*>(Form21),
                       static_cast<QWidget*>(Form22), static_cast<QWidget*>(Form23), static_cast<QWidget*>(Form27),
                       static_cast<QWidget*>(Form29)})
      delete w;
    Form7 = nullptr;
    Form16 = nullptr;
    Form21 = nullptr;
    Form22 = nullptr;
    Form23 = nullptr;
    Form27 = nullptr;
    Form29 = nullptr;
    PlaybackTest::TearDown();
  }

  QString project(const QString& section, const QString& key) const {
    return IniFile(album_.path("\\sys.dat")).ReadString(section, key, "<none>");
  }
  bool backupTaken() const {
    // Without this wait, a save still under way could make the backup look missing.
    IniFile::waitForSaves();
    return QFile::exists(album_.path("\\bak.dat"));
  }

  QAction undo_{"撤消上次操作"};
  QAction redo_{"恢复上次操作"};
};
