/*
 * Shows a centred icon above a notice that the view is not available, and rewrites the notice
 * whenever the language changes. The view's id is kept as a member and as a widget property.
 */
#include "widgets/placeholder_view.h"

#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderView::PlaceholderView(const QString& viewId, QWidget* parent) : QWidget(parent), viewId_(viewId) {
  setObjectName("placeholderView");
  setProperty("viewId", viewId);
  auto* column = new QVBoxLayout(this);
  // This stretch and the equal one at the end hold icon and text in the vertical middle.
  column->addStretch(1);
  auto* icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap("construction", AppTheme::secondary(), 56));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  text_ = new QLabel(this);
  text_->setObjectName("placeholderText");
  column->addWidget(text_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &PlaceholderView::retranslate);
  // Gives the label its first text, so text_ must exist by now.
  retranslate();
}

void PlaceholderView::retranslate() {
  text_->setText(AppLocalizations::of(this).pick("Esta vista aún no está disponible.",
                                                  "This view is not available yet.",
                                                  "Esta tela ainda não está disponível."));
}
