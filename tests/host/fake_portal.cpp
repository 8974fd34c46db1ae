/*
 * Starts a private dbus-daemon, publishes a settings object on it and emits the change signal a
 * desktop would send. The constructor puts the bus address into the environment, so it has to run
 * before the code under test first connects to the session bus. ok_ becomes true only when the
 * connection, the service name and the object are all in place.
 */
#include "fake_portal.h"

#include <QDBusMessage>

namespace hosttest {

namespace {
constexpr char kConnection[] = "fake-portal";
}

void isolateFromSessionBus() {
  // The FakePortal constructor sets this variable, so a later call leaves its private bus address
  // alone.
  if (!qEnvironmentVariableIsSet("ZP_TEST_PRIVATE_BUS"))
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zeloprax-test-bus");
}

QDBusVariant FakePortalSettings::Read(const QString& group, const QString& key) {
  // The value sits in a variant inside the returned variant, while the signal in announce()
  // carries a single layer.
  if (group == "org.freedesktop.appearance" && key == "color-scheme")
    return QDBusVariant(QVariant::fromValue(QDBusVariant(uint(scheme))));
  return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
}

FakePortal::FakePortal() {
  daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
  if (!daemon_.waitForStarted(10000) || !daemon_.waitForReadyRead(10000)) return;
  const QByteArray address = daemon_.readLine().trimmed();
  if (address.isEmpty()) return;
  qputenv("ZP_TEST_PRIVATE_BUS", "1");
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);

  settings_ = new FakePortalSettings;
  settings_->moveToThread(&thread_);
  thread_.start();
  QDBusConnection connection = QDBusConnection::connectToBus(QString::fromUtf8(address), kConnection);
  ok_ = connection.isConnected() && connection.registerService("org.freedesktop.portal.Desktop") &&
        connection.registerObject("/org/freedesktop/portal/desktop", settings_, QDBusConnection::ExportAllSlots);
}

FakePortal::~FakePortal() {
  QDBusConnection::disconnectFromBus(kConnection);
  thread_.quit();
  thread_.wait();
  // Deleted after the thread has ended, so no Read can still be running on it.
  delete settings_;
  daemon_.kill();
  daemon_.waitForFinished(5000);
}

void FakePortal::announce(uint scheme) {
  // Stored before the signal goes out, so a listener that reads back at once gets the new value.
  setScheme(scheme);
  QDBusMessage signal =
      QDBusMessage::createSignal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
  signal << QString("org.freedesktop.appearance") << QString("color-scheme")
         << QVariant::fromValue(QDBusVariant(scheme));
  QDBusConnection(kConnection).send(signal);
}

}  // namespace hosttest
