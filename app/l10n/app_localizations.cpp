/*
 * Resolves the language code held by LocaleProvider to a shared texts object and picks texts by
 * it.
 */
#include "l10n/app_localizations.h"

#include "locale_provider.h"

const AppLocalizations* lookupAppLocalizations(const QString& code) {
  static const AppLocalizationsEs es;
  static const AppLocalizationsEn en;
  static const AppLocalizationsPt pt;
  if (code == QLatin1String("es")) return &es;
  if (code == QLatin1String("en")) return &en;
  if (code == QLatin1String("pt")) return &pt;
  return nullptr;
}

const AppLocalizations& AppLocalizations::of(const QWidget*) {
  const AppLocalizations* l = lookupAppLocalizations(LocaleProvider::instance().code());
  // The second lookup cannot give null, as "es" is one of the codes handled above.
  return l ? *l : *lookupAppLocalizations(QStringLiteral("es"));
}

QString AppLocalizations::pick(const QString& es, const QString& en, const QString& pt) const {
  if (isPt()) return pt;
  if (isEs()) return es;
  return en;
}

QString AppLocalizations::lookup(const KeyedTexts& table, const QString& key) const {
  const auto forCode = table.constFind(localeName());
  if (forCode != table.constEnd()) {
    const auto it = forCode->constFind(key);
    if (it != forCode->constEnd()) return it.value();
  }
  // value() on a missing table or key yields an empty one, so a key unknown in Spanish too gives
  // an empty text.
  return table.value(QStringLiteral("es")).value(key);
}
