#pragma once
// A message service for benchmarks: messages go to stderr, questions are
// answered with OK, and nothing waits for a person.
#include <cstdio>

#include "platform/services.h"

class SilentMessages : public MessageService {
 public:
  void showError(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
  Answer ask(const QString&, const QString&, Buttons, Icon) override { return AnswerOk; }
  void show(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
  void beep() override {}
};
