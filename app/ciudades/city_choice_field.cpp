/*
 * Lets the user pick a city from a list loaded in the background, and add one on the spot. reload
 * fetches the cities, city_options::settle decides the entries and the choice, and redraw copies
 * both into the combo box. chosen_ holds the answer, as a city description, and the combo box only
 * mirrors it; combo rows and entries_ must therefore keep the same order.
 */
#include "ciudades/city_choice_field.h"

#include "ciudades/city_form_dialog.h"
#include "ciudades/city_options.h"
#include "database_helper.h"
#include "l10n/app_localizations.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "utils/ui_future.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPromise>
#include <QToolButton>
#include <QVBoxLayout>

CityChoiceField::CityChoiceField(QWidget* parent, const QString& storedCity)
    : CityChoiceField(parent, storedCity, Texts()) {}

CityChoiceField::CityChoiceField(QWidget* parent, const QString& storedCity, Texts texts)
    : QWidget(parent), storedCity_(storedCity), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("ciudadBox"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  label_ = new QLabel(AppLocalizations::of(parent).pick("Ciudad", "City", "Cidade"), this);
  label_->setProperty("role", "fieldLabel");
  column->addWidget(label_);

  auto* line = new QHBoxLayout;
  line->setSpacing(6);
  loadingLine_ = new QWidget(this);
  loadingLine_->setObjectName(QStringLiteral("ciudadLoading"));
  auto* ll = new QHBoxLayout(loadingLine_);
  ll->setContentsMargins(4, 8, 4, 8);
  auto* spinner = new QProgressBar(loadingLine_);
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setFixedSize(40, 6);
  auto* loadingText = new QLabel(QStringLiteral("Cargando ciudades..."), loadingLine_);
  loadingText->setProperty("role", "mutedText");
  ll->addWidget(spinner);
  ll->addWidget(loadingText, 1);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("ciudadCombo"));
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo_->setMinimumContentsLength(12);
  combo_->setMinimumHeight(40);
  combo_->addItem(QString());  // replaced at the first load
  combo_->setItemIcon(0, QIcon());
  // activated fires for a user's pick and not for setCurrentIndex, so redraw cannot overwrite
  // chosen_ through it. The range check skips the placeholder row while entries_ is empty.
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < entries_.size()) chosen_ = entries_.at(index).descripcionciu;
  });
  add_ = new QToolButton(this);
  add_->setObjectName(QStringLiteral("addCityButton"));
  add_->setIcon(Icons::icon(QStringLiteral("add_location_alt"), AppTheme::primary()));
  add_->setIconSize(QSize(24, 24));
  add_->setToolTip(QStringLiteral("Agregar nueva ciudad"));
  add_->setAutoRaise(true);
  connect(add_, &QToolButton::clicked, this, &CityChoiceField::addCity);
  line->addWidget(loadingLine_, 1);
  line->addWidget(combo_, 1);
  line->addWidget(add_);
  column->addLayout(line);

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("ciudadError"));
  error_->setProperty("role", "fieldError");
  error_->hide();
  column->addWidget(error_);
  // loading_ starts true, so the field shows the loading line even before load is called.
  redraw();
}

QFuture<void> CityChoiceField::load() { return reload(false); }

// The returned future finishes after a failure as well as a success, so it tells a caller that
// loading is over, not that it worked. The promise is shared because both handlers need it and a
// QPromise cannot be copied.
QFuture<void> CityChoiceField::reload(bool afterAdd) {
  loading_ = true;
  redraw();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  ui::on(this, DatabaseHelper::instance().getCities())
      .then([this, promise, afterAdd](const QList<City>& cities) {
        // The last argument is true only for a reload after an added city, and only if the texts
        // ask to keep the choice.
        city_options::Choice choice =
            city_options::settle(cities, storedCity_, chosen_, afterAdd && texts_.keepChoiceAfterAdd);
        entries_ = choice.entries;
        chosen_ = choice.chosen;
        // Must come before redraw, which returns early while loading_ is set.
        loading_ = false;
        redraw();
        emit loaded();
        promise->finish();
      })
      .onFailed([this, promise](const std::exception& e) {
        // entries_ and chosen_ are left as they were, so after a failed first load both are empty
        // and the box shows emptyHint.
        loading_ = false;
        redraw();
        MessageBar::show(this, QStringLiteral("Error al cargar ciudades: ") + QString::fromUtf8(e.what()),
                         MessageBar::Failure);
        emit loaded();
        promise->finish();
      });
  return done;
}

void CityChoiceField::redraw() {
  loadingLine_->setVisible(loading_);
  combo_->setVisible(!loading_);
  if (loading_) return;
  const QSignalBlocker block(combo_);
  combo_->clear();
  for (const City& c : entries_) combo_->addItem(Icons::icon(QStringLiteral("location_city"), AppTheme::mutedText()),
                                                 city_options::entryText(c));
  combo_->setPlaceholderText(entries_.isEmpty() ? texts_.emptyHint : texts_.hint);
  // Finds the first entry whose description equals the choice: with entries A, B, C and B chosen,
  // the index is 1. No choice or no match leaves -1, which shows the placeholder. The index is set
  // even then, because filling the box may have selected a row.
  int index = -1;
  for (int i = 0; chosen_ && i < entries_.size(); ++i)
    if (entries_.at(i).descripcionciu == *chosen_) {
      index = i;
      break;
    }
  combo_->setCurrentIndex(index);
}

// Looks at chosen_ alone, so it also fails during a first load. The message stays until the next
// call.
bool CityChoiceField::validate() {
  const bool ok = chosen_.has_value();
  error_->setText(ok ? QString() : texts_.required);
  error_->setVisible(!ok);
  return ok;
}

void CityChoiceField::addCity() {
  // open() returns at once, so the outcome arrives through finished.
  auto* dialog = new CityFormDialog(window() ? static_cast<QWidget*>(window()) : this);
  connect(dialog, &QDialog::finished, this, [this](int result) {
    if (result == QDialog::Accepted) reload(true);
  });
  dialog->open();
}
