#pragma once
// One hint flag for every kind of widget: an album control (Control) keeps
// its hint text and shows it as the tooltip while its showHint is on; a plain
// Qt widget (a check box, a combo box of a dialog) keeps its text in the same
// way here, so switching its flag off and on again gives the same tooltip
// back. A widget whose tooltip was set directly counts that tooltip as its
// hint text.
#include <QString>

class QWidget;

namespace Hints {

void setText(QWidget* widget, const QString& text);
QString text(const QWidget* widget);
void setShow(QWidget* widget, bool show);
bool shown(const QWidget* widget);

}  // namespace Hints
