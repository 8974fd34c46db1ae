// The dialog that offers an optional update (closable, "Más tarde") or
// demands a required one (no way out); "Actualizar ahora" opens the download
// address when it is an http or https address.
//
// Usage:
//   ForceUpdateDialog::showIfNeeded(screen, result).then(...);  // completes when closed
//
// Object names: "forceUpdateDialog", "updateMessage", "updateVersions",
// "laterButton", "updateNowButton". Call from the user-interface thread only.
#pragma once

#include "services/version_service.h"
#include "widgets/modal_dialog.h"

#include <QFuture>

class QPushButton;

class ForceUpdateDialog : public ModalDialog {
  Q_OBJECT

 public:
  ForceUpdateDialog(QWidget* parent, const UpdateCheckResult& result);

  // Shows the dialog unless the result is up to date or `screen` is gone or
  // hidden; the future completes when the dialog closes (at once otherwise).
  static QFuture<void> showIfNeeded(QWidget* screen, const UpdateCheckResult& result);

  // Whether `address` may be handed to the URL opener.
  static bool isOpenableAddress(const QString& address);

 private:
  void _openStore();

  UpdateCheckResult result_;
};
