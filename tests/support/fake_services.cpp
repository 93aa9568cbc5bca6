/*
 * Adds the attachments fake to the platform fakes, which the base class installs first and removes
 * last.
 */
#include "support/fake_services.h"

FakeServices::FakeServices() {
  auto at = std::make_unique<FakeAttachments>(); attachments = at.get(); Services::setAttachments(std::move(at));
}

FakeServices::~FakeServices() { Services::setAttachments(nullptr); }
