/*
 * Tells the user about a newer version in a window that is either optional or compulsory,
 * depending on the status of the check. The constructor derives texts, buttons and outside-click
 * behaviour from that status, and the update button passes the result's address to the system
 * after checking it. The static entry point decides whether to show anything and returns a future
 * that completes when the window is finished or destroyed, without saying which button was used.
 */
#include "widgets/force_update_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "services/platform_services.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/icons.h"

ForceUpdateDialog::ForceUpdateDialog(QWidget* parent, const UpdateCheckResult& result)
    : ModalDialog(parent,
                  result.status == UpdateStatus::required ? StaysOnOutsideClick : ClosesOnOutsideClick),
      result_(result) {
  setObjectName("forceUpdateDialog");
  setMinimumWidth(380);
  setMaximumWidth(480);
  const bool required = result.status == UpdateStatus::required;
  const AppLocalizations& l = AppLocalizations::of(parent);

  setTitle(required ? l.pick("Actualización Obligatoria", "Update Required", "Atualização Obrigatória")
                    : l.pick("Nueva Versión Disponible", "New Version Available", "Nova Versão Disponível"));
  setTitleIcon(required ? "system_update" : "new_releases",
               required ? AppTheme::warning() : AppTheme::teal());

  // The message in the interface's language comes first; a missing or empty one is replaced by a
  // built-in text that fits the status.
  QString message = result.messageFor(LocaleProvider::instance().code()).value_or(QString());
  if (message.isEmpty()) {
    message = required
                  ? l.pick(
                        "Hay una nueva versión disponible de zeloPRAX. Debes actualizar la aplicación para "
                        "continuar.",
                        "A new version of zeloPRAX is available. Please update the app to continue.",
                        "Há uma nova versão do zeloPRAX disponível. Atualize o aplicativo para continuar.")
                  : l.pick("Hay una nueva versión disponible de zeloPRAX con mejoras y correcciones.",
                           "A new version of zeloPRAX is available with improvements and fixes.",
                           "Há uma nova versão do zeloPRAX disponível com melhorias e correções.");
  }
  auto* text = new QLabel(message, this);
  text->setObjectName("updateMessage");
  text->setTextFormat(Qt::PlainText);  // the server's text is never markup
  text->setWordWrap(true);
  contentLayout()->addWidget(text);

  const QString latest = result.latestVersion.value_or(QString());
  // Without a known latest version the line is left out, rather than ending in a bare "v".
  if (!latest.isEmpty()) {
    auto* versions = new QLabel(QStringLiteral("v") + QLatin1String(VersionService::kCurrentVersion) +
                                    QStringLiteral(" → v") + latest,
                                this);
    versions->setObjectName("updateVersions");
    versions->setTextFormat(Qt::PlainText);
    versions->setAlignment(Qt::AlignCenter);
    contentLayout()->addWidget(versions);
  }

  QList<QWidget*> buttons;
  if (!required) {
    auto* later = new QPushButton(l.pick("Más tarde", "Later", "Mais tarde"), this);
    later->setObjectName("laterButton");
    later->setProperty("variant", "text");
    connect(later, &QPushButton::clicked, this, &ModalDialog::reject);
    buttons << later;
    setCancelButton(later);  // a required update has none: it cannot be left
  }
  auto* update = new QPushButton(Icons::icon("download", Qt::white),
                                 l.pick("Actualizar ahora", "Update now", "Atualizar agora"), this);
  update->setObjectName("updateNowButton");
  update->setProperty("variant", "raised");
  // Without an address there is nothing to open, so the button is greyed; whether the address is
  // acceptable is decided at the click.
  update->setEnabled(!result.storeUrl.value_or(QString()).isEmpty());
  connect(update, &QPushButton::clicked, this, &ForceUpdateDialog::_openStore);
  buttons << update;
  addButtonRow(buttons);
  setPrimaryButton(update);
}

bool ForceUpdateDialog::isOpenableAddress(const QString& address) {
  // Strict parsing rejects malformed addresses instead of repairing them. A host is required as
  // well, so a file path or a bare word does not pass, nor does any scheme but the two web ones.
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Opening the address neither accepts nor rejects, so this step leaves the dialog on screen, which
// a required update relies on.
void ForceUpdateDialog::_openStore() {
  // The address comes from the server: only web addresses go to the opener.
  const QString address = result_.storeUrl.value_or(QString()).trimmed();
  if (!isOpenableAddress(address)) return;
  ui::onFailed(platform::openUrl(address), this, [] { return false; });
}

QFuture<void> ForceUpdateDialog::showIfNeeded(QWidget* screen, const UpdateCheckResult& result) {
  // With nothing to show, or no visible window to show it over, the caller gets a completed
  // future, so whatever it chained still runs. The null test has to precede isVisible().
  if (result.status == UpdateStatus::upToDate || !screen || !screen->isVisible())
    return QtFuture::makeReadyFuture();
  // Shared by the two handlers below, so the promise lives until the last of them is gone.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto* dialog = new ForceUpdateDialog(screen, result);
  connect(dialog, &QDialog::finished, dialog, [promise](int) { promise->finish(); });
  // Covers a dialog deleted without finishing, for example together with its parent; otherwise the
  // caller would wait on a future that is never finished by a result. The test leaves one already
  // completed by finished() alone.
  connect(dialog, &QObject::destroyed, [promise] {
    if (!promise->future().isFinished()) promise->finish();
  });
  // Opened after both connections are made, so no way of closing can go unnoticed; open() returns
  // at once and the future reports the end.
  dialog->open();
  return promise->future();
}
