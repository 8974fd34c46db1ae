/*
 * Shows the last backup and the active database file, and runs two jobs, backup and restore, as
 * chains of asynchronous steps on the user-interface thread. The screen is drawn from a few state
 * members: a step sets them and calls _redraw, which throws the old cards away and builds new
 * ones. _busy spans a whole job and disables both action buttons, while _isProcessing covers just
 * the stretches in which the overlay hides the view. A job that succeeds runs _loadData before it
 * reports, so its result dialog opens over fresh figures. Each way out of a job passes through
 * _endAction, which frees the buttons and emits actionFinished.
 */
#include "herramientas/backup_view.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "count_provider.h"
#include "database_helper.h"
#include "engine/messenger.h"
#include "herramientas/tool_widgets.h"
#include "l10n/app_localizations.h"
#include "locale_provider.h"
#include "services/platform_services.h"
#include "utils/ui_future.h"
#include "widgets/app_theme.h"
#include "widgets/circular_progress.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/pull_to_refresh.h"
#include "widgets/shadow_card.h"

namespace {

// Texts by language code, then by key. The three languages hold the same twelve keys, so a key
// added to one belongs in the others too. Only texts fetched through _tr follow the language; the
// dialogs, status messages and info tiles use Spanish literals where they are built.
const AppLocalizations::KeyedTexts kTexts = {
    {"es",
     {{"headerTitle", "Copia de Seguridad y Restauración"},
      {"headerSub",
       "Respalda toda la información de tu base de datos SQLite o restáurala en caso de contingencia."},
      {"lastInfo", "Información del Último Backup"},
      {"registered", "Respaldo Registrado"},
      {"noPrev", "Sin Backups Previos"},
      {"createTitle", "Crear Backup"},
      {"createDesc",
       "Selecciona la carpeta donde deseas guardar la copia de seguridad. El archivo se generará "
       "automáticamente con "
       "el formato:"},
      {"createBtn", "Seleccionar Carpeta y Crear"},
      {"restoreTitle", "Restaurar Backup"},
      {"restoreDesc",
       "Restaura la base de datos desde un archivo SQLite (.db o .sqlite) generado previamente."},
      {"restoreWarn", "¡Atención! La restauración reemplazará todos los datos vigentes."},
      {"restoreBtn", "Seleccionar Archivo y Restaurar"}}},
    {"en",
     {{"headerTitle", "Backup and Restore"},
      {"headerSub", "Back up all your SQLite database information or restore it in case of contingency."},
      {"lastInfo", "Last Backup Information"},
      {"registered", "Backup Registered"},
      {"noPrev", "No Previous Backups"},
      {"createTitle", "Create Backup"},
      {"createDesc",
       "Select the folder where you want to save the backup. The file will be generated automatically with "
       "the "
       "format:"},
      {"createBtn", "Select Folder & Create"},
      {"restoreTitle", "Restore Backup"},
      {"restoreDesc", "Restore the database from a previously generated SQLite file (.db or .sqlite)."},
      {"restoreWarn", "Warning! Restoring will replace all current data."},
      {"restoreBtn", "Select File & Restore"}}},
    {"pt",
     {{"headerTitle", "Cópia de Segurança e Restauração"},
      {"headerSub",
       "Faça backup de todas as informações do seu banco de dados SQLite ou restaure em caso de "
       "contingência."},
      {"lastInfo", "Informações do Último Backup"},
      {"registered", "Backup Registrado"},
      {"noPrev", "Sem Backups Anteriores"},
      {"createTitle", "Criar Backup"},
      {"createDesc",
       "Selecione a pasta onde deseja salvar a cópia de segurança. O arquivo será gerado automaticamente no "
       "formato:"},
      {"createBtn", "Selecionar Pasta e Criar"},
      {"restoreTitle", "Restaurar Backup"},
      {"restoreDesc",
       "Restaure o banco de dados a partir de um arquivo SQLite (.db ou .sqlite) gerado anteriormente."},
      {"restoreWarn", "Atenção! A restauração substituirá todos os dados atuais."},
      {"restoreBtn", "Selecionar Arquivo e Restaurar"}}},
};

// Takes the place of a file name or path that the backup record lacks or holds as an empty text.
const QString kNotAvailable = QStringLiteral("No disponible");

// The text of a failure as the screen shows it after its prefix: a failure
// the program raises itself reads "Exception: " and its message.
QString errorText(const std::exception& error) {
  // Code 0 marks a failure raised by the program itself. With the message "x", code 0 gives
  // "Exception: x" and code 5 gives just "x".
  if (const auto* e = dynamic_cast<const db::DatabaseError*>(&error))
    return e->code() == 0 ? QStringLiteral("Exception: ") + e->message() : e->message();
  // A channel failure brings its own display text; whatever is left falls through to what(), read
  // as UTF-8.
  if (const auto* e = dynamic_cast<const engine::ChannelError*>(&error)) return e->text();
  return QString::fromUtf8(error.what());
}

// A chosen location as a local path; its text form when it names no local file.
QString localPath(const QString& location) {
  const QUrl url(location);
  return url.isLocalFile() ? url.toLocalFile() : location;
}

// An icon in a rounded box tinted with its colour.
QLabel* tintedIcon(const QString& icon, const QColor& color, int size) {
  auto* label = new QLabel;
  label->setPixmap(Icons::pixmap(icon, color, size));
  label->setAlignment(Qt::AlignCenter);
  // Leaves 10 pixels around the icon on each side: an icon of 28 sits in a box of 48 by 48.
  label->setFixedSize(size + 20, size + 20);
  AppTheme::setBox(label, {AppTheme::tint(color, 0.12), QColor(), 10});
  return label;
}

// A rounded box tinted with `color`, holding an icon and a text in a row.
QFrame* noticeBox(const QString& name, const QString& icon, const QColor& color, const QString& text,
                  const QColor& textColor) {
  auto* box = new QFrame;
  box->setObjectName(name);
  AppTheme::setBox(box, {AppTheme::tint(color, 0.08), AppTheme::tint(color, 0.35), 8});
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  row->addWidget(iconLabel(icon, color, 20), 0, Qt::AlignTop);
  // The text takes the spare width and gets a name derived from the box, so "restoreWarning" holds
  // a label "restoreWarningText".
  row->addWidget(styledLabel(text, {0, QFont::Normal, textColor}, name + QStringLiteral("Text")), 1);
  return box;
}

// A badge: icon and bold text on a tint of its colour.
QWidget* badge(const QString& icon, const QColor& color, const QString& text) {
  auto* box = new QFrame;
  box->setObjectName("lastBackupBadge");
  AppTheme::setBox(box, {AppTheme::tint(color, 0.14), QColor(), 12});
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 4, 12, 4);
  row->setSpacing(6);
  row->addWidget(iconLabel(icon, color, 16));
  QLabel* label = styledLabel(text, {9, QFont::Bold, color}, "lastBackupBadgeText");
  // Without wrapping the label asks for its full text width, so the title beside it cannot squeeze
  // the badge onto two lines.
  label->setWordWrap(false);
  row->addWidget(label);
  return box;
}

// The two action cards: side by side with equal widths when wider than 650, else stacked.
class ActionCards : public QWidget {
 public:
  // `expectedWidth`: the width it will most likely get, until its first resize.
  ActionCards(QWidget* first, QWidget* second, int expectedWidth) {
    setObjectName("backupActionCards");
    // The first direction comes from the expected width because the widget has no real size yet. A
    // good estimate spares the cards a visible jump from stacked to side by side at their first
    // resize.
    layout_ = new QBoxLayout(
        BackupView::cardsSideBySide(expectedWidth) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(16);
    // Equal stretch factors share the width evenly in a row; in a stack they share spare height
    // instead.
    layout_->addWidget(first, 1);
    layout_->addWidget(second, 1);
  }
  bool sideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The real width decides from here on: at 650 the cards are stacked, at 651 they stand in a
    // row.
    const auto direction =
        BackupView::cardsSideBySide(width()) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction != layout_->direction()) layout_->setDirection(direction);
  }

 private:
  QBoxLayout* layout_;
};

// Black at 50 % over the whole view, taking every pointer event.
class Overlay : public QWidget {
 public:
  explicit Overlay(QWidget* parent) : QWidget(parent) { setObjectName("backupOverlay"); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 128)); }
  // Qt passes a mouse or wheel event that a widget ignores on to its parent. Accepting it here
  // ends it at the overlay, so the view behind does not react.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// One line of a success dialog: the label in bold, a blank and the value.
QLabel* _buildDetailRow(const QString& name, const QString& label, const QString& value) {
  // The label starts empty so that the text format is fixed before the marked-up text arrives.
  QLabel* row = toolLabel(QString(), name);
  row->setTextFormat(Qt::RichText);
  // Both parts are escaped because the row is rich text: a file called "a<b>.db" must show its
  // brackets, not turn bold. The two-argument arg fills both places in one pass, so a "%2" inside
  // the first text is not mistaken for a place to fill.
  row->setText(QStringLiteral("<b>%1</b> %2").arg(label.toHtmlEscaped(), value.toHtmlEscaped()));
  row->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return row;
}

}  // namespace

// --- formats ---

QString BackupView::_formatBytes(qint64 n) {
  // Units are powers of 1024 with two decimals: 1023 gives "1023 B", 1536 gives "1.50 KB" and
  // 5242880 gives "5.00 MB". Zero and negative sizes both read "0 B". MB is the largest unit, so 2
  // GiB reads "2048.00 MB", and rounding lets 1048575 read "1024.00 KB".
  if (n <= 0) return QStringLiteral("0 B");
  if (n < 1024) return QString::number(n) + QStringLiteral(" B");
  if (n < 1048576) return QString::number(double(n) / 1024.0, 'f', 2) + QStringLiteral(" KB");
  return QString::number(double(n) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

// Day first and on a 24-hour clock, whatever language the view is shown in.
QString BackupView::_formatDateTime(const QDateTime& dateTime) {
  return dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Year first and zero-padded, so sorting the files by name also sorts them by time. The resolution
// is one second, so two calls within the same second suggest the same name. The sample text in
// _buildCreateBackupCard spells this pattern out by hand and has to change with it.
QString BackupView::suggestedFileName(const QDateTime& dateTime) {
  return QStringLiteral("miback_") + dateTime.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
         QStringLiteral(".db");
}

// Decides whether the last-backup card shows a backup at all: no record, a value that is not text
// and a text that does not parse all give nullopt.
std::optional<QDateTime> BackupView::recordDate(const std::optional<QVariantMap>& record) {
  if (!record) return std::nullopt;
  // A missing key yields an invalid QVariant, which is not of string type either and so leaves at
  // the type check.
  const QVariant value = record->value(QStringLiteral("lastBackupDate"));
  if (value.typeId() != QMetaType::QString) return std::nullopt;  // a number there is no date
  const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
  if (!date.isValid()) return std::nullopt;
  return date;
}

// Looks the text up at the moment of the call. Labels keep the string they were given, so a change
// of language shows only after _redraw has built new ones.
QString BackupView::_tr(const QString& key) const { return AppLocalizations::of(this).lookup(kTexts, key); }

// --- the screen ---

BackupView::BackupView(QWidget* parent)
    : QWidget(parent), clock_([] { return QDateTime::currentDateTime(); }) {
  setObjectName("backupView");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);

  body_ = new QStackedWidget(this);
  auto* loadingPage = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loadingPage);
  auto* spinner = new CircularProgress(loadingPage, AppTheme::primary());
  spinner->setObjectName("backupLoading");
  loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  // The order of insertion matters: this page gets index 0 and the scrolling column index 1, and
  // _redraw switches between them by these numbers.
  body_->addWidget(loadingPage);

  // The same 960 appears in the width estimate in _redraw; the two belong together.
  const ScrollingColumn page = scrollingColumn("backup", 960);
  column_ = page.column;
  body_->addWidget(page.scroll);
  // Pulling the column down reloads, as the refresh button does.
  connect(new PullToRefresh(page.scroll, page.page), &PullToRefresh::pulled, this, [this] { _loadData(); });
  root->addWidget(body_);

  // A child of the view but not part of its layout, so it lies over the content instead of taking
  // room beside it. Its geometry must therefore be set by hand, which resizeEvent and _redraw do.
  overlay_ = new Overlay(this);
  auto* overlayLayout = new QVBoxLayout(overlay_);
  auto* statusCard = new QFrame;
  statusCard->setObjectName("backupStatusCard");
  AppTheme::makeCard(statusCard);
  statusCard->setFixedWidth(320);
  auto* statusLayout = new QVBoxLayout(statusCard);
  statusLayout->setContentsMargins(24, 24, 24, 24);
  statusLayout->setSpacing(16);
  statusLayout->addWidget(new CircularProgress(statusCard, AppTheme::primary()), 0, Qt::AlignHCenter);
  // Built once and kept, unlike the cards; _redraw copies _statusMessage into it.
  status_ = styledLabel(QString(), {0, QFont::Bold}, "backupStatusMessage");
  status_->setAlignment(Qt::AlignCenter);
  statusLayout->addWidget(status_);
  overlayLayout->addWidget(statusCard, 0, Qt::AlignCenter);
  overlay_->hide();

  // Placed after the widgets are built, because _redraw uses body_, overlay_, status_ and column_
  // without checking them.
  connect(&LocaleProvider::instance(), &LocaleProvider::changed, this, &BackupView::_redraw);
  _redraw();
  _loadData();
}

void BackupView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  overlay_->setGeometry(rect());
}

void BackupView::reloadAfterRestore() {
  // The test is on _busy, so a running backup holds this reload off as well as a restore does.
  if (!_busy) _loadData();
}

void BackupView::_loadData(std::function<void()> then) {
  // Set before the redraw, so the spinner page shows and the old cards are gone until finish has
  // run.
  _isLoading = true;
  _redraw();
  // Runs at the end of a load, whether the record could be read or not. It holds its own copy of
  // `then`, since it is called after _loadData has returned.
  const auto finish = [this, then](const std::optional<QVariantMap>& record) {
    const QString path = DatabaseHelper::instance().getDatabasePath();
    // These defaults stand when the file does not exist: the strip then reads "0 B" and has no
    // modification time.
    qint64 size = 0;
    std::optional<QDateTime> modified;
    const QFileInfo file(path);
    if (file.exists()) {
      size = file.size();
      const QDateTime time = file.lastModified();
      if (time.isValid()) modified = time;
    }
    _lastBackupInfo = record;
    _dbPath = path;
    _dbSize = size;
    _dbModified = modified;
    // Cleared before _redraw, which builds the cards only when no load is under way.
    _isLoading = false;
    _redraw();
    emit loaded();
    // Runs last, so the callback finds the new values stored and drawn. Calls without a callback
    // leave it empty, and calling an empty std::function throws.
    if (then) then();
  };
  ui::on(this, DatabaseHelper::instance().getLastBackupInfo()).then(finish).onFailed([finish] {
    // A record that cannot be read counts as no record; the path and size of the active file are
    // still shown.
    finish(std::nullopt);
  });
}

// --- backup ---

void BackupView::_handleCreateBackup() {
  // The steps are snapshot, save dialog, writing the file, storing the record, reload, success
  // dialog. _busy is set before the first asynchronous step, so a second press returns here.
  if (_busy) return;
  _busy = true;
  _isProcessing = true;
  // Must be set before _redraw, which is what puts it on the overlay.
  _statusMessage = QStringLiteral("Preparando copia de seguridad...");
  _redraw();
  DatabaseHelper& db = DatabaseHelper::instance();
  // The copy is made before the user is asked for a target, so time spent in the save dialog does
  // not decide which data the backup holds. Capturing db by reference in the handlers is sound
  // because it is itself a reference: it leads to the shared helper, not to a local of this
  // function.
  ui::on(this, db.takeBackupSnapshot())
      .then([this, &db](qint64) {
        // The clock is read once, so the suggested name, the stored record and the success dialog
        // carry the same time however long the dialog stays open.
        const QDateTime when = clock_();
        const QString name = suggestedFileName(when);
        _isProcessing = false;  // the save dialog opens over the view itself
        _redraw();
        ui::on(this, platform::saveFile(QStringLiteral("Guardar copia de seguridad"), name, {}))
            .then([this, &db, when, name](const QString& chosen) {
              // An empty answer means that no target was chosen. The snapshot already exists by
              // then, so it is dropped before the action ends, and no message appears.
              if (chosen.isEmpty()) {
                db.discardBackupSnapshot();
                _endAction();
                return;
              }
              // Brings the overlay back for the writing; it was off while the save dialog was
              // open.
              _isProcessing = true;
              _statusMessage = QStringLiteral("Guardando copia de seguridad...");
              _redraw();
              ui::on(this, db.writeBackupFile(localPath(chosen)))
                  .then([this, &db, when, name](const QString& written) {
                    ui::on(this, db.saveLastBackupInfo(when, name, written, QFileInfo(written).size()))
                        .then([this, when, name, written] {
                          // Reloads first, so the card already shows the new record when the
                          // success dialog opens. The overlay stays up during the reload because
                          // _isProcessing is still set.
                          _loadData([this, when, name, written] {
                            _isProcessing = false;
                            _endAction();
                            _showBackupSuccess(name, written, when);
                          });
                        });
                  })
                  .onFailed([this](const std::exception& e) { _failBackup(e); });
            })
            .onFailed([this, &db](const std::exception& e) {
              // Reached when asking for the target fails, with the snapshot still waiting. The
              // write is a separate chain started inside the handler and not returned, so its
              // later failures go to its own onFailed instead of this one.
              db.discardBackupSnapshot();
              _failBackup(e);
            });
      })
      .onFailed([this](const std::exception& e) { _failBackup(e); });
}

void BackupView::_failBackup(const std::exception& error) {
  // Cleared before _endAction, whose redraw would otherwise leave the overlay up over the error
  // message.
  _isProcessing = false;
  _endAction();
  MessageBar::show(this, QStringLiteral("Error al crear el backup: ") + errorText(error),
                   MessageBar::Failure);
}

void BackupView::_endAction() {
  // The one place where _busy is reset, so a path that leaves it out would keep both buttons
  // disabled. It does not touch _isProcessing; a caller that has set it clears it first.
  _busy = false;
  _redraw();
  // Comes after the redraw, so a listener finds the buttons enabled again, and before the callers
  // open their result dialog or message.
  emit actionFinished();
}

void BackupView::_showBackupSuccess(const QString& fileName, const QString& path, const QDateTime& when) {
  auto* dialog = new ToolDialog(this, "backupSuccessDialog", "check_circle", AppTheme::success(),
                                QStringLiteral("¡Copia de Seguridad Exitosa!"));
  dialog->setMinimumWidth(480);
  dialog->setMaximumWidth(640);
  dialog->body()->addWidget(
      styledLabel(QStringLiteral("La base de datos se ha respaldado correctamente."), {0, QFont::Bold}));
  dialog->body()->addWidget(_buildDetailRow("backupSuccessFile", QStringLiteral("Archivo:"), fileName));
  dialog->body()->addWidget(_buildDetailRow("backupSuccessPath", QStringLiteral("Ubicación:"), path));
  dialog->body()->addWidget(
      _buildDetailRow("backupSuccessDate", QStringLiteral("Fecha y Hora:"), _formatDateTime(when)));
  dialog->addButton("backupSuccessAccept", QStringLiteral("Aceptar"), "raised", QDialog::Accepted);
  // open() returns at once, so the dialog is still on screen when the chain's handler ends.
  dialog->open();
}

// --- restore ---

void BackupView::_handleRestoreBackup() {
  if (_busy) return;
  // Held from the confirmation onwards, so neither button can start another job while the dialogs
  // are open. _isProcessing stays off until a file is chosen, so no overlay appears yet.
  _busy = true;
  _redraw();
  auto* dialog = new ToolDialog(this, "restoreConfirmDialog", "warning_amber", AppTheme::amber(),
                                QStringLiteral("¿Restaurar Base de Datos?"));
  dialog->setMinimumWidth(420);
  dialog->setMaximumWidth(560);
  dialog->body()->addWidget(styledLabel(QStringLiteral("⚠️ ¡ADVERTENCIA IMPORTANTE!"),
                                        {0, QFont::Bold, AppTheme::danger()}, "restoreConfirmWarning"));
  dialog->body()->addWidget(toolLabel(QStringLiteral(
      "Al restaurar una copia de seguridad, toda la información actual de la base de datos (clientes, "
      "inmuebles, facturas, cuotas, etc.) será REEMPLAZADA por los datos del archivo seleccionado.")));
  dialog->body()->addWidget(
      toolLabel(QStringLiteral("Esta acción no se puede deshacer. Si tienes datos recientes, te recomendamos "
                               "crear un backup previo.")));
  dialog->addButton("restoreConfirmCancel", QStringLiteral("Cancelar"), "text", QDialog::Rejected);
  dialog->addButton("restoreConfirmAccept", QStringLiteral("Sí, Seleccionar Archivo"), "danger",
                    QDialog::Accepted);
  // finished is emitted however the dialog is closed; Escape gives Rejected just as the cancel
  // button does, so each of these ways releases _busy.
  connect(dialog, &QDialog::finished, this, [this](int result) {
    if (result != QDialog::Accepted) {
      _endAction();
      return;
    }
    ui::on(this,
           platform::openFiles(QStringLiteral("Selecciona el archivo de backup a restaurar"),
                               {QStringLiteral("db"), QStringLiteral("sqlite"), QStringLiteral("bak")}, true))
        .then([this](const QStringList& files) {
          // Only the first file counts. An empty list and an empty first entry both lead to an
          // empty path, which ends the action without a message.
          const QString path = files.isEmpty() ? QString() : localPath(files.first());
          if (path.isEmpty()) {
            _endAction();
            return;
          }
          _startRestore(path);
        })
        .onFailed([this](const std::exception& e) {
          _isProcessing = false;
          _endAction();
          _showRestoreError(errorText(e));
        });
  });
  dialog->open();
}

void BackupView::_startRestore(const QString& path) {
  // Entered with _busy already set by _handleRestoreBackup; this adds the overlay and its message
  // for the part that cannot be interrupted by a dialog.
  _isProcessing = true;
  _statusMessage = QStringLiteral("Restaurando base de datos... Por favor espera.");
  _redraw();
  ui::on(this, DatabaseHelper::instance().restoreBackup(path))
      .then([this, path] {
        // Started only after the restore has succeeded, since counting earlier would count the
        // data about to be replaced.
        CountProvider::instance().loadCounts();  // not waited for
        // The active file's size and modification time may differ after the restore, so they are
        // read again before success is reported.
        _loadData([this, path] {
          _isProcessing = false;
          _endAction();
          _showRestoreSuccess(path);
        });
      })
      .onFailed([this](const std::exception& e) {
        _isProcessing = false;
        _endAction();
        _showRestoreError(errorText(e));
      });
}

void BackupView::_showRestoreSuccess(const QString& path) {
  auto* dialog = new ToolDialog(this, "restoreSuccessDialog", "check_circle", AppTheme::success(),
                                QStringLiteral("¡Restauración Completada!"));
  dialog->setMinimumWidth(420);
  dialog->setMaximumWidth(600);
  dialog->body()->addWidget(
      styledLabel(QStringLiteral("La base de datos SQLite ha sido restaurada con éxito."), {0, QFont::Bold}));
  dialog->body()->addWidget(_buildDetailRow("restoreSuccessFile", QStringLiteral("Archivo restaurado:"),
                                            QFileInfo(path).fileName()));
  // The time at which this dialog is built, after the reload, not when the restore began. It comes
  // from clock_, so a clock set through setClock governs it too.
  dialog->body()->addWidget(_buildDetailRow("restoreSuccessDate", QStringLiteral("Fecha de restauración:"),
                                            _formatDateTime(clock_())));
  dialog->body()->addWidget(
      noticeBox("restoreSuccessNotice", "info", AppTheme::info(),
                QStringLiteral("Los datos ya se encuentran actualizados en el sistema."), AppTheme::info()));
  dialog->addButton("restoreSuccessAccept", QStringLiteral("Entendido"), "raised", QDialog::Accepted);
  dialog->open();
}

// Callers end the action first, so the view behind this dialog is already usable again. The text
// comes ready from errorText.
void BackupView::_showRestoreError(const QString& text) {
  auto* dialog = new ToolDialog(this, "restoreErrorDialog", "error", AppTheme::danger(),
                                QStringLiteral("Error al Restaurar"));
  dialog->setMinimumWidth(420);
  dialog->setMaximumWidth(600);
  dialog->body()->addWidget(
      toolLabel(QStringLiteral("No se pudo restaurar la base de datos:\n\n") + text, "restoreErrorText"));
  dialog->addButton("restoreErrorClose", QStringLiteral("Cerrar"), "text", QDialog::Rejected);
  dialog->open();
}

// --- drawing ---

void BackupView::_redraw() {
  // Done before anything is built, because the width check further down asks whether the column's
  // page is visible, and a page that is not current never is.
  body_->setCurrentIndex(_isLoading ? 0 : 1);
  overlay_->setGeometry(rect());
  overlay_->setVisible(_isProcessing);
  // Raised so that it lies above the siblings in the view, whatever order they were stacked in.
  if (_isProcessing) overlay_->raise();
  status_->setText(_statusMessage);

  // The former content may hold the button whose click led here: it leaves
  // the layout at once and is deleted once that click is over.
  if (content_) {
    content_->hide();
    column_->removeWidget(content_);
    content_->deleteLater();
  }
  content_ = nullptr;
  // Both buttons belonged to the former content. While a load runs no new ones are built, so the
  // pointers must not go on naming widgets that are about to be deleted.
  createButton_ = restoreButton_ = nullptr;
  if (_isLoading) return;
  content_ = new QWidget;
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(_buildHeaderCard());
  layout->addWidget(_buildLastBackupCard());
  // Before the page is first shown its width means nothing, so it is estimated as the view's width
  // less 40, capped at 960. A view of 1200 gives 960 and cards side by side; one of 680 gives 640
  // and stacked cards.
  const int columnWidth =
      column_->parentWidget()->isVisible() ? column_->parentWidget()->width() : qMin(960, width() - 40);
  layout->addWidget(new ActionCards(_buildCreateBackupCard(), _buildRestoreBackupCard(), columnWidth));
  // Takes up spare height, so the cards stay at the top of a tall window.
  layout->addStretch();
  column_->addWidget(content_);
}

QWidget* BackupView::_buildHeaderCard() {
  ShadowCard* c = toolCard("backupHeaderCard");
  auto* row = new QHBoxLayout(c->body());
  row->setContentsMargins(20, 18, 16, 18);
  row->setSpacing(14);
  row->addWidget(tintedIcon("backup", AppTheme::primary(), 28), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(
      styledLabel(_tr("headerTitle"), {16, QFont::Bold, AppTheme::dialogTitle()}, "backupHeaderTitle"));
  texts->addWidget(
      styledLabel(_tr("headerSub"), {0, QFont::Normal, AppTheme::mutedText()}, "backupHeaderSub"));
  row->addLayout(texts, 1);
  auto* refresh = new QToolButton;
  refresh->setObjectName("backupRefreshButton");
  refresh->setToolTip(QStringLiteral("Recargar información"));
  refresh->setIcon(Icons::icon("refresh", AppTheme::primary()));
  refresh->setIconSize(QSize(24, 24));
  refresh->setAutoRaise(true);
  refresh->setCursor(Qt::PointingHandCursor);
  // The lambda is needed because clicked passes a bool, whereas _loadData takes a callback that is
  // to keep its empty default.
  connect(refresh, &QToolButton::clicked, this, [this] { _loadData(); });
  row->addWidget(refresh, 0, Qt::AlignTop);
  return c;
}

QWidget* BackupView::_buildInfoTile(const QString& name, const QString& icon, const QString& label,
                                    const QString& value, bool isHighlighted) {
  auto* tile = new QWidget;
  tile->setObjectName(name);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(iconLabel(icon, AppTheme::mutedText(), 18), 0, Qt::AlignTop);
  // The parts are named after the tile: "infoPath" holds "infoPathLabel" and "infoPathValue".
  QLabel* caption = styledLabel(label + QStringLiteral(": "), {0, QFont::Normal, AppTheme::mutedText()},
                                name + QStringLiteral("Label"));
  caption->setWordWrap(false);
  row->addWidget(caption, 0, Qt::AlignTop);
  QLabel* shown =
      styledLabel(value, AppTheme::Text{0, isHighlighted ? QFont::Bold : QFont::Normal, AppTheme::text()},
                  name + QStringLiteral("Value"));
  // Lets the user select and copy a value, such as the path of the backup.
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(shown, 1, Qt::AlignTop);
  return tile;
}

QWidget* BackupView::_buildLastBackupCard() {
  ShadowCard* c = toolCard("lastBackupCard");
  auto* layout = new QVBoxLayout(c->body());
  layout->setContentsMargins(20, 18, 20, 18);
  layout->setSpacing(12);

  // The date alone decides which form the card takes: a record with a file name and a path but no
  // readable date is shown as no previous backup.
  const std::optional<QDateTime> date = recordDate(_lastBackupInfo);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(iconLabel("history", AppTheme::primary(), 24));
  head->addWidget(styledLabel(_tr("lastInfo"), {13, QFont::Bold}, "lastBackupTitle"), 1);
  head->addWidget(date ? badge("check_circle", AppTheme::success(), _tr("registered"))
                       : badge("info", AppTheme::amber(), _tr("noPrev")),
                  0, Qt::AlignVCenter);
  layout->addLayout(head);

  if (date) {
    // Safe to dereference here, as recordDate gives a date only when there is a record.
    const QVariantMap& record = *_lastBackupInfo;
    const auto textOf = [&record](const char* key) {
      const QString value = record.value(QLatin1String(key)).toString();
      return value.isEmpty() ? kNotAvailable : value;
    };
    layout->addWidget(_buildInfoTile("infoLastDate", "event",
                                     QStringLiteral("Fecha y Hora del Último Backup"), _formatDateTime(*date),
                                     true));
    layout->addWidget(_buildInfoTile("infoFileName", "insert_drive_file",
                                     QStringLiteral("Nombre del Archivo"), textOf("lastBackupFileName")));
    layout->addWidget(
        _buildInfoTile("infoPath", "folder", QStringLiteral("Ruta de Guardado"), textOf("lastBackupPath")));
    // The flag tells a real number from a missing or unreadable value, for which toLongLong
    // returns 0. The tile is left out in those cases and for sizes of 0 or less; 2048 shows as
    // "2.00 KB".
    bool isNumber = false;
    const qint64 size = record.value(QStringLiteral("lastBackupSizeBytes")).toLongLong(&isNumber);
    if (isNumber && size > 0)
      layout->addWidget(_buildInfoTile("infoSize", "sd_storage", QStringLiteral("Tamaño del Respaldo"),
                                       _formatBytes(size)));
  } else {
    layout->addWidget(noticeBox(
        "noBackupNotice", "warning_amber", AppTheme::amber(),
        QStringLiteral(
            "Aún no se ha realizado ninguna copia de seguridad de la base de datos. Utiliza el botón "
            "\"Crear Backup\" a continuación para generar tu primer respaldo."),
        AppTheme::text()));
  }

  // Built outside the branches above, so the active file is shown with or without an earlier
  // backup.
  auto* strip = new QFrame;
  strip->setObjectName("activeDatabaseStrip");
  AppTheme::setBox(strip, {AppTheme::slate100(), QColor(), 8});
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(12, 8, 12, 8);
  stripRow->setSpacing(8);
  stripRow->addWidget(iconLabel("storage", AppTheme::mutedText(), 18));
  auto* active = new ElidedLabel(QStringLiteral("Base de datos activa: ") + _dbPath + QStringLiteral(" (") +
                                     _formatBytes(_dbSize) + QStringLiteral(")"),
                                 QSizePolicy::Preferred);
  active->setObjectName("activeDatabase");
  AppTheme::setText(active, {9, QFont::Normal, AppTheme::mutedText()});
  // The label may shorten a long path, so the tooltip carries it in full.
  active->setToolTip(_dbPath);
  stripRow->addWidget(active, 1);
  // Without a value when the file was missing or its time invalid at the last load; the strip then
  // ends after the size.
  if (_dbModified) {
    QLabel* modified =
        styledLabel(QStringLiteral("Modif: ") + _dbModified->toString(QStringLiteral("dd/MM HH:mm")),
                    {9, QFont::Normal, AppTheme::mutedText()}, "activeDatabaseModified");
    modified->setWordWrap(false);
    stripRow->addWidget(modified);
  }
  layout->addWidget(strip);
  return c;
}

QWidget* BackupView::_buildCreateBackupCard() {
  ShadowCard* c = toolCard("createBackupCard");
  QVBoxLayout* layout = headedCard(c, tintedIcon("upload", AppTheme::success(), 24), _tr("createTitle"),
                                   "createBackupTitle", 13, AppTheme::success());
  layout->addWidget(
      styledLabel(_tr("createDesc"), {0, QFont::Normal, AppTheme::mutedText()}, "createBackupDesc"));
  // A pattern for the reader, with letters in place of the digits; the actual name comes from
  // suggestedFileName.
  QLabel* sample = toolLabel(QStringLiteral("miback_AAAAMMDD_HHMMSS.db"), "createBackupSample");
  sample->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  sample->setContentsMargins(8, 8, 8, 8);
  AppTheme::setText(sample, {0, QFont::Normal, AppTheme::text()});
  AppTheme::setBox(sample, {AppTheme::slate100(), AppTheme::slate200(), 6});
  layout->addWidget(sample);
  // Pushes the button to the bottom edge, so the buttons of both cards line up when the cards
  // share a row.
  layout->addStretch(1);
  createButton_ = new QPushButton(Icons::icon("folder_open", AppTheme::onPrimary(), AppTheme::lineIcon()),
                                  _tr("createBtn"));
  createButton_->setObjectName("createBackupButton");
  createButton_->setProperty("variant", "success");
  createButton_->setCursor(Qt::PointingHandCursor);
  // Evaluated once, when the button is built. A change of _busy or _isProcessing therefore reaches
  // the button only through a _redraw.
  createButton_->setEnabled(!_isProcessing && !_busy);
  connect(createButton_, &QPushButton::clicked, this, &BackupView::_handleCreateBackup);
  layout->addWidget(createButton_);
  return c;
}

QWidget* BackupView::_buildRestoreBackupCard() {
  ShadowCard* c = toolCard("restoreBackupCard");
  QVBoxLayout* layout = headedCard(c, tintedIcon("settings_backup_restore", AppTheme::danger(), 24),
                                   _tr("restoreTitle"), "restoreBackupTitle", 13, AppTheme::danger());
  layout->addWidget(
      styledLabel(_tr("restoreDesc"), {0, QFont::Normal, AppTheme::mutedText()}, "restoreBackupDesc"));
  // Stands on the card itself, so the loss of current data is announced before the button is
  // pressed and again in the confirmation dialog.
  layout->addWidget(
      noticeBox("restoreWarning", "warning", AppTheme::danger(), _tr("restoreWarn"), AppTheme::danger()));
  layout->addStretch(1);
  restoreButton_ =
      new QPushButton(Icons::icon("restore", AppTheme::danger(), AppTheme::lineIcon()), _tr("restoreBtn"));
  restoreButton_->setObjectName("restoreBackupButton");
  restoreButton_->setProperty("variant", "dangerOutline");
  restoreButton_->setCursor(Qt::PointingHandCursor);
  // The same condition as on the create button, so one running job locks both.
  restoreButton_->setEnabled(!_isProcessing && !_busy);
  // The handler redraws at once and so discards this very button during its own click, which is
  // why _redraw deletes the old content later and not on the spot.
  connect(restoreButton_, &QPushButton::clicked, this, &BackupView::_handleRestoreBackup);
  layout->addWidget(restoreButton_);
  return c;
}
