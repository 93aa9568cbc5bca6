#pragma once
// What a Qt label shows of its text: the text as it stands, or the text of
// the document Qt makes of it when it reads it as rich text (its format says
// so, or Qt's guess does). A text with markup that Qt reads shows otherwise
// than it is written (an <img> as one object character).
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

inline QString shownText(const QLabel* label) {
  const bool rich = label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
  if (!rich) return label->text();
  QTextDocument document;
  document.setHtml(label->text());
  return document.toPlainText();
}

// The tooltip Qt shows over a widget (asked as the mouse resting on it asks),
// as the label Qt shows it in; nullptr when none shows.
inline QLabel* shownToolTip(QWidget* widget, QPoint at = QPoint(2, 2)) {
  QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &help);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
  return nullptr;
}
