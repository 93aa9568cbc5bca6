/*
 * Routes each call by widget type: a Control handles its own hint, while on other widgets two
 * dynamic properties hold the text and the flag, and the tooltip is derived from them, empty while
 * the flag is off.
 */
#include "platform/hints.h"

#include <QTextDocument>
#include <QVariant>
#include <QWidget>

#include "platform/control.h"

namespace Hints {

namespace {

constexpr const char* kText = "hintText";
constexpr const char* kShow = "showHint";

// A plain widget's text: what was given here, else the tooltip it was made with.
void keepText(QWidget* widget) {
  // An invalid property means no text was stored yet; a stored empty text is valid and stays.
  if (!widget->property(kText).isValid()) widget->setProperty(kText, widget->toolTip());
}

}  // namespace

QString toolTipFor(const QString& text) {
  // Qt's tooltip label decides between plain and rich text by this very guess.
  if (!Qt::mightBeRichText(text)) return text;
  return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

void setText(QWidget* widget, const QString& text) {
  if (!widget) return;
  if (auto* control = qobject_cast<Control*>(widget)) return control->setHintText(text);
  widget->setProperty(kText, text);
  widget->setToolTip(shown(widget) ? toolTipFor(text) : QString());
}

QString text(const QWidget* widget) {
  if (!widget) return QString();
  if (auto* control = qobject_cast<const Control*>(widget)) return control->hintText();
  const QVariant kept = widget->property(kText);
  return kept.isValid() ? kept.toString() : widget->toolTip();
}

void setShow(QWidget* widget, bool show) {
  if (!widget) return;
  if (auto* control = qobject_cast<Control*>(widget)) return control->setShowHint(show);
  // Must come before the tooltip is replaced: switching off empties it, and the text would be lost
  // for switching on again.
  keepText(widget);
  widget->setProperty(kShow, show);
  widget->setToolTip(show ? toolTipFor(widget->property(kText).toString()) : QString());
}

bool shown(const QWidget* widget) {
  if (!widget) return false;
  if (auto* control = qobject_cast<const Control*>(widget)) return control->showHint();
  const QVariant flag = widget->property(kShow);
  // Without a stored flag hints count as on, so setText shows the tooltip at once.
  return flag.isValid() ? flag.toBool() : true;
}

}  // namespace Hints
