// The first screen: the brand on the primary colour while the start-up runs
// (data folder, database, saved language, counters); then the login screen,
// whatever happened. Call from the user-interface thread only.
#pragma once

#include <QString>
#include <QWidget>

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SplashScreen(QWidget* parent = nullptr);

  // The data folder and the database file of the run.
  static QString dataFolder();   // application support folder + "/data"
  static QString databasePath(); // data folder + "/zeruze.db"

  // The prefix of the debug log line of a failed start-up.
  static constexpr const char* kErrorPrefix = "Error inicializando base de datos en SplashScreen: ";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _initializeApp();
  void _finish();

  bool started_ = false;
};
