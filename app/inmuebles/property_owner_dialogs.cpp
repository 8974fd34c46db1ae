/*
 * Shows a searchable list to choose one owner from, and a dialog that lists, adds and removes the
 * links between one property and its owners. The management dialog opens the picker, waits for its
 * finished signal and reads the chosen owner from it; the picker itself writes nothing to the
 * store. Database calls return futures, and ui::on ties their answers to the dialog that asked.
 * After a link is added or a removal has been answered, the table is loaded again from the store
 * instead of being edited in place.
 */
#include "inmuebles/property_owner_dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/entry_row_delegate.h"
#include "widgets/form_text_field.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/reference_list/list_views.h"
#include "widgets/responsive_layout.h"

namespace {

// The exception texts are UTF-8 bytes and are decoded as such, which keeps their accented letters
// intact.
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QString _tr(const QString& key) {
  // Built on the first call and kept for later ones; a new key needs an entry under each of the
  // three languages.
  static const AppLocalizations::KeyedTexts kTexts = {
      {"es",
       {{"ownersOf", "Propietarios de"},
        {"addOwner", "Añadir Propietario"},
        {"ownerName", "Nombre Propietario"},
        {"doc", "Documento"},
        {"actions", "Acciones"},
        {"close", "Cerrar"}}},
      {"en",
       {{"ownersOf", "Owners of"},
        {"addOwner", "Add Owner"},
        {"ownerName", "Owner Name"},
        {"doc", "Document"},
        {"actions", "Actions"},
        {"close", "Close"}}},
      {"pt",
       {{"ownersOf", "Proprietários de"},
        {"addOwner", "Adicionar Proprietário"},
        {"ownerName", "Nome do Proprietário"},
        {"doc", "Documento"},
        {"actions", "Ações"},
        {"close", "Fechar"}}},
  };
  return AppLocalizations::of().lookup(kTexts, key);
}

// A missing column and a NULL value both come out as an empty text: value() returns an invalid
// QVariant for an unknown key, and isNull() is true for that as well.
QString textOf(const QVariantMap& row, const char* key) {
  const QVariant v = row.value(QLatin1String(key));
  return v.isNull() ? QString() : v.toString();
}

// A free function because its result goes to the base class's constructor, before the management
// dialog's own members exist; it can therefore use only the property passed in.
PropertyLinksDialog::Look ownersLook(const Property& p) {
  PropertyLinksDialog::Look look;
  look.icon = QStringLiteral("person_pin");
  look.title = _tr("ownersOf") + QStringLiteral(" \"") + p.descripcionIn + QLatin1Char('"');
  look.actionIcon = QStringLiteral("person_add");
  look.actionText = _tr("addOwner");
  look.emptyText = QStringLiteral("No hay propietarios asociados a este inmueble.");
  // Same order as the cells built in _loadAssociatedOwners: id, name, document. The last heading
  // stands over the buttons, which the row callback there supplies.
  look.headings = {QStringLiteral("ID"), _tr("ownerName"), _tr("doc"), _tr("actions")};
  look.closeText = _tr("close");
  return look;
}

}  // namespace

// ---------------------------------------------------------------- picker

PropertyOwnerSelectionDialog::PropertyOwnerSelectionDialog(QWidget* parent)
    : ModalDialog(parent, ClosesOnOutsideClick) {
  setObjectName(QStringLiteral("ownerPicker"));
  setTitle(QStringLiteral("Seleccionar Propietario"));
  const ResponsiveContext rc = ResponsiveContext::of(parent);

  _searchController = new FormTextField(QStringLiteral("ownerSearchField"), this);
  _searchController->setLabel(QStringLiteral("Buscar Propietario"));
  _searchController->setHint(QStringLiteral("Nombre, documento, email, etc."));
  _searchController->setPrefixIcon(QStringLiteral("search"));
  QAction* clear = _searchController->edit()->addAction(
      Icons::icon(QStringLiteral("clear"), AppTheme::mutedText()), QLineEdit::TrailingPosition);
  clear->setObjectName(QStringLiteral("ownerSearchClear"));
  clear->setVisible(false);
  // Emptying the field is enough: the textChanged handler below then hides this icon and searches
  // again with the empty text.
  connect(clear, &QAction::triggered, this, [this] { _searchController->edit()->clear(); });
  connect(_searchController, &FormTextField::textChanged, this, [this, clear](const QString& text) {
    clear->setVisible(!text.isEmpty());
    // Stored before the query starts, since _loadOwners() takes no argument and reads the text
    // from search_.
    search_ = text;
    _loadOwners();
  });
  contentLayout()->addWidget(_searchController);

  body_ = new QStackedWidget(this);
  // Off the desktop the width is the screen's less 68, never under 240: a 360 wide screen gives
  // 292. The height is 60 % of the screen's less 120, never under 200: 800 gives 480 - 120 = 360,
  // and 500 gives 180, raised to 200.
  body_->setFixedSize(rc.isDesktop() ? 500 : std::max(240, rc.screenWidth() - 2 * 10 - 48),
                      std::max(200, int(rc.screenHeight() * 0.6) - 120));
  loadingPage_ = reflist::loadingPage(body_);
  loadingPage_->setObjectName(QStringLiteral("ownerLoading"));
  body_->addWidget(loadingPage_);
  auto* empty = new QLabel(QStringLiteral("No se encontraron propietarios."), body_);
  empty->setObjectName(QStringLiteral("ownerEmpty"));
  empty->setAlignment(Qt::AlignCenter);
  empty->setProperty("role", "mutedText");
  emptyPage_ = empty;
  body_->addWidget(emptyPage_);
  list_ = new QListWidget(body_);
  list_->setObjectName(QStringLiteral("ownerList"));
  list_->setSpacing(4);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setIconSize(QSize(28, 28));
  list_->setItemDelegate(new EntryRowDelegate(list_));
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The row doubles as the index into owners_, because redraw() fills the list from owners_ from
    // first to last. An item that is no longer in the list gives row -1, which the range check
    // turns away.
    const int at = list_->row(item);
    if (at < 0 || at >= owners_.size()) return;
    // Set before accept(), because closing the dialog triggers the handler in _addOwnerToProperty
    // that reads chosen().
    chosen_ = owners_.at(at);
    accept();
  });
  body_->addWidget(list_);
  contentLayout()->addWidget(body_, 1);

  auto* footer = new QHBoxLayout;
  footer->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("ownerPickerCancel"));
  cancel->setProperty("variant", "text");
  connect(cancel, &QPushButton::clicked, this, &ModalDialog::reject);
  footer->addWidget(cancel);
  contentLayout()->addLayout(footer);

  // Comes last in the constructor: it redraws at once, and redraw() needs the stack and its pages
  // to exist.
  _loadOwners();
}

// Queries with the current search_. The loading page covers the list until the answer arrives, so
// a row of an earlier search cannot be clicked meanwhile.
void PropertyOwnerSelectionDialog::_loadOwners() {
  loading_ = true;
  redraw();
  // Each keystroke asks again; the store answers in order, so the last
  // answer is the one left shown.
  ui::on(this, DatabaseHelper::instance().getOwners(search_))
      .then([this](const QList<Owner>& owners) {
        // owners_ and loading_ are set before redraw(), which reads both; ownersLoaded comes last
        // so that its receivers find the new list in place.
        owners_ = owners;
        loading_ = false;
        redraw();
        emit ownersLoaded();
      })
      .onFailed([this](const std::exception& e) {
        MessageBar::show(this, QStringLiteral("Error al buscar propietarios: ") + errorText(e),
                         MessageBar::Failure);
      });
}

void PropertyOwnerSelectionDialog::redraw() {
  if (loading_) {
    body_->setCurrentWidget(loadingPage_);
    return;
  }
  list_->clear();
  const QIcon person = Icons::icon(QStringLiteral("person"), AppTheme::primary());
  for (const Owner& o : owners_) {
    // Passing list_ as the parent already appends the item, so there is no addItem call; adding
    // one would be redundant.
    auto* item = new QListWidgetItem(person, o.nombreapellidoPro, list_);
    item->setData(EntryRowDelegate::SubtitleRole, o.nrodocumentoPro);
    item->setSizeHint(QSize(0, 56));
  }
  body_->setCurrentWidget(owners_.isEmpty() ? emptyPage_ : static_cast<QWidget*>(list_));
}

// ---------------------------------------------------------------- management

PropertyOwnerManagementDialog::PropertyOwnerManagementDialog(QWidget* parent, const Property& property)
    : PropertyLinksDialog(parent, ownersLook(property)), property_(property) {
  setObjectName(QStringLiteral("propertyOwnersDialog"));
  connect(actionButton(), &QPushButton::clicked, this, &PropertyOwnerManagementDialog::_addOwnerToProperty);
  _loadAssociatedOwners();
}

void PropertyOwnerManagementDialog::_loadAssociatedOwners() {
  showLoading();
  ui::on(this, DatabaseHelper::instance().getPropertyPropertyOwnersByPropertyId(property_.idIn.value_or(0)))
      .then([this](const db::Rows& rows) {
        // Stored before showRows(), whose callback looks up each row's link in links_ by row
        // number.
        links_ = rows;
        QList<QStringList> cells;
        for (const QVariantMap& r : rows)
          cells << QStringList{QStringLiteral("#") + textOf(r, "id"), textOf(r, "ownerName"),
                               textOf(r, "ownerDocument")};
        showRows(cells, [this](int row) {
          // The link is copied into the click handler, so a button keeps its own link whatever
          // links_ holds when it is pressed. The "id" column is the link's id, not the owner's,
          // and is what the delete call takes.
          const QVariantMap link = links_.at(row);
          QToolButton* unlink = rowButton(QStringLiteral("unlinkButton"), QStringLiteral("delete"),
                                          AppTheme::danger(), QStringLiteral("Desvincular Propietario"));
          connect(unlink, &QToolButton::clicked, this, [this, link] {
            _deleteAssociatedOwner(link.value("id").toLongLong(), textOf(link, "ownerName"));
          });
          return QList<QToolButton*>{unlink};
        });
      })
      .onFailed([this](const std::exception& e) {
        // The progress indicator stays: the links are not known.
        MessageBar::show(this, QStringLiteral("Error al cargar los propietarios: ") + errorText(e),
                         MessageBar::Failure);
      });
}

void PropertyOwnerManagementDialog::_addOwnerToProperty() {
  auto* picker = new PropertyOwnerSelectionDialog(this);
  connect(picker, &QDialog::finished, this, [this, picker](int) {
    // Copied out, because chosen() returns a reference into the picker. It is empty unless a row
    // was clicked, and then nothing is written.
    const std::optional<Owner> owner = picker->chosen();
    if (!owner) return;
    PropertyPropertyOwner link;
    link.propertyId = property_.idIn.value_or(0);
    link.ownerId = owner->id.value_or(0);
    // The name is taken by value for the messages, since the store's answer arrives after this
    // handler has returned and its `owner` is gone.
    const QString name = owner->nombreapellidoPro;
    ui::on(this, DatabaseHelper::instance().insertPropertyPropertyOwner(link))
        .then([this, name](qint64 id) {
          if (id == 0) {  // linked already: nothing was inserted
            MessageBar::show(this,
                             QStringLiteral("El propietario ") + name +
                                 QStringLiteral(" ya está asociado a este inmueble."),
                             MessageBar::Warning);
            // No reload on this branch, as the links have not changed.
            return;
          }
          MessageBar::show(
              this, QStringLiteral("Propietario ") + name + QStringLiteral(" asociado correctamente."));
          _loadAssociatedOwners();
        })
        .onFailed([this](const std::exception& e) {
          MessageBar::show(this, QStringLiteral("Error al asociar propietario: ") + errorText(e),
                           MessageBar::Failure);
        });
  });
  picker->open();
}

// Deletes by the link's id once the user has agreed; ownerName serves only the texts shown.
void PropertyOwnerManagementDialog::_deleteAssociatedOwner(qint64 linkId, const QString& ownerName) {
  // Spanish in every language, as the dialog's other texts.
  const ConfirmDeleteDialog::Texts texts{QStringLiteral("Confirmar Eliminación"), QStringLiteral("Cancelar"),
                                         QStringLiteral("Eliminar")};
  // The answer may come when this dialog no longer exists. The QPointer is null then, and it has
  // to be tested before `this` is used.
  QPointer<PropertyOwnerManagementDialog> self(this);
  ConfirmDeleteDialog::ask(
      this,
      QStringLiteral("¿Estás seguro de que quieres desvincular a ") + ownerName +
          QStringLiteral(" de este inmueble?"),
      [self, this, linkId, ownerName](bool yes) {
        if (!yes || !self) return;
        ui::on(this, DatabaseHelper::instance().deletePropertyPropertyOwner(linkId))
            .then([this, ownerName](int removed) {
              // No row removed: the link was gone already, which the reload shows.
              if (removed > 0)
                MessageBar::show(this, QStringLiteral("Propietario ") + ownerName +
                                           QStringLiteral(" desvinculado correctamente."));
              else
                MessageBar::show(this,
                                 QStringLiteral("Error al desvincular propietario: ") + ownerName +
                                     QStringLiteral(" ya no estaba asociado a este inmueble."),
                                 MessageBar::Failure);
              // Runs for both outcomes, so the row of a link that had already vanished does not
              // stay on screen.
              _loadAssociatedOwners();
            })
            .onFailed([this](const std::exception& e) {
              MessageBar::show(this, QStringLiteral("Error al desvincular propietario: ") + errorText(e),
                               MessageBar::Failure);
            });
      },
      texts);
}
