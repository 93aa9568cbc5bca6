/*
 * Sets the desktop background through the desktop portal on the session bus, and reads the current
 * one by running gsettings. set() opens the file, listens for the answer and only then sends the
 * call. If the bus or the file fails, the outcome is given at once; otherwise a PortalRequest
 * delivers it later, through end(), and deletes itself.
 */
#include "platform/wallpaper_service.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QTimer>
#include <QVariantMap>
#include <fcntl.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/process_service.h"

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kWallpaperInterface = QStringLiteral("org.freedesktop.portal.Wallpaper");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// One SetWallpaperFile request: its answer comes as the Response signal of
// the request object the portal makes for it.
class PortalRequest : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(WallpaperService::Outcome)>;
  // This timer covers the whole wait, including the time between the call's reply and the Response
  // signal, which the timeout of the D-Bus call does not cover.
  PortalRequest(QDBusConnection bus, Done done) : bus_(std::move(bus)), done_(std::move(done)) {
    timeout_.setSingleShot(true);
    timeout_.setInterval(kWallpaperPortalTimeoutMs);
    connect(&timeout_, &QTimer::timeout, this, [this] { end(WallpaperService::Outcome::NoPortal); });
    timeout_.start();
  }

  void listen(const QString& path) {
    // Called for the path worked out beforehand and again for the path in the reply. When they are
    // the same the second call does nothing, so the signal is not connected twice.
    if (path.isEmpty() || listening_.contains(path)) return;
    listening_ << path;
    bus_.connect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(response(uint, QVariantMap)));
  }

  void end(WallpaperService::Outcome outcome) {
    // The signal, an error reply and the timeout may each get here; the first one decides the
    // outcome.
    if (ended_) return;
    ended_ = true;
    timeout_.stop();
    for (const QString& path : listening_)
      bus_.disconnect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), this,
                      SLOT(response(uint, QVariantMap)));
    const Done done = std::move(done_);
    // Deleted later, not here, because end() runs inside a slot of this object or a signal of its
    // timer or watcher.
    deleteLater();
    guard([&] { done(outcome); });
  }

 public Q_SLOTS:
  void response(uint code, const QVariantMap&) {
    end(code == 0 ? WallpaperService::Outcome::Done
                  : code == 1 ? WallpaperService::Outcome::Cancelled : WallpaperService::Outcome::Failed);
  }

 private:
  QDBusConnection bus_;
  Done done_;
  QTimer timeout_;
  QStringList listening_;
  bool ended_ = false;
};

// Tells a portal that is absent or does not answer from one that refused the call; set() reports
// the first as NoPortal and the second as Failed.
bool noSuchPortal(const QDBusError& error) {
  switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
    case QDBusError::NoServer: return true;
    default: return false;
  }
}

class PortalWallpaper : public WallpaperService {
 public:
  QString current() override {
    ProcessService& process = Services::process();
    const QString gsettings = process.findProgram({QStringLiteral("gsettings")});
    if (gsettings.isEmpty()) return {};
    const ProcessService::Result r = process.run(
        gsettings,
        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.background"), QStringLiteral("picture-uri")},
        5000);
    if (!r.ok()) return {};
    QString value = QString::fromUtf8(r.out).trimmed();
    // gsettings prints a string in single quotes: 'abc' becomes abc. The length check keeps a lone
    // quote from counting as both ends.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
      value = value.mid(1, value.size() - 2);
    return value;
  }

  void set(const QString& file, std::function<void(Outcome)> done) override {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The picture travels as an open descriptor, so a bus that cannot pass descriptors is of no
    // use here.
    if (!bus.isConnected() || !(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing)) {
      done(Outcome::NoPortal);
      return;
    }
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      done(Outcome::Failed);
      return;
    }
    const QDBusUnixFileDescriptor descriptor(fd);  // keeps a copy of its own
    ::close(fd);

    // The counter gives each request of this object its own token, and so its own path.
    const QString token = QStringLiteral("tessaly%1").arg(++requests_);
    // The portal names the request object after the caller's unique bus name, without the colon
    // and with dots as underscores: ":1.42" and the first token give a path ending in
    // "1_42/tessaly1".
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    // The request has no parent and owns `done` from here on; its timeout makes sure that it ends
    // even if no answer comes.
    auto* request = new PortalRequest(bus, std::move(done));
    // Listening before the call: the answer may come before the call's reply.
    request->listen(kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kWallpaperInterface, QStringLiteral("SetWallpaperFile"));
    const QVariantMap options{{QStringLiteral("show-preview"), false},
                              {QStringLiteral("set-on"), QStringLiteral("background")},
                              {QStringLiteral("handle_token"), token}};
    call << QString() << QVariant::fromValue(descriptor) << options;
    // As a child of the request the watcher is deleted with it, so a late reply cannot reach a
    // request that is gone.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kWallpaperPortalTimeoutMs), request);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher* w) {
      w->deleteLater();
      const QDBusPendingReply<QDBusObjectPath> reply = *w;
      if (reply.isError()) {
        request->end(noSuchPortal(reply.error()) ? Outcome::NoPortal : Outcome::Failed);
        return;
      }
      // A good reply only means that the request was accepted; the outcome still comes by signal,
      // perhaps on a path other than the expected one.
      request->listen(reply.value().path());
    });
  }

 private:
  int requests_ = 0;
};

std::unique_ptr<WallpaperService>& slot() {
  static std::unique_ptr<WallpaperService> s;
  return s;
}

}  // namespace

std::unique_ptr<WallpaperService> MakePortalWallpaper() { return std::make_unique<PortalWallpaper>(); }

namespace Services {
WallpaperService& wallpaper() {
  if (!slot()) slot() = MakePortalWallpaper();
  return *slot();
}
// Replacing the service destroys the old one, so references obtained from wallpaper() before must
// not be used afterwards. After a null the next wallpaper() makes the portal service again.
void setWallpaper(std::unique_ptr<WallpaperService> s) { slot() = std::move(s); }
}  // namespace Services

#include "wallpaper_service.moc"
