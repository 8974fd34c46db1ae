// The city choice of the client and property forms: the label, a list of the
// cities (see city_options.h for which are offered and which is chosen), an
// add-city button that opens CityFormDialog and reloads the list after a
// save, and the validation message under it. While the cities load it shows
// "Cargando ciudades...".
//
// Usage:
//   auto* city = new CityChoiceField(this, client ? client->ciudad : QString());
//   city->load();                        // at the start of the form
//   if (!city->validate()) return;       // "Por favor selecciona una ciudad"
//   record.ciudad = city->chosen().value_or(QString());
//
// Object names: "ciudadCombo", "ciudadLoading", "addCityButton",
// "ciudadError". A failed load shows the error in red and offers no cities.
// User-interface thread only.
#pragma once

#include "ciudades/city_model.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QToolButton;

class CityChoiceField : public QWidget {
  Q_OBJECT
 public:
  // What the field says; the client form's by default.
  struct Texts {
    QString hint = QStringLiteral("Selecciona una ciudad");              // while there are entries
    QString emptyHint = QStringLiteral("No hay ciudades registradas");  // with none
    QString required = QStringLiteral("Por favor selecciona una ciudad");
    // After a city was added, the user's choice stays (else the stored city's).
    bool keepChoiceAfterAdd = false;
  };

  CityChoiceField(QWidget* parent, const QString& storedCity);
  CityChoiceField(QWidget* parent, const QString& storedCity, Texts texts);

  // Loads the city entries and settles the choice (the forms' _loadCities).
  QFuture<void> load();
  bool isLoading() const { return loading_; }
  std::optional<QString> chosen() const { return chosen_; }
  QList<City> entries() const { return entries_; }
  bool validate();

  QComboBox* combo() const { return combo_; }

 signals:
  void loaded();

 private:
  void redraw();
  void addCity();
  QFuture<void> reload(bool afterAdd);

  QString storedCity_;
  Texts texts_;
  QList<City> entries_;
  std::optional<QString> chosen_;
  bool loading_ = true;
  QLabel* label_;
  QWidget* loadingLine_;
  QComboBox* combo_;
  QToolButton* add_;
  QLabel* error_;
};
