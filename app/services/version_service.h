// The update check: reads the version document "/zeloprax/version.json" from
// the version server and compares it with the running version "1.0.0".
// Every failure (no network, a time-out, a status other than 200, a body that
// is not a JSON object, values of unexpected types) counts as up to date.
//
// The server's address is the environment variable ZELOPRAX_VERSION_SERVER
// (for example "https://updates.zeloprax.com"), else kDefaultServer.
//
// Usage:
//   ui::then(VersionService::instance().checkForUpdate(), this, [this](const UpdateCheckResult& r) {
//     ForceUpdateDialog::showIfNeeded(this, r);
//   });
//
// Call from the user-interface thread only.
#pragma once

#include <QFuture>
#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

enum class UpdateStatus { upToDate, optional, required };

struct UpdateCheckResult {
  UpdateStatus status = UpdateStatus::upToDate;
  std::optional<QString> latestVersion;
  std::optional<QString> storeUrl;
  QHash<QString, QString> messages;  // by language code; empty when up to date

  // The message for `code`, else the one for "es", else none.
  std::optional<QString> messageFor(const QString& code) const;
};

class VersionService {
 public:
  static constexpr const char* kCurrentVersion = "1.0.0";
  static constexpr const char* kDefaultServer = "https://updates.zeloprax.com";
  static constexpr const char* kDocumentPath = "/zeloprax/version.json";

  struct Config {
    QUrl server;             // scheme and host (and port) of the version server
    int connectTimeoutMs = 5000;
    int openTimeoutMs = 5000;  // sending the request
    int headTimeoutMs = 5000;  // waiting for the response's head
  };

  static VersionService& instance();

  // The configuration in force: the environment's server, 5 s time-outs.
  const Config& config() const { return config_; }
  void setConfig(const Config& config) { config_ = config; }
  static Config defaultConfig();

  // Never fails.
  QFuture<UpdateCheckResult> checkForUpdate() const;

  // The classification of a document's body (pure; the first steps of the
  // check decide whether a body reaches it).
  static UpdateCheckResult classify(const QByteArray& body, const QString& runningVersion = kCurrentVersion);

  // <0, 0, >0 as `running` is below, equal to or above `other` (build
  // suffixes after "+" ignored, non-numeric parts count as 0).
  static int compareVersions(const QString& running, const QString& other);

 private:
  VersionService() : config_(defaultConfig()) {}
  Config config_;
};
