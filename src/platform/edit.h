#pragma once
// The single-line edit: text (many hidden edits of the windows only hold
// state as text), read-only, colour, font, border. Emits changed() when the
// text changes, by the program or by the user (the OnChange of the original).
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

  QLineEdit* lineEdit() const { return line_; }

 Q_SIGNALS:
  void changed();

 private:
  QLineEdit* line_;
  int color_;
  VclFont font_;
  BorderStyle border_ = BorderSingle;
};
