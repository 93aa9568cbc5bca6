/*
 * Holds the edit's state itself until a QLineEdit is needed, then makeLine hands everything over.
 * From then on the line edit owns the text, and the setters pass their values on to it. changed()
 * comes from setText before that point and from the line edit's textChanged after it, both times
 * under guard.
 */
#include "platform/edit.h"

#include <algorithm>

#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/colours.h"
#include "platform/error.h"

Edit::Edit(QWidget* parent, const QString& name) : Control(parent, name), color_(Colours::clWindow) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  resize(121, 21);
}

QLineEdit* Edit::lineEdit() const { return line_ ? line_ : makeLine(); }

QLineEdit* Edit::makeLine() const {
  auto* self = const_cast<Edit*>(this);
  line_ = new QLineEdit(self);
  line_->setObjectName(objectName() + QStringLiteral("_line"));
  line_->setMaxLength(maxLength_);
  line_->setText(text_);
  line_->setReadOnly(readOnly_);
  line_->setFrame(border_ == BorderSingle);
  line_->setFont(font_.toQFont());
  applyColours();
  self->text_.clear();
  self->layout()->addWidget(line_);
  // Where it would stand had it been made with the edit; then the edit hands
  // its focus on to it.
  const Qt::FocusPolicy own = focusPolicy();
  self->setFocusPolicy(Qt::StrongFocus);  // the tab order leaves out what takes no focus
  QWidget::setTabOrder(self, line_);
  self->setFocusPolicy(own);
  self->setFocusProxy(line_);
  // Connected after setText above, so handing over the held text emits no changed().
  connect(line_, &QLineEdit::textChanged, self, [self] { guard([self] { emit self->changed(); }); });
  // A child made when its parent is already visible stays hidden until it is shown itself.
  if (isVisible()) line_->show();
  return line_;
}

void Edit::showEvent(QShowEvent* event) {
  if (!line_) makeLine();
  Control::showEvent(event);
}

void Edit::setText(const QString& text) {
  if (line_) return line_->setText(text);
  const QString cut = text.left(maxLength_);
  if (cut == text_) return;
  // Stored before the notice, so a handler that calls text() reads the new value.
  text_ = cut;
  guard([this] { emit changed(); });  // as the line edit's change notice
}

QString Edit::text() const { return line_ ? line_->text() : text_; }

void Edit::setReadOnly(bool on) {
  readOnly_ = on;
  if (line_) line_->setReadOnly(on);
}

bool Edit::readOnly() const { return line_ ? line_->isReadOnly() : readOnly_; }

void Edit::setMaxLength(int length) {
  // Zero or less means no limit: 0 and 40000 both give 32767, while 10 stays 10.
  maxLength_ = length > 0 ? std::min(length, kNoLimit) : kNoLimit;
  if (line_) return line_->setMaxLength(maxLength_);
  // With "abcde" held and a new limit of 3, setText stores "abc" and emits changed().
  if (text_.size() > maxLength_) setText(text_);  // cut, as the line edit does
}

void Edit::setColor(int colour) {
  color_ = colour;
  if (line_) applyColours();
}

void Edit::setFontProps(const VclFont& font) {
  font_ = font;
  if (!line_) return;
  line_->setFont(font_.toQFont());
  // The font's colour is kept in the palette, not in the QFont, so it has to be applied
  // separately.
  applyColours();
}

// Needs line_ to be set: callers check it or have just made it.
void Edit::applyColours() const {
  QPalette pal = line_->palette();
  Colours::setEnabledColour(pal, QPalette::Base, Colours::toQColor(color_));
  Colours::setEnabledColour(pal, QPalette::Text, font_.qColor());
  line_->setPalette(pal);
}

void Edit::setBorderStyle(BorderStyle style) {
  border_ = style;
  if (line_) line_->setFrame(style == BorderSingle);
}
