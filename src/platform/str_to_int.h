#pragma once
// StrToInt: the integer of a text a user typed or a window shows, with the
// platform's conversion message "'%s' is not a valid integer value" as an Error.
#include <QString>

int StrToInt(const QString& text);
