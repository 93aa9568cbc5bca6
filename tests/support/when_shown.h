#pragma once
// Acting on a modal dialog that a call under test runs: the action is set up
// first, then the call opens the dialog and the action answers it.
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

// Acts on the next modal dialog of type T once it runs.
template <typename T>
void whenShown(std::function<void(T*)> act) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll->stop();
    poll->deleteLater();
    act(dialog);
  });
  poll->start(5);
}
