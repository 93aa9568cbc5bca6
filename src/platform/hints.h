#pragma once
// One hint flag for every kind of widget: an album control (Control) keeps
// its hint text and shows it as the tooltip while its showHint is on; a plain
// Qt widget (a check box, a combo box of a dialog) keeps its text in the same
// way here, so switching its flag off and on again gives the same tooltip
// back. A widget whose tooltip was set directly counts that tooltip as its
// hint text.
//
// Hint texts come from albums and folders (captions, file names): Qt reads a
// tooltip that looks like markup as rich text, and would load what an
// `<img src=...>` in a file name names. Every tooltip is given as
// toolTipFor(text), which Qt shows as the text itself.
#include <QString>

class QWidget;

namespace Hints {

// The tooltip that shows `text` literally: unchanged when Qt takes it for plain
// text, else escaped inside a paragraph.
QString toolTipFor(const QString& text);

void setText(QWidget* widget, const QString& text);
QString text(const QWidget* widget);
void setShow(QWidget* widget, bool show);
bool shown(const QWidget* widget);

}  // namespace Hints
