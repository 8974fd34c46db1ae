/*
 * Runs two dialogs over the links between a property and its features: a management list, and the
 * form it opens to add or change one link. Both read and store through DatabaseHelper futures and
 * handle the answers in ui::on continuations, so a constructor only starts its load. The list
 * keeps the fetched rows and builds its row buttons from them; the form keeps the features in the
 * order of its choices, because the chosen index is the way back to a feature's code. Closing the
 * form reloads the list. One parser decides both the quantity field's message and the stored
 * number.
 */
#include "inmuebles/property_feature_dialogs.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <limits>

#include "database_helper.h"
#include "inmuebles/choice_field.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/form_text_field.h"
#include "widgets/message_bar.h"
#include "widgets/responsive_layout.h"

namespace {

// what() is read as UTF-8, so accented letters in an error reach the message bar intact.
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The table is static and built on the first call. A new key needs an entry in each of the three
// languages.
QString _tr(const QString& key) {
  static const AppLocalizations::KeyedTexts kTexts = {
      {"es",
       {{"title", "Características"},
        {"newFeat", "Nueva Característica"},
        {"qty", "Cantidad"},
        {"options", "Opciones"},
        {"close", "Cerrar"}}},
      {"en",
       {{"title", "Features"},
        {"newFeat", "New Feature"},
        {"qty", "Quantity"},
        {"options", "Options"},
        {"close", "Close"}}},
      {"pt",
       {{"title", "Características"},
        {"newFeat", "Nova Característica"},
        {"qty", "Quantidade"},
        {"options", "Opções"},
        {"close", "Fechar"}}},
  };
  return AppLocalizations::of().lookup(kTexts, key);
}

// Called while the base class is being constructed, so it depends on the property alone and
// touches no member of the dialog. The first three headings follow the order of the cells built in
// _loadPropertyFeatures; change both together.
PropertyLinksDialog::Look featuresLook(const Property& p) {
  PropertyLinksDialog::Look look;
  look.icon = QStringLiteral("star_half");
  look.title = _tr("title") + QStringLiteral(": ") + p.descripcionIn;
  look.actionIcon = QStringLiteral("add");
  look.actionText = _tr("newFeat");
  look.emptyText = QStringLiteral("No hay características asociadas a esta propiedad.");
  look.headings = {QStringLiteral("ID"), QStringLiteral("Característica"), _tr("qty"), _tr("options")};
  look.desktopHeight = 400;
  look.otherHeight = 380;
  look.closeText = _tr("close");
  return look;
}

}  // namespace

// The pattern admits only ASCII digits with an optional plus, so "2.5", "-1" and "1e3" fail before
// any conversion. "0" passes the pattern and fails the lower bound; "2147483648" converts to 64
// bits and fails the upper one; a number too long for 64 bits clears ok.
std::optional<qint64> parseFeatureQuantity(const QString& text) {
  static const QRegularExpression kWhole(QStringLiteral("^\\+?[0-9]+$"));
  const QString t = text.trimmed();
  if (!kWhole.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const qlonglong value = t.toLongLong(&ok);
  if (!ok || value < 1 || value > std::numeric_limits<qint32>::max()) return std::nullopt;
  return value;
}

// Blank input gets its own message; the rest is judged by parseFeatureQuantity, so whatever passes
// here can also be parsed when saving. "0" and "abc" get the same second message.
QString featureQuantityError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Por favor ingresa la cantidad");
  return parseFeatureQuantity(text) ? QString()
                                    : QStringLiteral("Por favor ingresa un número entero positivo");
}

// ---------------------------------------------------------------- form

PropertyPropertyFeatureFormDialog::PropertyPropertyFeatureFormDialog(QWidget* parent, qint64 propertyId,
                                                                     const PropertyPropertyFeature* link)
    : ModalDialog(parent, ClosesOnOutsideClick),
      propertyId_(propertyId),
      link_(link ? std::optional<PropertyPropertyFeature>(*link) : std::nullopt) {
  // link_ holds a copy of the link, so the caller's pointer has to stay valid only during
  // construction. From here on, a filled link_ means changing a link and an empty one means
  // adding.
  setObjectName(QStringLiteral("propertyFeatureForm"));
  setTitle(link_ ? QStringLiteral("Modificar Característica") : QStringLiteral("Nueva Característica"));
  feature_ =
      new ChoiceField(QStringLiteral("feature"), QStringLiteral("Característica"),
                      QStringLiteral("Cargando características..."),
                      QStringLiteral("No hay características disponibles. Agrega algunas primero."), this);
  contentLayout()->addWidget(feature_);
  _quantityController = new FormTextField(QStringLiteral("quantityField"), this);
  _quantityController->setLabel(QStringLiteral("Cantidad"));
  _quantityController->setHint(QStringLiteral("Ej: 2 (para 2 baños)"));
  _quantityController->setPrefixIcon(QStringLiteral("numbers"));
  // This only steers on-screen keyboards; other characters can still be typed or pasted, and the
  // validator on the next line is what rejects them.
  _quantityController->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  _quantityController->setValidator(featureQuantityError);
  // A new link starts at 1, the smallest quantity the parser accepts, so the field is valid
  // without typing.
  _quantityController->setText(link_ ? QString::number(link_->quantity) : QStringLiteral("1"));
  contentLayout()->addWidget(_quantityController);

  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setProperty("variant", "text");
  save_ = new QPushButton(QStringLiteral("Guardar"), this);
  save_->setObjectName(QStringLiteral("saveButton"));
  save_->setProperty("variant", "raised");
  addButtonRow({cancel, save_});
  setCancelButton(cancel);
  setPrimaryButton(save_);
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  connect(save_, &QPushButton::clicked, this,
          &PropertyPropertyFeatureFormDialog::_savePropertyPropertyFeature);
  const ResponsiveContext rc = ResponsiveContext::of(parent);
  // Off the desktop the form leaves 24 of the screen width free but never goes below 280: a width
  // of 400 gives 376, while 290 would give 266 and is raised to 280.
  setFixedWidth(rc.isDesktop() ? 460 : std::max(280, rc.screenWidth() - 24));
  // Comes last because the continuation fills feature_, which must exist by then.
  _loadAvailableFeatures();
}

// Fetches the features and fills the choice field. With no features the selection is -1; otherwise
// it starts at the first entry and moves to the one whose code matches the link being changed.
void PropertyPropertyFeatureFormDialog::_loadAvailableFeatures() {
  ui::on(this, DatabaseHelper::instance().getPropertyFeatures())
      .then([this](const QList<PropertyFeature>& features) {
        // Kept in the same order as the texts built below, because the save uses the field's index
        // to look up this list. Sorting or filtering one without the other would store a different
        // feature.
        features_ = features;
        QStringList texts;
        int chosen = features.isEmpty() ? -1 : 0;
        for (int i = 0; i < features.size(); ++i) {
          texts << features.at(i).descripcionCar;
          if (link_ && features.at(i).codigoCar == link_->featureId) chosen = i;
        }
        // Cleared before catalogueLoaded is emitted, so a slot that asks isLoading() already sees
        // false and the entries in place.
        loading_ = false;
        feature_->setEntries(texts, chosen);
        emit catalogueLoaded();
      })
      .onFailed([this](const std::exception& e) {
        MessageBar::show(this, QStringLiteral("Error al cargar las características: ") + errorText(e),
                         MessageBar::Failure);
      });
}

// Checks the input, stores the link in the background and closes the form only on success. After a
// failure the form stays open with the user's input, ready for another attempt.
void PropertyPropertyFeatureFormDialog::_savePropertyPropertyFeature() {
  if (!_quantityController->validate()) return;
  const int at = feature_->currentIndex();
  // Also covers a click before the features have arrived: features_ is still empty then, so no
  // index passes.
  if (at < 0 || at >= features_.size()) {
    MessageBar::show(this, QStringLiteral("Por favor, selecciona una característica."), MessageBar::Failure);
    return;
  }
  PropertyPropertyFeature link;
  // Only a change carries an id, which tells the update which row to write; a new link goes to the
  // insert without one.
  if (link_) link.id = link_->id;
  link.propertyId = propertyId_;
  link.featureId = features_.at(at).codigoCar.value_or(0);
  // The dereference relies on validate() having passed above: the validator gives a message for
  // every text that parseFeatureQuantity rejects.
  link.quantity = *parseFeatureQuantity(_quantityController->text());
  DatabaseHelper& db = DatabaseHelper::instance();
  const bool editing = link_.has_value();
  // Both branches are brought to a bool so that one continuation serves them. An update that
  // touches 0 rows gives false, meaning the link is gone; an insert that completes gives true, and
  // its errors arrive as exceptions.
  QFuture<bool> saved =
      editing ? ui::offThread(db.updatePropertyPropertyFeature(link)).then([](int n) { return n > 0; })
              : ui::offThread(db.insertPropertyPropertyFeature(link)).then([](qint64) { return true; });
  // Disabled until the answer arrives, so a second click cannot insert the link twice. Both
  // outcomes below have to enable it again and clear the busy state.
  save_->setEnabled(false);
  setBusy(true);
  const QString prefix = QStringLiteral("Error al guardar la característica: ");
  ui::on(this, saved)
      .then([this, editing, prefix](bool ok) {
        save_->setEnabled(true);
        setBusy(false);
        if (!ok) {
          MessageBar::show(this, prefix + QStringLiteral("la característica ya no existe."),
                           MessageBar::Failure);
          return;
        }
        MessageBar::show(this, editing
                                   ? QStringLiteral("Característica de propiedad modificada correctamente")
                                   : QStringLiteral("Característica de propiedad agregada correctamente"));
        // Closing emits finished, on which the management dialog reloads its list.
        accept();
      })
      .onFailed([this, prefix](const std::exception& e) {
        save_->setEnabled(true);
        setBusy(false);
        MessageBar::show(this, prefix + errorText(e), MessageBar::Failure);
      });
}

// ---------------------------------------------------------------- management

PropertyFeatureManagementDialog::PropertyFeatureManagementDialog(QWidget* parent, const Property& property)
    : PropertyLinksDialog(parent, featuresLook(property)), property_(property) {
  setObjectName(QStringLiteral("propertyFeaturesDialog"));
  connect(actionButton(), &QPushButton::clicked, this, [this] { _showPropertyPropertyFeatureFormDialog(); });
  _loadPropertyFeatures();
}

// Replaces the whole list with the stored links of this property. Called on opening, after the
// form closes and after a deletion.
void PropertyFeatureManagementDialog::_loadPropertyFeatures() {
  showLoading();
  ui::on(this, DatabaseHelper::instance().getPropertyPropertyFeaturesByPropertyId(property_.idIn.value_or(0)))
      .then([this](const db::Rows& rows) {
        // Must be set before showRows, whose callback looks up links_ by row number.
        links_ = rows;
        QList<QStringList> cells;
        for (const QVariantMap& r : rows) {
          // A null or absent description is shown as "N/A", so the link still has a row with its
          // buttons.
          const QVariant description = r.value("featureDescription");
          cells << QStringList{QStringLiteral("#") + r.value("id").toString(),
                               description.isNull() ? QStringLiteral("N/A") : description.toString(),
                               QString::number(r.value("quantity").toLongLong())};
        }
        showRows(cells, [this](int row) {
          // The click handlers capture this copy, or its id, rather than the row number, so they
          // do not depend on links_ keeping its order after a reload.
          const PropertyPropertyFeature link = PropertyPropertyFeature::fromMap(RowView(links_.at(row)));
          QToolButton* edit = rowButton(QStringLiteral("editFeatureButton"), QStringLiteral("edit"),
                                        AppTheme::editAction(), QStringLiteral("Modificar"));
          QToolButton* remove = rowButton(QStringLiteral("deleteFeatureButton"), QStringLiteral("delete"),
                                          AppTheme::danger(), QStringLiteral("Eliminar"));
          connect(edit, &QToolButton::clicked, this,
                  [this, link] { _showPropertyPropertyFeatureFormDialog(link); });
          connect(remove, &QToolButton::clicked, this,
                  [this, id = link.id.value_or(0)] { _deletePropertyPropertyFeature(id); });
          return QList<QToolButton*>{edit, remove};
        });
      })
      .onFailed([this](const std::exception& e) {
        MessageBar::show(this, QStringLiteral("Error al cargar las características: ") + errorText(e),
                         MessageBar::Failure);
      });
}

void PropertyFeatureManagementDialog::_showPropertyPropertyFeatureFormDialog(
    const std::optional<PropertyPropertyFeature>& ppf) {
  // The pointer refers to the caller's optional, possibly a temporary made from a captured link;
  // the form copies the link in its constructor, so nothing points to it once the form is open.
  auto* form = new PropertyPropertyFeatureFormDialog(this, property_.idIn.value_or(0), ppf ? &*ppf : nullptr);
  // Whatever the answer: a save that reported a failure may still have been
  // stored, and the list shows what is.
  connect(form, &QDialog::finished, this, [this](int) { _loadPropertyFeatures(); });
  form->open();
}

void PropertyFeatureManagementDialog::_deletePropertyPropertyFeature(qint64 id) {
  const ConfirmDeleteDialog::Texts texts{QStringLiteral("Confirmar Eliminación"), QStringLiteral("Cancelar"),
                                         QStringLiteral("Eliminar")};
  // The dialog may be destroyed while the question is open. The callback therefore tests this
  // guarded pointer before using the raw this it also captures.
  QPointer<PropertyFeatureManagementDialog> self(this);
  ConfirmDeleteDialog::ask(
      this, QStringLiteral("¿Estás seguro de que quieres eliminar esta característica de la propiedad?"),
      [self, this, id](bool yes) {
        if (!yes || !self) return;
        ui::on(this, DatabaseHelper::instance().deletePropertyPropertyFeature(id))
            .then([this](int removed) {
              _loadPropertyFeatures();
              // No row removed: the link was gone already, which the reload shows.
              if (removed > 0)
                MessageBar::show(this, QStringLiteral("Característica de propiedad eliminada correctamente"));
              else
                MessageBar::show(this,
                                 QStringLiteral("Error al eliminar la característica: la característica ya "
                                                "no existe."),
                                 MessageBar::Failure);
            })
            .onFailed([this](const std::exception& e) {
              MessageBar::show(this, QStringLiteral("Error al eliminar la característica: ") + errorText(e),
                               MessageBar::Failure);
            });
      },
      texts);
}
