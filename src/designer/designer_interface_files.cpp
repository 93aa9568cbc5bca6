// The designer's "保存介面" and "载入介面".
#include <QCoreApplication>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/interface_file.h"
#include "links/wizard_window.h"
#include "platform/services.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/project_state.h"

namespace {

// A handle of its own: the activation of a window after the save dialog may
// replace ProjectIni.
void saveInterface() {
  IniFile project = writableProject();
  InterfaceFile::save(project);
}

}  // namespace

void TForm6::N6Click() { saveInterface(); }

bool TForm6::N5Click() {
  // The album wizard loads the interface it shows, without a question.
  if (Form32 && Form32->isVisible())
    return InterfaceFile::load(Form32->Label9->caption(), InterfaceFile::Kind::Wizard);
  Services::messages().beep();
  const QString question = QStringLiteral("载入新介面时当前介面将删除，\n建议您先保存介面再进行此操作！\n您是否保存介面呢？");
  switch (Services::messages().ask(MessageService::informationCaption(), question,
                                   MessageService::YesNoCancel, MessageService::Information)) {
    case MessageService::AnswerYes:
      saveInterface();
      return false;
    case MessageService::AnswerNo:
      break;
    default:
      return false;
  }
  const QString file = Services::pickers().openFile(QString(), Playback::programFolder(), InterfaceFile::filter());
  if (file.isEmpty()) return false;
  return InterfaceFile::load(file, InterfaceFile::Kind::Menu);
}
