#pragma once
// The single-line edit: text (many hidden edits of the windows only hold
// state as text), read-only, colour, font, border. Emits changed() when the
// text changes, by the program or by the user (the OnChange of the original).
//
// The line edit inside is made when the edit first shows or lineEdit() is
// asked for: until then the edit holds its text itself, as the line edit
// would (cut to the maximum length). An edit that only holds state never lays
// out text, and the windows are made without loading fonts. The line edit
// takes the edit's place in the tab order.
#include "platform/control.h"
#include "platform/vcl_font.h"

class QLineEdit;

class Edit : public Control {
  Q_OBJECT
 public:
  enum BorderStyle { BorderNone = 0, BorderSingle = 1 };

  Edit(QWidget* parent, const QString& name);

  void setText(const QString& text);
  QString text() const;
  void setReadOnly(bool on);
  bool readOnly() const;
  void setMaxLength(int length);  // 0 = no limit
  void setColor(int colour);      // colour integer; default clWindow
  int color() const { return color_; }
  const VclFont& fontProps() const { return font_; }
  void setFontProps(const VclFont& font);
  void setBorderStyle(BorderStyle style);
  BorderStyle borderStyle() const { return border_; }

  QLineEdit* lineEdit() const;  // made on first use

 Q_SIGNALS:
  void changed();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* makeLine() const;
  void applyColours() const;

  mutable QLineEdit* line_ = nullptr;
  // What the edit holds until its line edit is made.
  QString text_;
  bool readOnly_ = false;
  static constexpr int kNoLimit = 32767;  // QLineEdit's own maximum length
  int maxLength_ = kNoLimit;
  int color_;
  VclFont font_;
  BorderStyle border_ = BorderSingle;
};
