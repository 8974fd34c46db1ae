// "Buscar Concepto": the invoice form's list of every concept with a search
// field (code or description); a tap on a row closes the dialog with that
// concept, "Cerrar" without one.
//
//   auto* d = new ConceptSearchDialog(this, concepts);
//   connect(d, &QDialog::finished, this, [this, d](int r) { if (r == QDialog::Accepted) use(*d->chosen()); });
//   d->open();
//
// Object names: "conceptSearchDialog", "conceptSearchField", "clearConceptSearch",
// "conceptSearchList", "conceptSearchEmpty", "conceptSearchClose".
// User-interface thread only.
#pragma once

#include "operaciones/concept_model.h"
#include "widgets/modal_dialog.h"

#include <optional>

class FormTextField;
class QAction;
class QLabel;
class QListWidget;

class ConceptSearchDialog : public ModalDialog {
  Q_OBJECT
 public:
  ConceptSearchDialog(QWidget* parent, QList<Concept> concepts);

  const std::optional<Concept>& chosen() const { return chosen_; }
  // The concepts listed, in order.
  QList<Concept> shownConcepts() const { return shown_; }

 private:
  void filter(const QString& text);

  QList<Concept> concepts_;
  QList<Concept> shown_;
  std::optional<Concept> chosen_;
  FormTextField* search_;
  QAction* clear_;
  QListWidget* list_;
  QLabel* empty_;
};
