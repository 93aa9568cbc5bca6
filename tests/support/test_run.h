#pragma once
// A test program's run: headless unless the caller chose a platform, one
// QApplication for all its tests. `prepare` runs once the application is
// made, before the first test: what the program's own start would set up.
#include <functional>

int runTests(int argc, char** argv, const std::function<void()>& prepare);
