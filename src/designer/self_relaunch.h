#pragma once
// The program starts itself again (the test run, a new album): its own
// executable, no arguments; the album folder passes on in the environment.
#include <QString>

// True when the new copy started. Otherwise the user is told `whatFailed`
// and which program could not be started, and false is returned.
bool SelfRelaunch(const QString& whatFailed);
