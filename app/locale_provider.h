// The language in force for the whole application: "es" (the default), "en"
// or "pt". One shared instance; call from the user-interface thread only.
//
// Usage:
//   LocaleProvider& lp = LocaleProvider::instance();
//   lp.code();                                   // "es", "en" or "pt"
//   connect(&lp, &LocaleProvider::changed, this, &MyScreen::retranslate);
//   lp.setLocale("pt");                          // notifies, then stores the setting "locale"
//
// A screen asks for its texts through AppLocalizations (l10n/app_localizations.h),
// and redraws its texts when `changed` fires.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class LocaleProvider : public QObject {
  Q_OBJECT

 public:
  static LocaleProvider& instance();

  // The supported codes, in the order the root declares them.
  static const QStringList& supportedCodes();
  static bool isSupported(const QString& code);

  QString code() const { return code_; }

  // Applies the setting "locale" when it holds a supported code; any other
  // value, or none, changes nothing. A failure to read the setting reaches
  // the caller through the future; the language stays as it was.
  QFuture<void> loadSavedLocale();
  // The two halves of loadSavedLocale(), for a caller that reads the setting
  // on the database's thread right behind other work: the stored value (from
  // any thread), then applied as loadSavedLocale() applies it.
  static QFuture<std::optional<QString>> readSavedLocale();
  void applySavedLocale(const std::optional<QString>& stored);

  // Makes `code` the language in force (notifying even when it is the same)
  // and stores it as the setting "locale". An unsupported code does nothing.
  // A failure to store reaches the caller; the language has changed anyway.
  QFuture<void> setLocale(const QString& code);

  // Back to "es", as at start, without storing anything (notifying when the
  // language changes); the next start-up reads the stored language again.
  void resetToDefault();

 signals:
  // The language in force was set; every screen redraws its texts.
  void changed(const QString& code);

 private:
  LocaleProvider() = default;
  void apply(const QString& code);

  QString code_ = QStringLiteral("es");
};
