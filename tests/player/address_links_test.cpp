/*
 * Turns stored address text into links and checks the outcome: AddressLinks gives an invalid QUrl
 * for a refused address, and its open calls hand accepted links to the shell and show a message
 * for a refused one.
 */
#include "player/address_links.h"

#include <gtest/gtest.h>

#include "support/fake_services.h"

namespace address_links_test {

TEST(AddressLinksTest, HomePages) {
  const struct {
    const char* stored;
    const char* opened;  // "" = refused
  } cases[] = {
      {"example.org", "http://example.org"},
      {"http://example.org/a", "http://example.org/a"},
      {"HTTPS://example.org", "https://example.org"},
      {"example.org:8080/x", "http://example.org:8080/x"},
      {"example.org/my page", "http://example.org/my%20page"},
      {"example.org/相册", "http://example.org/%E7%9B%B8%E5%86%8C"},
      {"ftp://example.org/a", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const QUrl url = AddressLinks::homePage(QString::fromUtf8(c.stored));
    // An invalid QUrl is mapped to an empty string, so a refused address matches its "" row. The
    // encoded form is compared because the escapes are part of the result: the space in "my page"
    // has to come out as %20.
    EXPECT_EQ((url.isValid() ? url.toEncoded() : QByteArray()).toStdString(), std::string(c.opened))
        << c.stored;
  }
}

TEST(AddressLinksTest, MailKeepsOnlyHarmlessQueryItems) {
  const struct {
    const char* stored;
    const char* opened;
  } cases[] = {
      {"y@example.org", "mailto:y@example.org"},
      {"mailto:y@example.org", "mailto:y@example.org"},
      {"y@example.org?subject=Hi there&attach=/etc/passwd&cc=z@example.org",
       "mailto:y@example.org?subject=Hi%20there&cc=z@example.org"},
      {"", ""},
  };
  // In the third row attach is dropped, while subject and cc stay in their stored order.
  for (const auto& c : cases) {
    const QUrl url = AddressLinks::mail(QString::fromUtf8(c.stored));
    EXPECT_EQ((url.isValid() ? url.toEncoded() : QByteArray()).toStdString(), std::string(c.opened))
        << c.stored;
  }
}

TEST(AddressLinksTest, ARefusedAddressIsReportedAndNotOpened) {
  FakeServices fakes;
  EXPECT_FALSE(AddressLinks::openHomePage("ftp://example.org/a"));
  EXPECT_TRUE(fakes.shell->openedUrls.isEmpty());
  EXPECT_EQ(fakes.messages->shown, QStringList{"无法打开该地址：ftp://example.org/a"});
  EXPECT_TRUE(AddressLinks::openHomePage("example.org"));
  EXPECT_TRUE(AddressLinks::openMail("y@example.org"));
  // The refused ftp address added no entry, so the home page is entry 0 and the mail entry 1. The
  // size is asserted first because the next line indexes the list.
  ASSERT_EQ(fakes.shell->openedUrls.size(), 2);
  EXPECT_EQ(fakes.shell->openedUrls[1].toString(), "mailto:y@example.org");
}

}  // namespace address_links_test
