/*
 * Builds the form for one concept and writes it to the database. The constructor fills two
 * validated fields from the given record, or with starting values when there is none, and places
 * them in a scroll area above the buttons, whose save action runs _saveConcept(). That method
 * validates the fields, gathers them into a Concept and hands the future of an update or an insert
 * to reflist::finishSave, with a text for each outcome. Whether a record was given decides the
 * title, the starting values and the kind of write.
 */
#include "operaciones/concept_form_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "operaciones/concept_tax.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/reference_form.h"

namespace {

const AppLocalizations::KeyedTexts kTexts = {
    {"es", {{"add", "Agregar Concepto"}, {"tax", "Impuesto (%)"}}},
    {"en", {{"add", "Add Concept"}, {"tax", "Tax (%)"}}},
    {"pt", {{"add", "Adicionar Conceito"}, {"tax", "Imposto (%)"}}},
};

// The "%" shown after the tax field's text.
QIcon percentIcon() {
  // 32 by 32 real pixels at a ratio of 2 make a 16 by 16 icon that stays sharp on dense screens;
  // the ratio is set before painting, so the drawing below uses the 16 by 16 coordinates.
  QPixmap pixmap(QSize(16, 16) * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setFont(AppTheme::font(15));
  painter.setPen(AppTheme::mutedText());
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("%"));
  return QIcon(pixmap);
}

}  // namespace

ConceptFormDialog::ConceptFormDialog(QWidget* parent, std::optional<Concept> record,
                                     std::function<void()> onSaved)
    : ModalDialog(parent, ModalDialog::ClosesOnOutsideClick),
      concept_(std::move(record)),
      onSaved_(std::move(onSaved)) {
  setObjectName("conceptFormDialog");
  const AppLocalizations& l = AppLocalizations::of(parent);
  setTitle(isEditing() ? QStringLiteral("Editar Concepto") : _tr("add"));

  auto* fields = new QWidget;
  auto* fieldsLayout = new QVBoxLayout(fields);
  fieldsLayout->setContentsMargins(0, 0, 0, 0);
  fieldsLayout->setSpacing(16);

  _descripcionConController = new FormTextField("conceptDescripcionField");
  _descripcionConController->setLabel(l.pick("Descripción", "Description", "Descrição"));
  _descripcionConController->setText(concept_ ? concept_->descripcionCon : QString());
  _descripcionConController->setValidator([](const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("Por favor ingrese la descripción del concepto")
                                    : QString();
  });

  _impuestoController = new FormTextField("conceptImpuestoField");
  _impuestoController->setLabel(_tr("tax"));
  _impuestoController->setHint(QStringLiteral("0 si no paga impuesto"));
  _impuestoController->setText(concept_tax::fieldText(concept_ ? concept_->impuesto : 0.0));
  _impuestoController->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  _impuestoController->edit()->addAction(percentIcon(), QLineEdit::TrailingPosition);
  _impuestoController->setValidator([](const QString& text) {
    // Blank text is tested first to get its own message, since parse() would refuse it too. "10,5"
    // passes as 10.5, while "-1" and "1.000,5" (two points once the comma is replaced) do not.
    if (text.trimmed().isEmpty())
      return QStringLiteral("Por favor ingrese el porcentaje de impuesto (0 si no aplica)");
    if (!concept_tax::parse(text)) return QStringLiteral("Ingrese un número válido mayor o igual a 0");
    return QString();
  });

  fieldsLayout->addWidget(_descripcionConController);
  fieldsLayout->addWidget(_impuestoController);

  // The fields scroll when the window is too low for them.
  auto* scroll = new QScrollArea;
  scroll->setObjectName("conceptFormScroll");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(fields);
  scroll->setMinimumWidth(360);
  // Measured after both fields are in the layout, so that the area grows no taller than they need.
  scroll->setMaximumHeight(fields->sizeHint().height() + 4);
  scroll->viewport()->setAutoFillBackground(false);
  // Must follow setWidget(), which turns this fill on for the widget it takes.
  fields->setAutoFillBackground(false);
  contentLayout()->addWidget(scroll);

  saveButton_ = reflist::addFormButtons(this, [this] { _saveConcept(); });
}

QString ConceptFormDialog::_tr(const QString& key) const {
  return AppLocalizations::of(parentWidget()).lookup(kTexts, key);
}

void ConceptFormDialog::_saveConcept() {
  if (!FormTextField::validateAll({_descripcionConController, _impuestoController})) return;

  Concept record;
  // An edited concept keeps its id, by which the update finds its row; a new one has none yet.
  record.id = concept_ ? concept_->id : std::nullopt;
  record.descripcionCon = _descripcionConController->text().trimmed();
  record.impuesto = concept_tax::parse(_impuestoController->text()).value_or(0.0);

  const bool editing = isEditing();
  DatabaseHelper& db = DatabaseHelper::instance();
  // An update that changed no row gives false, which leads to the "ya no existe" text; an insert
  // that completes counts as saved.
  reflist::finishSave(
      this, saveButton_,
      editing ? ui::offThread(db.updateConcept(record)).then([](int changed) { return changed > 0; })
              : ui::offThread(db.insertConcept(record)).then([](qint64) { return true; }),
      [this, editing] {
        MessageBar::show(this, editing ? QStringLiteral("Concepto actualizado correctamente")
                                       : QStringLiteral("Concepto agregado correctamente"));
        if (onSaved_) onSaved_();
      },
      QStringLiteral("Error al guardar el concepto: el concepto ya no existe."),
      [](const QString& error) { return QStringLiteral("Error al guardar el concepto: ") + error; });
}
