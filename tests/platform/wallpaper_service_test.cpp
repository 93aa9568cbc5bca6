/*
 * Checks reading the current wallpaper through gsettings and setting a new one through the desktop
 * portal on D-Bus. Reading runs against a fake process service that hands out prepared results.
 * Setting goes over a real session bus, where FakePortal takes the call, notes the options and the
 * file's content, and later sends a Response signal that becomes the outcome. Those tests run only
 * when TESSALY_PORTAL_TEST is set.
 */
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

#include "platform/wallpaper_service.h"
#include "support/fake_platform_services.h"
#include "support/waits.h"

namespace wallpaper_service_test {

TEST(PortalWallpaper, TheCurrentWallpaperIsAskedOfGsettingsWithAnArgumentList) {
  FakePlatformServices fakes;
  auto service = MakePortalWallpaper();
  EXPECT_EQ(service->current(), "");  // no gsettings: the desktop does not tell
  EXPECT_TRUE(fakes.process->runs.isEmpty());

  fakes.process->programs.insert("gsettings", "/usr/bin/gsettings");
  ProcessService::Result r;
  r.started = r.finished = true;
  r.exitCode = 0;
  // The output comes in single quotes with a newline at the end; both must go, while the space
  // inside the address stays.
  r.out = "'file:///usr/share/backgrounds/a b.jpg'\n";
  fakes.process->results.push_back(r);
  EXPECT_EQ(service->current(), "file:///usr/share/backgrounds/a b.jpg");
  ASSERT_EQ(fakes.process->runs.size(), 1);
  EXPECT_EQ(fakes.process->runs[0].program, "/usr/bin/gsettings");
  // The extra parentheses keep the macro from splitting its arguments at the commas in the braces.
  EXPECT_EQ(fakes.process->runs[0].args, (QStringList{"get", "org.gnome.desktop.background", "picture-uri"}));
  // The output still holds an address, so the empty answer comes from the exit code alone.
  r.exitCode = 1;
  fakes.process->results.push_back(r);
  EXPECT_EQ(service->current(), "");
}

// A wallpaper portal of the test's own, on a connection of its own.
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Wallpaper")
 public:
  explicit FakePortal(QDBusConnection bus) : bus_(std::move(bus)) {}
  QList<QVariantMap> calls;
  QList<QByteArray> contents;
  // The code sent in the next Response: in the test below 0 leads to Done and 1 to Cancelled.
  uint answer = 0;

 public Q_SLOTS:
  // Qt fills in the trailing QDBusMessage itself; it is not part of the D-Bus signature and serves
  // here to learn the caller's bus name.
  QDBusObjectPath SetWallpaperFile(const QString&, const QDBusUnixFileDescriptor& fd, const QVariantMap& options,
                                   const QDBusMessage& message) {
    calls << options;
    QFile file;
    // The descriptor belongs to `fd`, which closes it, so the file gets a duplicate to close on
    // its own.
    if (file.open(::dup(fd.fileDescriptor()), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
      contents << file.readAll();
    // The request path is built from the caller's name and token: ":1.42" becomes "1_42", giving
    // ".../request/1_42/<token>".
    QString sender = message.service().mid(1);
    sender.replace('.', '_');
    const QString path =
        "/org/freedesktop/portal/desktop/request/" + sender + "/" + options.value("handle_token").toString();
    const uint code = answer;
    // Sent from the event loop, so the reply with the request path goes out before the signal.
    QTimer::singleShot(0, this, [this, path, code] {
      QDBusMessage response = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
      response << code << QVariantMap();
      bus_.send(response);
    });
    return QDBusObjectPath(path);
  }

 private:
  QDBusConnection bus_;
};

class PortalOnABusOfItsOwn : public ::testing::Test {
 protected:
  void SetUp() override {
    // Run by the ctest entry that starts a private session bus.
    if (qEnvironmentVariableIsEmpty("TESSALY_PORTAL_TEST")) GTEST_SKIP() << "needs dbus-run-session";
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    ASSERT_TRUE(dir.isValid());
    file = dir.filePath("change.bmp");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM picture");
  }
  // Turns the callback into a return value by running the event loop until it comes. After kWaitMs
  // without an answer the optional is empty and equals no outcome.
  std::optional<WallpaperService::Outcome> set() {
    std::optional<WallpaperService::Outcome> outcome;
    service->set(file, [&](WallpaperService::Outcome o) { outcome = o; });
    (void)QTest::qWaitFor([&] { return outcome.has_value(); }, kWaitMs);
    return outcome;
  }
  QTemporaryDir dir;
  QString file;
  std::unique_ptr<WallpaperService> service = MakePortalWallpaper();
};

TEST_F(PortalOnABusOfItsOwn, WithoutAPortalNothingIsSet) {
  EXPECT_EQ(set(), WallpaperService::Outcome::NoPortal);
}

TEST_F(PortalOnABusOfItsOwn, ThePortalGetsTheFileForTheBackgroundAndAnswers) {
  // A second connection gives the portal a bus name apart from that of sessionBus().
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal");
  ASSERT_TRUE(bus.isConnected());
  FakePortal portal(bus);
  // The object is registered before the service name, so whoever sees the name finds the object
  // ready.
  ASSERT_TRUE(bus.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(bus.registerService("org.freedesktop.portal.Desktop"));

  EXPECT_EQ(set(), WallpaperService::Outcome::Done);
  ASSERT_EQ(portal.calls.size(), 1);
  EXPECT_EQ(portal.calls[0].value("set-on").toString(), "background");
  EXPECT_EQ(portal.calls[0].value("show-preview").toBool(), false);
  EXPECT_FALSE(portal.calls[0].value("handle_token").toString().isEmpty());
  EXPECT_EQ(portal.contents, QList<QByteArray>{"BM picture"});

  portal.answer = 1;  // the user said no
  EXPECT_EQ(set(), WallpaperService::Outcome::Cancelled);

  // Gives the name back, so that the test without a portal holds in whatever order the tests run.
  bus.unregisterService("org.freedesktop.portal.Desktop");
  bus.unregisterObject("/org/freedesktop/portal/desktop");
  QDBusConnection::disconnectFromBus("fake-portal");
}

}  // namespace wallpaper_service_test

#include "wallpaper_service_test.moc"
