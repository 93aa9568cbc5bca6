/*
 * Turns home-page and mail texts into URLs and hands them to the shell service. The two building
 * functions have no side effects and report refusal as an invalid QUrl; the two opening functions
 * call them and pass on only a valid result. Only a refused home page is reported to the user.
 */
#include "player/address_links.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

#include "platform/services.h"

namespace AddressLinks {

namespace {

// "name:" at the start, where name is a URL scheme and what follows is not a
// port number ("example.org:8080/x" has no scheme).
QString schemeOf(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(text);
  if (!m.hasMatch()) return {};
  // The scheme pattern allows dots and digits, so "localhost:80" matches it with "localhost" as
  // the name. Digits up to the end or a slash mark a port instead.
  static const QRegularExpression port(QStringLiteral("^[0-9]+(/.*)?$"),
                                       QRegularExpression::DotMatchesEverythingOption);
  if (port.match(m.captured(2)).hasMatch()) return {};
  return m.captured(1).toLower();
}

}  // namespace

QUrl homePage(const QString& value) {
  const QString text = value.trimmed();
  if (text.isEmpty()) return {};
  const QString scheme = schemeOf(text);
  if (!scheme.isEmpty() && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
    return {};
  const QString full = scheme.isEmpty() ? QStringLiteral("http://") + text : text;
  QUrl url(full, QUrl::TolerantMode);
  if (!url.isValid() || url.host().isEmpty()) return {};
  // Fully encoded form: spaces and non-ASCII characters percent-encoded.
  return QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode);
}

QUrl mail(const QString& value) {
  QString text = value.trimmed();
  if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) text = text.mid(7);
  const qsizetype q = text.indexOf('?');
  const QString address = q < 0 ? text : text.left(q);
  if (address.trimmed().isEmpty()) return {};
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  // Decoded mode takes the address as plain text, so special characters in it are encoded rather
  // than read as URL syntax.
  url.setPath(address.trimmed(), QUrl::DecodedMode);
  if (q >= 0) {
    const QUrlQuery given(text.mid(q + 1));
    QStringList kept;
    for (const auto& item : given.queryItems(QUrl::FullyDecoded)) {
      const QString name = item.first.toLower();
      // Names are compared in lower case and values are encoded again one by one, so an "&" inside
      // a body cannot start a new field. "Subject=Hi there&attach=x" becomes "subject=Hi%20there".
      if (name == QLatin1String("subject") || name == QLatin1String("body") ||
          name == QLatin1String("cc") || name == QLatin1String("bcc"))
        kept << name + '=' + QString::fromLatin1(QUrl::toPercentEncoding(item.second, "@"));
    }
    if (!kept.isEmpty()) url.setQuery(kept.join('&'), QUrl::StrictMode);
  }
  if (!url.isValid()) return {};
  return url;
}

bool openHomePage(const QString& value) {
  // An empty value is no error and shows no message, unlike a refused one.
  if (value.trimmed().isEmpty()) return false;
  const QUrl url = homePage(value);
  if (!url.isValid()) {
    Services::messages().show(QStringLiteral("无法打开该地址：") + value);
    return false;
  }
  return Services::shell().openUrl(url);
}

bool openMail(const QString& value) {
  const QUrl url = mail(value);
  if (!url.isValid()) return false;
  return Services::shell().openUrl(url);
}

}  // namespace AddressLinks
