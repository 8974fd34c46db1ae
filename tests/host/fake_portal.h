// A private session bus with a stand-in desktop settings portal on it, for
// the OS layer's light/dark preference. The portal answers from a thread of
// its own, so a blocking call from the test's thread is answered.
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <memory>

namespace hosttest {

class FakePortalSettings : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  std::atomic<uint> scheme{0};

 public slots:
  QDBusVariant Read(const QString& group, const QString& key);
};

class FakePortal {
 public:
  // Starts the bus and points this process's session bus at it; check ok().
  FakePortal();
  ~FakePortal();
  bool ok() const { return ok_; }
  void setScheme(uint scheme) { settings_->scheme = scheme; }
  // Announces a new colour scheme, as the desktop does when the user switches.
  void announce(uint scheme);

 private:
  QProcess daemon_;
  QThread thread_;
  FakePortalSettings* settings_ = nullptr;
  bool ok_ = false;
};

// Keeps this process off the user's own session bus and its portal.
void isolateFromSessionBus();

}  // namespace hosttest
