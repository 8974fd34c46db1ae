// A drop-down field of a form with its label, its loading line ("Cargando
// tipos..." beside a small progress bar), the red text that replaces it when
// its list is empty, and the validation message under it.
//
// Usage:
//   auto* type = new ChoiceField("tipo", "Tipo de Inmueble", "Cargando tipos...",
//                                "No hay tipos de propiedad disponibles.", this);
//   type->setEntries({"Casa", "Terreno"}, 0);      // ends the loading line
//   type->currentIndex();                           // -1: none
//   type->validate("Selecciona un tipo de inmueble");
//
// Object names: name + "Combo", name + "Loading", name + "Empty", name + "Error".
// User-interface thread only.
#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;

class ChoiceField : public QWidget {
  Q_OBJECT
 public:
  ChoiceField(const QString& name, const QString& label, const QString& loadingText, const QString& emptyText,
              QWidget* parent = nullptr);

  // The entries shown and the chosen one (-1: none); ends the loading state.
  void setEntries(const QStringList& texts, int chosen);
  bool isLoading() const { return loading_; }
  // Whether the drop-down shows (loaded, with entries).
  bool showsList() const { return !loading_ && !empty_; }
  int currentIndex() const;
  void setCurrentIndex(int index);
  QComboBox* combo() const { return combo_; }

  // With the list shown and nothing chosen: shows `message` under it, false.
  bool validate(const QString& message);

 signals:
  void chosen(int index);

 private:
  void redraw();

  bool loading_ = true;
  bool empty_ = false;
  QLabel* label_;
  QWidget* loadingLine_;
  QComboBox* combo_;
  QLabel* empty_label_;
  QLabel* error_;
};
