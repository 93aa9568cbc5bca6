#pragma once
// Home-page and mail addresses stored in an album, made into addresses the
// desktop opens (Services::shell().openUrl), never into a command.
//  - Home page: an address with scheme http or https is used as it is; one
//    without a scheme gets "http://" in front (never twice); any other scheme
//    is refused. Spaces and non-ASCII characters are percent-encoded.
//  - Mail: "mailto:" + the address percent-encoded ("mailto:" already in front
//    is not doubled); of a query after "?" only subject, body, cc and bcc stay.
#include <QString>
#include <QUrl>

namespace AddressLinks {

// The address to open; an invalid QUrl when the value is empty or refused.
QUrl homePage(const QString& value);
QUrl mail(const QString& value);

// Open through the shell service. A refused home page shows
// "无法打开该地址：" + value and opens nothing; an empty value opens nothing.
// True when the shell took the address.
bool openHomePage(const QString& value);
bool openMail(const QString& value);

}  // namespace AddressLinks
