// How a screen learns the language in force and picks its texts.
//
// Direct texts: the Portuguese form when the language is Portuguese, the
// Spanish form when it is Spanish, the English form otherwise:
//   const AppLocalizations& l = AppLocalizations::of(this);
//   title->setText(l.pick("Guardar", "Save", "Salvar"));
//   if (l.isPt()) ...
//
// Keyed tables: looked up by the language code, falling back to the Spanish
// table (a missing table or a missing key both give the Spanish text):
//   static const AppLocalizations::KeyedTexts kTexts = {
//       {"es", {{"title", "Ciudades"}, {"new", "Nueva ciudad"}}},
//       {"en", {{"title", "Cities"}}},
//   };
//   l.lookup(kTexts, "new");   // "Nueva ciudad" in English too
//
// Call from the user-interface thread only. Redraw texts on
// LocaleProvider::changed (locale_provider.h).
#pragma once

#include <QHash>
#include <QString>

class QWidget;

class AppLocalizations {
 public:
  using KeyedTexts = QHash<QString, QHash<QString, QString>>;

  virtual ~AppLocalizations() = default;

  // The variant of the language in force. `context` is the asking screen; the
  // whole application shares one language, so it may be null.
  static const AppLocalizations& of(const QWidget* context = nullptr);

  virtual QString localeName() const = 0;  // "es", "en" or "pt"

  bool isEs() const { return localeName() == QLatin1String("es"); }
  bool isEn() const { return localeName() == QLatin1String("en"); }
  bool isPt() const { return localeName() == QLatin1String("pt"); }

  QString pick(const QString& es, const QString& en, const QString& pt) const;
  QString lookup(const KeyedTexts& table, const QString& key) const;

 protected:
  AppLocalizations() = default;
};

class AppLocalizationsEs : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("es"); }
};

class AppLocalizationsEn : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("en"); }
};

class AppLocalizationsPt : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("pt"); }
};

// The variant for a language code; null for an unsupported one. The three
// objects are made once and live for the whole process.
const AppLocalizations* lookupAppLocalizations(const QString& code);
