// The dialog in which the user picks how many days ahead the upcoming
// instalments are shown: all of them, a preset (15, 20, 30, 60, 90 days) or
// a term of their own. A click outside it, or "Cancelar", closes it
// without a choice.
//
// Usage:
//   auto* dlg = new ProjectionDialog(current, this);     // current: none (all) or days
//   connect(dlg, &ProjectionDialog::chosen, this, [](int days) { ... });   // -1: all
//   dlg->open();
//
// Object names: "projectionAll", "projection15" ... "projection90",
// "projectionCustom" (the field), "projectionApply", "projectionCancel".
// User-interface thread only.
#pragma once

#include <optional>

#include "widgets/modal_dialog.h"

class QLineEdit;

namespace dashboard {

class ProjectionDialog : public ModalDialog {
  Q_OBJECT

 public:
  static constexpr int kAll = -1;
  static constexpr int kPresets[] = {15, 20, 30, 60, 90};

  ProjectionDialog(std::optional<int> current, QWidget* parent);

  // The days of a custom term: a whole number above 0, else none.
  static std::optional<int> parseCustomTerm(const QString& text);

 signals:
  // Sent once before the dialog closes with a choice.
  void chosen(int days);

 private:
  void choose(int days);
  void applyCustom();

  QLineEdit* custom_;
};

}  // namespace dashboard
