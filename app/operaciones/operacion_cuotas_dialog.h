// The dialog in which the instalments of one operation are managed: a header
// with the client and the agreed terms, four totals, the actions (new
// instalment, generate a plan, delete all, reload) and the instalments with
// the status of each, as a table or, on narrow windows, as cards. From a row:
// record or undo its payment (its status chip), edit it, print its receipt,
// delete it.
//
//   auto* dialog = new OperacionCuotasDialog(this, operacionRow, [this] { reload(); });
//   connect(dialog, &QDialog::finished, this, [this] { reloadOnceMore(); });   // optional
//   dialog->open();
//
// `operacion` is the operation row as the data store's operation queries give
// it (the dialog never writes to it); `onChanged` runs after each successful
// change while the dialog is open, never on loading or closing. While a write
// or a load runs, "Generar", the new-instalment action and delete-all are
// disabled, and a row's status, edit and delete buttons do nothing; after a
// failed load they stay disabled until a load succeeds (the reload button
// stays usable). A click outside does not close it.
//
// Object names: "cuotasTitle", "cuotasClose", "newCuotaButton",
// "generarButton", "deleteAllButton", "reloadButton", "loadingIndicator",
// "emptyState", "loadErrorState", "loadError", "generarNowButton", "cuotasTable", "cuotasCards",
// "totalCount", "totalAmount", "totalPaid", "totalPending". Row buttons are painted: buttonRect(row, id) on
// bodyViewport() with "status", "edit", "print", "delete". User-interface thread only.
#pragma once

#include <QDate>
#include <QFuture>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "operaciones/cuotas_table.h"
#include "widgets/modal_dialog.h"

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;
class QGridLayout;
class QVBoxLayout;

namespace ptable {
class CardDelegate;
class CellDelegate;
}  // namespace ptable

class OperacionCuotasDialog : public ModalDialog {
  Q_OBJECT
 public:
  OperacionCuotasDialog(QWidget* parent, QVariantMap operacion, std::function<void()> onChanged);

  const QVariantMap& operacion() const { return operacion_; }
  const QList<QVariantMap>& cuotas() const;
  bool isLoading() const { return _isLoading; }
  bool loadFailed() const { return loadFailed_; }
  qint64 _codigoCon() const;
  qint64 _codigoCli() const;
  // Where today's date comes from (the local clock by default). The statuses
  // are judged on it, and the payment and instalment forms start from it; a
  // day that changes while the dialog stays open is noticed within a minute
  // and at every load. setToday fixes the clock at one day.
  void setClock(std::function<QDate()> clock);
  void setToday(const QDate& today);
  QDate today() const { return today_; }
  // Takes the date from the clock again and judges the statuses anew when
  // the day has changed.
  void refreshToday();

  void _loadCuotas();
  void _deleteCuota(const QVariantMap& row);
  void _deleteAllCuotas();
  void _showGenerarCuotasDialog();
  void _toggleCuotaPagoStatus(const QVariantMap& row);
  void _showCuotaFormDialog(const std::optional<QVariantMap>& cuota = std::nullopt);
  void _printRecibo(const QVariantMap& row);

  QRect buttonRect(int row, const QString& id) const;
  QWidget* bodyViewport() const;

 signals:
  // A load has been applied, or its failure shown.
  void loadFinished();
  // A write has ended: failed, or done and told (after its reload where the
  // caller is told only then).
  void writeFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString _tr(const QString& key) const;
  void buildUi();
  void redraw();
  void redrawHeader();
  void updateActions();
  void setCuotas(const QList<QVariantMap>& rows);
  const QList<QVariantMap>& rows() const { return *rows_; }
  void changeBusy(int delta);
  void activated(int row, const QString& id);
  // A load that runs `after` (with whether it succeeded) once its rows are in.
  void loadCuotas(std::function<void(bool)> after);
  // Reloads; once the rows are in, onChanged and the message `done`.
  void reloadThenTell(const QString& done, int doneKind);
  // What follows a successful write: the reload is waited for before
  // onChanged and the message, or they follow its start.
  enum class After { Reloaded, Started };
  // Runs a write: busy while it runs; on success the reload, onChanged and
  // the message as `after` says; on failure the prefix and the error's text
  // in red.
  void runWrite(QFuture<bool> write, After after, const QString& done, int doneKind,
                const QString& failurePrefix, const QString& noRow);
  void writePlan(int count, double amount, const QDate& base, const QDate& first, bool replace);

  QVariantMap operacion_;
  std::function<void()> onChanged_;
  bool _isLoading = true;
  bool loadFailed_ = false;
  int busy_ = 0;
  quint64 loadSerial_ = 0;
  std::function<QDate()> clock_;
  QDate today_;
  bool mobile_ = false;

  std::shared_ptr<const QList<QVariantMap>> rows_;
  cuotastable::Context context_;
  cuotastable::Model* model_;
  QLabel* subtitle_ = nullptr;
  QLabel* clientName_ = nullptr;
  QLabel* clientLine_ = nullptr;
  QLabel* tags_ = nullptr;
  QLabel* dateLine_ = nullptr;
  QLabel* totalLine_ = nullptr;
  QLabel* agreedLine_ = nullptr;
  QGridLayout* badges_ = nullptr;
  QList<QWidget*> badgeBoxes_;
  QLabel* totalCount_ = nullptr;
  QLabel* totalAmount_ = nullptr;
  QLabel* totalPaid_ = nullptr;
  QLabel* totalPending_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* genButton_ = nullptr;
  QPushButton* delAllButton_ = nullptr;
  QPushButton* reloadButton_ = nullptr;
  QPushButton* genNow_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* loadingPage_ = nullptr;
  QWidget* emptyPage_ = nullptr;
  QWidget* errorPage_ = nullptr;
  QLabel* loadError_ = nullptr;
  QTableView* table_ = nullptr;
  QListView* cards_ = nullptr;
  ptable::CellDelegate* cells_ = nullptr;
  ptable::CardDelegate* cardDelegate_ = nullptr;
};
