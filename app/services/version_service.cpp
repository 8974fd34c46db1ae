/*
 * Fetches a JSON document over HTTP and decides from it whether the running version is current,
 * may be updated or must be. checkForUpdate sends the request under one timer that is restarted
 * for each phase; a 200 reply goes to classify, which reads the values and weighs them with
 * compareVersions. Failures end in a default-constructed result, which means up to date. The
 * configuration is read when a check starts, so setConfig affects later checks only.
 */
#include "services/version_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>

#include <cmath>
#include <memory>
#include <stdexcept>

std::optional<QString> UpdateCheckResult::messageFor(const QString& code) const {
  if (auto it = messages.constFind(code); it != messages.constEnd()) return it.value();
  if (auto it = messages.constFind(QStringLiteral("es")); it != messages.constEnd()) return it.value();
  return std::nullopt;
}

VersionService& VersionService::instance() {
  // Created on first use and never deleted, so it stays usable while other static objects are
  // destroyed at exit.
  static VersionService* service = new VersionService;
  return *service;
}

VersionService::Config VersionService::defaultConfig() {
  Config c;
  // A variable that is set but blank counts as unset and gives the default server.
  const QString env = qEnvironmentVariable("ZELOPRAX_VERSION_SERVER").trimmed();
  c.server = QUrl(env.isEmpty() ? QString::fromLatin1(kDefaultServer) : env);
  return c;
}

// Parts compare as numbers, so 1.10.0 is above 1.9.0, which a text comparison would get wrong.
// Missing parts count as 0, so "1.0" equals "1.0.0", and "1.0.0+7" also equals "1.0.0".
int VersionService::compareVersions(const QString& running, const QString& other) {
  const auto parts = [](const QString& v) {
    QList<int> out;
    for (const QString& p : v.section(QLatin1Char('+'), 0, 0).split(QLatin1Char('.'))) {
      bool ok = false;
      const int n = p.toInt(&ok);
      out << (ok ? n : 0);
    }
    return out;
  };
  const QList<int> a = parts(running), b = parts(other);
  for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
    const int x = a.value(i, 0), y = b.value(i, 0);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

namespace {

// Carries a value of the wrong type out of the nested readers to classify, which catches it. One
// such value therefore discards the whole document.
struct BadDocument : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A JSON value as text, the way the document's values are read.
QString asText(const QJsonValue& v) {
  // Plain numbers are accepted where text is expected: 2 becomes "2" and 1.5 becomes "1.5". Null
  // and absent values end in the exception, so callers filter them out first.
  switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
      const double d = v.toDouble();
      // A whole number in the range of qint64 without exponent; the cast
      // is only asked of such a value.
      if (std::trunc(d) == d && std::fabs(d) < 9.0e18) return QString::number(qint64(d));
      return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
    case QJsonValue::Object:
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
  }
  throw BadDocument("unexpected type");
}

// The value of `key` as trimmed text, empty when absent or null.
QString versionText(const QJsonObject& doc, const char* key) {
  const QJsonValue v = doc.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) return {};
  return asText(v).trimmed();
}

}  // namespace

UpdateCheckResult VersionService::classify(const QByteArray& body, const QString& runningVersion) {
  try {
    // Stateless makes a sequence cut off at the end of the body an error. The decoding happens on
    // assignment to the QString, so hasError has to be asked after it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    if (utf8.hasError()) return {};
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) return {};
    const QJsonObject doc = json.object();

    const QString minVersion = versionText(doc, "min_version");
    const QString latest = versionText(doc, "latest_version");
    // Only the JSON value true counts. The text "true" or the number 1 leaves this false without
    // rejecting the document.
    const bool force = doc.value(QLatin1String("force_update")) == QJsonValue(true);

    std::optional<QString> storeUrl;
    const QJsonValue urls = doc.value(QLatin1String("store_urls"));
    if (!urls.isUndefined() && !urls.isNull()) {
      if (!urls.isObject()) throw BadDocument("store_urls");
      const QJsonValue windows = urls.toObject().value(QLatin1String("windows"));
      if (!windows.isUndefined() && !windows.isNull()) storeUrl = asText(windows);
    }

    QHash<QString, QString> messages;
    const QJsonValue message = doc.value(QLatin1String("message"));
    if (!message.isUndefined() && !message.isNull()) {
      if (!message.isObject()) throw BadDocument("message");
      const QJsonObject m = message.toObject();
      // Null entries are skipped, so messageFor can fall back to the Spanish text for that
      // language.
      for (auto it = m.begin(); it != m.end(); ++it)
        if (!it.value().isNull()) messages.insert(it.key(), asText(it.value()));
    }

    // For a running 1.0.0, a minimum of 1.1.0 makes the update required. A latest version of 1.2.0
    // alone makes it optional, or required with `force`; `force` has no effect when the running
    // version is not behind the latest. An empty bound never triggers.
    const bool belowMin = !minVersion.isEmpty() && compareVersions(runningVersion, minVersion) < 0;
    const bool belowLatest = !latest.isEmpty() && compareVersions(runningVersion, latest) < 0;
    UpdateCheckResult r;
    if (belowMin || (force && belowLatest)) {
      r.status = UpdateStatus::required;
      r.latestVersion = latest.isEmpty() ? minVersion : latest;
    } else if (belowLatest) {
      r.status = UpdateStatus::optional;
      r.latestVersion = latest;
    } else {
      return {};
    }
    r.storeUrl = storeUrl;
    r.messages = messages;
    return r;
  } catch (const BadDocument&) {
    return {};
  }
}

QFuture<UpdateCheckResult> VersionService::checkForUpdate() const {
  // QPromise can only be moved, while the handlers below are copied into several connections, so
  // they share it through a pointer.
  auto promise = std::make_shared<QPromise<UpdateCheckResult>>();
  promise->start();
  QFuture<UpdateCheckResult> future = promise->future();

  QUrl url = config_.server;
  url.setPath(QString::fromLatin1(kDocumentPath));
  if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
    promise->addResult(UpdateCheckResult());
    promise->finish();
    return future;
  }

  // The client lives for one check; deleting it drops any open connection.
  auto* manager = new QNetworkAccessManager;
  QNetworkRequest request(url);
  // Redirects are followed, except from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager->get(request);
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  auto done = std::make_shared<bool>(false);
  // The first result wins. On a time-out, abort makes the reply emit finished as well, and without
  // `done` the promise would be completed twice.
  const auto finish = [promise, manager, done](const UpdateCheckResult& result) {
    if (*done) return;
    *done = true;
    promise->addResult(result);
    promise->finish();
    manager->deleteLater();
  };

  // Time-outs: connecting, sending the request, then the response's head.
  const Config cfg = config_;
  // Each start replaces the time remaining. With the defaults there are 10 s to connect and send,
  // then 5 s for the head, whose arrival stops the timer. This first start also covers the wait
  // before connecting begins.
  timer->start(cfg.connectTimeoutMs + cfg.openTimeoutMs);
  QObject::connect(reply, &QNetworkReply::socketStartedConnecting, timer,
                   [timer, cfg] { timer->start(cfg.connectTimeoutMs + cfg.openTimeoutMs); });
  QObject::connect(reply, &QNetworkReply::requestSent, timer, [timer, cfg] { timer->start(cfg.headTimeoutMs); });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, [timer] { timer->stop(); });
  QObject::connect(timer, &QTimer::timeout, reply, [reply, finish] {
    finish(UpdateCheckResult());
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, finish] {
    // A reply that never got a status reads as 0 here and so fails the test for 200.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) finish(UpdateCheckResult());
    else finish(classify(reply->readAll()));
    reply->deleteLater();
  });
  return future;
}
