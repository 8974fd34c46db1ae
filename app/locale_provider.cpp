/*
 * Holds the current language code, announces each change and keeps the choice in the database.
 * Restoring and choosing both go through apply(), but only setLocale() writes the setting.
 */
#include "locale_provider.h"

#include "database_helper.h"
#include "utils/ui_future.h"

#include <QFuture>

namespace {

const QString kLocaleKey = QStringLiteral("locale");

QFuture<std::optional<QString>> readLocaleSetting() { return DatabaseHelper::instance().getAppSetting(kLocaleKey); }

QFuture<void> writeLocaleSetting(const QString& code) {
  return DatabaseHelper::instance().saveAppSetting(kLocaleKey, code);
}

}  // namespace

LocaleProvider& LocaleProvider::instance() {
  static LocaleProvider* provider = new LocaleProvider;  // lives until the process ends
  return *provider;
}

const QStringList& LocaleProvider::supportedCodes() {
  static const QStringList codes{QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("pt")};
  return codes;
}

bool LocaleProvider::isSupported(const QString& code) { return supportedCodes().contains(code); }

void LocaleProvider::apply(const QString& code) {
  // Set before the signal, because the slots read code() to choose their texts.
  code_ = code;
  emit changed(code_);
}

void LocaleProvider::resetToDefault() {
  // apply() notifies even for an unchanged code, so the test here keeps a reset from "es" to "es"
  // silent.
  if (code_ != QLatin1String("es")) apply(QStringLiteral("es"));
}

QFuture<void> LocaleProvider::loadSavedLocale() {
  return ui::then(readSavedLocale(), this,
                  [this](const std::optional<QString>& stored) { applySavedLocale(stored); });
}

QFuture<std::optional<QString>> LocaleProvider::readSavedLocale() { return readLocaleSetting(); }

void LocaleProvider::applySavedLocale(const std::optional<QString>& stored) {
  if (stored && isSupported(*stored)) apply(*stored);
}

QFuture<void> LocaleProvider::setLocale(const QString& code) {
  if (!isSupported(code)) return QtFuture::makeReadyFuture();
  // The screens change at once, without waiting for the write; the future returned covers the
  // write alone.
  apply(code);
  return writeLocaleSetting(code);
}
