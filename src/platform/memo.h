#pragma once
// The multi-line memo (the shared text box): lines of text, text from a GBK
// file, border style, 3-D look, bevel kind, scroll bars, alignment, colour,
// font, read-only, word wrap.
//
// The memo is one control: a right click on its text area asks the memo for
// its context menu (the text area's own standard menu never shows), and mouse
// presses, moves and releases the text area does not use reach the memo's own
// mouse signals. With text selection off the text area uses none, so the memo
// can be dragged like any other control.
#include <QStringList>
#include <functional>

#include "platform/control.h"
#include "platform/file_access.h"
#include "platform/vcl_font.h"

class QTextEdit;

class Memo : public Control {
  Q_OBJECT
 public:
  enum BorderStyle { BorderNone = 0, BorderSingle = 1 };
  enum Alignment { LeftJustify = 0, RightJustify = 1, Center = 2 };
  enum BevelKind { BevelNone = 0, BevelTile, BevelSoft, BevelFlat };
  enum ScrollBars { ScrollNone = 0, ScrollHorizontal, ScrollVertical, ScrollBoth };

  Memo(QWidget* parent, const QString& name);

  void setText(const QString& text);
  QString text() const;
  void setLines(const QStringList& lines);
  // Text made by `text` only when something first reads or shows it (a hidden
  // memo holding a whole file lays out no text until then); any other change
  // of the text drops it.
  void setTextLater(std::function<QString()> text);
  QStringList lines() const;
  void addLine(const QString& line);
  void clear();
  // Replaces the text with a GBK text file, read by the file service
  // (FileAccess::readText; a file named by what is shown by default). Throws
  // Error(cannotReadMessage(path)) when it cannot be read, or the service's
  // size message when it is too large; the text stays then.
  void loadFromFile(const QString& path, FilePlace place = FilePlace::Named);

  void setBorderStyle(BorderStyle style);
  BorderStyle borderStyle() const { return border_; }
  void setCtl3D(bool on);
  bool ctl3D() const { return ctl3D_; }
  void setBevelKind(BevelKind kind);
  BevelKind bevelKind() const { return bevel_; }
  void setScrollBars(ScrollBars bars);
  ScrollBars scrollBars() const { return scrollBars_; }
  void setAlignment(Alignment alignment);
  Alignment alignment() const { return alignment_; }
  void setColor(int colour);  // colour integer; default clWindow
  int color() const { return color_; }
  const VclFont& fontProps() const { return font_; }
  void setFontProps(const VclFont& font);
  void setReadOnly(bool on);
  bool readOnly() const;
  void setWordWrap(bool on);
  bool wordWrap() const { return wordWrap_; }
  // Whether the mouse selects text (default on); off, every mouse event goes
  // to the memo's own handlers.
  void setTextSelectable(bool on);
  bool textSelectable() const { return selectable_; }

  QTextEdit* textEdit() const;
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyFrame();
  void applyAlignment();
  void takeLaterText() const;
  void applyInteraction();
  void applyColours();
  QTextEdit* edit_;
  mutable std::function<QString()> laterText_;
  BorderStyle border_ = BorderSingle;
  bool ctl3D_ = true;
  BevelKind bevel_ = BevelNone;
  ScrollBars scrollBars_ = ScrollNone;
  Alignment alignment_ = LeftJustify;
  int color_;
  VclFont font_;
  bool wordWrap_ = true;
  bool selectable_ = true;
  bool coloursPending_ = false;
};
