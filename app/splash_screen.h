// The first screen: the brand on the primary colour while the start-up runs
// (data folder, database, saved language, counters); then the login screen,
// whatever happened. Call from the user-interface thread only.
#pragma once

#include <QFuture>
#include <QString>
#include <QWidget>

#include <optional>

struct ZeloPraxLogoOptions;

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SplashScreen(QWidget* parent = nullptr);

  // The brand mark it shows.
  static ZeloPraxLogoOptions logoOptions();

  // The data folder and the database file of the run.
  static QString dataFolder();   // application support folder + "/data"
  static QString databasePath(); // data folder + "/zeruze.db"

  // The prefix of the debug log line of a failed start-up.
  static constexpr const char* kErrorPrefix = "Error inicializando base de datos en SplashScreen: ";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The start-up (data folder, database, stored language, counters):
  // started once, when the splash is made.
  void _initializeApp();
  // The stored language applied and the counters started, once the database
  // is open and the language read: on the result's arrival, or when the
  // splash is shown, whichever is first.
  void _settle();
  void _fail(const QString& error);
  // The steps are over (done or failed): the login follows once shown.
  void _done();
  void _finish();

  QFuture<std::optional<QString>> pending_;
  bool settled_ = false;
  bool shown_ = false;
  bool done_ = false;
};
