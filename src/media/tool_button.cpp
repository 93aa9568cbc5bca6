/*
 * Builds a push button owned by its parent; clicks are connected only when a handler is given, and
 * run through guard().
 */
#include "media/tool_button.h"

#include "platform/error.h"

QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                        std::function<void()> onClick) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(bounds);
  if (onClick) QObject::connect(b, &QPushButton::clicked, b, [onClick] { guard(onClick); });
  return b;
}
