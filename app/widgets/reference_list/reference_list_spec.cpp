/*
 * Picks one of three stored texts by exact language code, so "en_US" or an empty translation falls
 * through to Spanish.
 */
#include "widgets/reference_list/reference_list_spec.h"

#include "l10n/app_localizations.h"

namespace reflist {

QString Text3::in(const QString& language) const {
  if (language == QLatin1String("en") && !en.isEmpty()) return en;
  if (language == QLatin1String("pt") && !pt.isEmpty()) return pt;
  return es;
}

QString Text3::now() const { return in(AppLocalizations::of().localeName()); }

}  // namespace reflist
