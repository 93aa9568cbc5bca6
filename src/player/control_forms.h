#pragma once
// The three forms a control of the main window takes: button (SpeedButton<n>),
// picture (Image<n>) and title (Label<n>). Families of main and sub controls
// and the tool controls are tables of (form, component number); this is the
// one place that turns such a pair into the component and wires tool tables
// to their click handlers.
#include <span>

enum class LinkKind;
class Control;
class TForm3;

namespace ControlForms {

enum class Form { Button, Picture, Title };

// The form of the sub and main controls of a link kind.
Form formOf(LinkKind kind);

// SpeedButton<number>, Image<number> or Label<number>; nullptr outside the range.
Control* control(const TForm3& form, Form controlForm, int number);

// A tool control and the handler its click runs.
struct Tool {
  Form form;
  int number;
  void (TForm3::*handler)();
};

// Connects the click of every tool control of the table to its handler, under
// guard().
void connectClicks(TForm3& form, std::span<const Tool> tools);

}  // namespace ControlForms
