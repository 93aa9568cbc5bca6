#include "platform/edit.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/colours.h"
#include "platform/error.h"

Edit::Edit(QWidget* parent, const QString& name)
    : Control(parent, name), line_(new QLineEdit(this)), color_(Colours::clWindow) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(line_);
  line_->setObjectName(name + QStringLiteral("_line"));
  connect(line_, &QLineEdit::textChanged, this, [this] { guard([this] { emit changed(); }); });
  setFocusProxy(line_);
  setFontProps(font_);
  setColor(color_);
  resize(121, 21);
}

void Edit::setText(const QString& text) { line_->setText(text); }
QString Edit::text() const { return line_->text(); }
void Edit::setReadOnly(bool on) { line_->setReadOnly(on); }
bool Edit::readOnly() const { return line_->isReadOnly(); }

void Edit::setMaxLength(int length) { line_->setMaxLength(length > 0 ? length : 32767); }

void Edit::setColor(int colour) {
  color_ = colour;
  QPalette pal = line_->palette();
  pal.setColor(QPalette::Base, Colours::toQColor(colour));
  line_->setPalette(pal);
}

void Edit::setFontProps(const VclFont& font) {
  font_ = font;
  line_->setFont(font_.toQFont());
  QPalette pal = line_->palette();
  pal.setColor(QPalette::Text, font_.qColor());
  line_->setPalette(pal);
}

void Edit::setBorderStyle(BorderStyle style) {
  border_ = style;
  line_->setFrame(style == BorderSingle);
}
