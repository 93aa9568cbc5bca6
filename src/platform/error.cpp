#include "platform/error.h"

#include "platform/services.h"

bool guard(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const Error& e) {
    Services::messages().showError(e.message());
  } catch (const std::exception& e) {
    Services::messages().showError(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Services::messages().showError(QStringLiteral("Unknown error"));
  }
  return false;
}
