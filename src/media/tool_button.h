#pragma once
// The push buttons of the picture tool windows (the manager, its folder
// window, the batch rename, the converter and its save-path window): caption,
// object name, place, and a click handler that runs under guard().
#include <QPushButton>
#include <QRect>
#include <functional>

QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                        std::function<void()> onClick = {});
