/*
 * Keeps the waiting control in captions of the palette window and restacks the main window's
 * children so that the overlay picture lies in front or behind. Nothing is stored here. While a
 * window or control does not exist, reads give an empty string or false and caption writes do
 * nothing.
 */
#include "designer/pending_control.h"

#include "designer/palette_window.h"
#include "editing/focus_outline.h"
#include "player/main_window.h"

namespace PendingControl {

QString value() { return Form7 && Form7->Label1 ? Form7->Label1->caption() : QString(); }

void set(const QString& text) {
  if (Form7 && Form7->Label1) Form7->Label1->setCaption(text);
  // Only an empty text restacks; after naming a control the caller still has to raise the overlay
  // with bringToFront.
  if (text.isEmpty()) MouseOverlay::sendToBack();
}

void clear() { set(QString()); }

bool namesControl() {
  const QString v = value();
  return !v.isEmpty() && v != QLatin1String("clear");
}

QString mainButtonCaption() {
  return Form7 && Form7->SpeedButton1 ? Form7->SpeedButton1->caption() : QString();
}

QString subButtonCaption() {
  return Form7 && Form7->SpeedButton2 ? Form7->SpeedButton2->caption() : QString();
}

void setMainButtonCaption(const QString& caption) {
  if (Form7 && Form7->SpeedButton1) Form7->SpeedButton1->setCaption(caption);
}

void setSubButtonCaption(const QString& caption) {
  if (Form7 && Form7->SpeedButton2) Form7->SpeedButton2->setCaption(caption);
}

void resetSlotCaptions() {
  setMainButtonCaption(kMainButtonIdle);
  setSubButtonCaption(kSubButtonIdle);
}

}  // namespace PendingControl

namespace MouseOverlay {

void bringToFront() {
  if (!Form3) return;
  Form3->Image2->raise();
  Form3->Memo1->raise();
  Form3->Panel1->raise();
  FocusOutline::raise(Form3);
}

void sendToBack() {
  if (!Form3) return;
  // Each call moves its widget to the very back, so Image1, lowered last, ends up rearmost.
  Form3->Image2->lower();
  Form3->Shape1->lower();
  Form3->Image1->lower();
}

bool inFront() {
  if (!Form3) return false;
  const QObjectList& stack = Form3->children();  // back to front
  // If Image2 is not a direct child this is -1, and the result is false whatever the loop finds.
  const int at = stack.indexOf(Form3->Image2);
  for (int i = at + 1; i < stack.size(); ++i) {
    QObject* above = stack.at(i);
    if (above == Form3->Memo1 || above == Form3->Panel1) continue;
    if (qobject_cast<Control*>(above)) return false;
  }
  return at >= 0;
}

}  // namespace MouseOverlay
