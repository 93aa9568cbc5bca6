/*
 * Wraps a QTextEdit in a control that can paint a bevel around it. Most setters store a property
 * and call an apply method that works out the text area's state from the stored fields. Text can
 * also wait as a function, which takeLaterText() runs before text() or textEdit() answers or the
 * memo shows. Colours wait in a similar way while the memo is hidden on purpose.
 */
#include "platform/memo.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/colours.h"
#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/system_reason.h"

namespace {
constexpr int kBevelWidth = 2;
}

Memo::Memo(QWidget* parent, const QString& name)
    : Control(parent, name), edit_(new QTextEdit(this)), color_(Colours::clWindow) {
  edit_->setObjectName(name + QStringLiteral("_text"));
  edit_->setAcceptRichText(false);
  edit_->setLineWrapMode(QTextEdit::WidgetWidth);
  // The context menu is the memo's; mouse events the text area leaves unused
  // (all of them with selection off) go on to the memo.
  edit_->setContextMenuPolicy(Qt::NoContextMenu);
  // Without tracking, Qt reports mouse moves only while a button is held down.
  edit_->viewport()->setMouseTracking(true);
  setFocusProxy(edit_);
  // These calls bring the text area in line with the fields' defaults. setFontProps() already
  // reads color_ through applyColours(), so color_ has to be set in the initializer list.
  setFontProps(font_);
  setColor(color_);
  setScrollBars(ScrollNone);
  applyFrame();
  resize(185, 89);
}

void Memo::loadFromFile(const QString& path, FilePlace place) {
  std::optional<QString> read = FileAccess::service().readText(path, place);
  if (!read) throw Error(cannotReadMessage(path, QString()));
  // The pair is tested first so that both its characters go together. Only one break is removed:
  // "a\r\n\r\n" becomes "a\r\n", which still ends in an empty line.
  QString text = std::move(*read);
  // A file read as lines: a last line break adds no empty line.
  if (text.endsWith(QStringLiteral("\r\n")))
    text.chop(2);
  else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
    text.chop(1);
  setText(text);
}

void Memo::setText(const QString& text) {
  // A function still waiting would otherwise replace this text at the next read.
  laterText_ = nullptr;
  // Line breaks of Windows text files end as one paragraph break each.
  QString t = text;
  // The pair has to be replaced before the single "\r"; the other way round, "a\r\nb" would become
  // "a\n\nb" with an empty line in between.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  edit_->setPlainText(t);
  // Alignment is stored in the paragraphs, so the new ones need it set again.
  applyAlignment();
}

QString Memo::text() const {
  takeLaterText();
  return edit_->toPlainText();
}

void Memo::setTextLater(std::function<QString()> text) { laterText_ = std::move(text); }

void Memo::takeLaterText() const {
  if (!laterText_) return;
  // The function is moved out and the field emptied before it runs, so a function that itself
  // reads this memo's text finds nothing waiting and does not call itself again.
  const std::function<QString()> make = std::move(laterText_);
  laterText_ = nullptr;
  const_cast<Memo*>(this)->setText(make());
}

QTextEdit* Memo::textEdit() const {
  // The caller works on the text area directly, so waiting text must be in it first.
  takeLaterText();
  return edit_;
}

void Memo::showEvent(QShowEvent* event) {
  takeLaterText();
  if (coloursPending_) applyColours();
  Control::showEvent(event);
}

void Memo::setLines(const QStringList& lines) { setText(lines.join(QLatin1Char('\n'))); }

QStringList Memo::lines() const {
  const QString t = text();
  // Splitting an empty string would give one empty line. With an empty list instead, addLine("a")
  // on an empty memo gives "a" and not "\na".
  if (t.isEmpty()) return {};
  return t.split(QLatin1Char('\n'));
}

void Memo::addLine(const QString& line) {
  QStringList l = lines();
  l.append(line);
  setLines(l);
}

void Memo::clear() { setText(QString()); }

void Memo::setBorderStyle(BorderStyle style) {
  border_ = style;
  applyFrame();
}

void Memo::setCtl3D(bool on) {
  ctl3D_ = on;
  applyFrame();
}

void Memo::setBevelKind(BevelKind kind) {
  bevel_ = kind;
  applyFrame();
}

// A missing border takes precedence over the 3-D look. The text area's place is worked out here
// too, from the memo's current size, which is why resizeEvent() calls this again.
void Memo::applyFrame() {
  if (border_ == BorderNone) {
    edit_->setFrameStyle(QFrame::NoFrame);
  } else if (ctl3D_) {
    edit_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    edit_->setLineWidth(2);
  } else {
    edit_->setFrameStyle(QFrame::Box | QFrame::Plain);
    edit_->setLineWidth(1);
  }
  // With a bevel, 2 pixels stay free on each side for paintEvent(): a memo of 185 by 89 gets a
  // text area of 181 by 85.
  const int m = bevel_ == BevelNone ? 0 : kBevelWidth;
  edit_->setGeometry(rect().adjusted(m, m, -m, -m));
  update();
}

void Memo::setScrollBars(ScrollBars bars) {
  scrollBars_ = bars;
  const bool h = bars == ScrollHorizontal || bars == ScrollBoth;
  const bool v = bars == ScrollVertical || bars == ScrollBoth;
  edit_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // A horizontal scroll bar means lines are not wrapped.
  edit_->setLineWrapMode(wordWrap_ && !h ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void Memo::setAlignment(Alignment alignment) {
  alignment_ = alignment;
  applyAlignment();
}

void Memo::applyAlignment() {
  Qt::Alignment a = Qt::AlignLeft;
  if (alignment_ == RightJustify) a = Qt::AlignRight;
  if (alignment_ == Center) a = Qt::AlignHCenter;
  QTextCursor cursor(edit_->document());
  cursor.select(QTextCursor::Document);
  // Only the alignment is set in this format, so merging it leaves the paragraphs' other
  // properties as they are.
  QTextBlockFormat format;
  format.setAlignment(a);
  cursor.mergeBlockFormat(format);
  // The merge marks the document as modified, so the mark is taken off; a mark left by earlier
  // typing goes with it.
  edit_->document()->setModified(false);
}

void Memo::setColor(int colour) {
  color_ = colour;
  applyColours();
}

void Memo::setFontProps(const VclFont& font) {
  font_ = font;
  edit_->setFont(font_.toQFont());
  edit_->document()->setDefaultFont(font_.toQFont());
  // The text colour comes from the font, so the palette has to follow.
  applyColours();
}

// Both conditions matter: a memo that was never shown also counts as hidden, but without the
// explicit flag, and takes its colours at once.
void Memo::applyColours() {
  // A memo hidden on purpose takes its colours when it shows again. A reload
  // hides the shared text box, resets it and gives it the album's colours
  // back: passed through the created colours, the text area and its scroll
  // bars would get new palettes at every reload, and the style keeps the
  // scroll bars' drawn parts per palette.
  if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) {
    coloursPending_ = true;
    return;
  }
  coloursPending_ = false;
  QPalette pal = edit_->palette();
  Colours::setEnabledColour(pal, QPalette::Base, Colours::toQColor(color_));
  Colours::setEnabledColour(pal, QPalette::Text, font_.qColor());
  edit_->setPalette(pal);
}

void Memo::setVisible(bool visible) {
  Control::setVisible(visible);
  // Under a parent that is not visible Qt sends no show event, so waiting colours are applied here
  // as well.
  if (visible && coloursPending_) applyColours();
}

void Memo::setReadOnly(bool on) {
  edit_->setReadOnly(on);
  // QTextEdit::setReadOnly() replaces the interaction flags, so selection that is off must be
  // switched off again.
  applyInteraction();
}

void Memo::setTextSelectable(bool on) {
  selectable_ = on;
  applyInteraction();
}

void Memo::applyInteraction() {
  if (!selectable_) {
    edit_->setTextInteractionFlags(Qt::NoTextInteraction);
    return;
  }
  edit_->setTextInteractionFlags(edit_->isReadOnly() ? Qt::TextSelectableByMouse
                                                     : Qt::TextEditorInteraction);
}
bool Memo::readOnly() const { return edit_->isReadOnly(); }

void Memo::setWordWrap(bool on) {
  wordWrap_ = on;
  // The wrap mode depends on both wordWrap_ and the scroll bars, and setScrollBars() works it out.
  setScrollBars(scrollBars_);
}

void Memo::paintEvent(QPaintEvent*) {
  if (bevel_ == BevelNone) return;
  // The bevel around the text area.
  QPainter p(this);
  const QColor light = Colours::toQColor(Colours::clBtnHighlight);
  const QColor shadow = Colours::toQColor(Colours::clBtnShadow);
  // A one-pixel pen draws the right and bottom lines just outside the rectangle's size, so it is
  // made one pixel smaller to keep them visible.
  const QRect r = rect().adjusted(0, 0, -1, -1);
  switch (bevel_) {
    case BevelFlat:
      p.setPen(shadow);
      p.drawRect(r);
      p.drawRect(r.adjusted(1, 1, -1, -1));
      break;
    case BevelSoft:
      p.setPen(light);
      p.drawRect(r);
      // The shadow lines are drawn over the light rectangle's bottom and right sides, so the order
      // counts.
      p.setPen(shadow);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
      break;
    case BevelTile:
      p.setPen(light);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(shadow);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
      p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
      p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
      break;
    case BevelNone: break;
  }
}

void Memo::resizeEvent(QResizeEvent* event) {
  Control::resizeEvent(event);
  applyFrame();
}
