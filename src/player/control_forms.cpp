/*
 * Turns link kinds into control forms and (form, number) pairs into the main window's components,
 * the same lookup connectClicks() uses to wire each row of a tool table.
 */
#include "player/control_forms.h"

#include "links/link_file.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/main_window.h"

namespace ControlForms {

Form formOf(LinkKind kind) {
  switch (kind) {
    case LinkKind::Button: return Form::Button;
    case LinkKind::Picture: return Form::Picture;
    case LinkKind::Label: return Form::Title;
  }
  return Form::Button;
}

Control* control(const TForm3& form, Form controlForm, int number) {
  switch (controlForm) {
    case Form::Button: return form.speedButton(number);
    case Form::Picture: return form.image(number);
    case Form::Title: return form.label(number);
  }
  // Reached only by a value outside the enumerators, so callers must allow for nullptr here too.
  return nullptr;
}

void connectClicks(TForm3& form, std::span<const Tool> tools) {
  for (const Tool& tool : tools) {
    Control* c = control(form, tool.form, tool.number);
    if (!c) continue;
    TForm3* f = &form;
    auto handler = tool.handler;
    // The control is the connection's context, so the connection ends with it; the form is held as
    // a bare pointer and must outlive its controls.
    QObject::connect(c, &Control::clicked, c, [f, handler] { guard([&] { (f->*handler)(); }); });
  }
}

}  // namespace ControlForms
