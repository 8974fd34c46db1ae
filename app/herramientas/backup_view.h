// The backup and restore tab ("backup"): when and where the database was
// last backed up, which file is active, a backup to a file the user picks in
// a save dialog, and a restore from a file the user picks in an open dialog.
//
// A backup copies the database file in the checkpoint's own job, asks for
// the target, and has the data store put the copy there (never half a file
// under the chosen name); the record of the last backup names the file
// written. A
// restore asks first, then replaces the database through the data store,
// reloads the counters and this view, and reports in a dialog. From the
// press of either button until its job ends, both buttons are disabled.
//
// Object names: "backupLoading", "backupRefreshButton", "lastBackupCard",
// "lastBackupBadge", "infoLastDate", "infoFileName", "infoPath", "infoSize"
// (each with "Value" for its value), "noBackupNotice", "activeDatabase",
// "activeDatabaseModified", "createBackupCard", "restoreBackupCard",
// "createBackupButton", "restoreBackupButton", "backupOverlay",
// "backupStatusMessage"; dialogs "backupSuccessDialog" ("backupSuccessAccept"),
// "restoreConfirmDialog" ("restoreConfirmCancel", "restoreConfirmAccept"),
// "restoreSuccessDialog" ("restoreSuccessAccept"), "restoreErrorDialog"
// ("restoreErrorText", "restoreErrorClose").
//
// Call from the user-interface thread only.
#pragma once

#include <QDateTime>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class BackupView : public QWidget {
  Q_OBJECT

 public:
  explicit BackupView(QWidget* parent = nullptr);

  bool isLoading() const { return _isLoading; }
  bool isProcessing() const { return _isProcessing; }
  // A backup or a restore runs (from its button's press to its end).
  bool isBusy() const { return _busy; }
  QString statusMessage() const { return _statusMessage; }
  const std::optional<QVariantMap>& lastBackupInfo() const { return _lastBackupInfo; }
  QString dbPath() const { return _dbPath; }
  qint64 dbSize() const { return _dbSize; }
  std::optional<QDateTime> dbModified() const { return _dbModified; }

  // Whether the action cards stand side by side at this width available to them.
  static bool cardsSideBySide(int availableWidth) { return availableWidth > 650; }
  static QString _formatBytes(qint64 bytes);
  static QString _formatDateTime(const QDateTime& dateTime);
  // "miback_yyyyMMdd_HHmmss.db"
  static QString suggestedFileName(const QDateTime& dateTime);
  // The date of a record when it reads as an ISO-8601 date-time.
  static std::optional<QDateTime> recordDate(const std::optional<QVariantMap>& record);

  // The home page's call after a restore that replaced the database: reloads
  // unless a restore of this view runs (which reloads by itself).
  Q_INVOKABLE void reloadAfterRestore();

  // The clock of the backups' time stamps (tests set a fixed one).
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

 signals:
  // A run of _loadData ended.
  void loaded();
  // A backup or a restore ended (done, cancelled or failed).
  void actionFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _loadData(std::function<void()> then = {});
  void _handleCreateBackup();
  void _handleRestoreBackup();
  void _startRestore(const QString& path);
  void _failBackup(const std::exception& error);
  void _endAction();
  void _showBackupSuccess(const QString& fileName, const QString& path, const QDateTime& when);
  void _showRestoreSuccess(const QString& path);
  void _showRestoreError(const QString& text);

  void _redraw();
  QWidget* _buildHeaderCard();
  QWidget* _buildLastBackupCard();
  QWidget* _buildInfoTile(const QString& name, const QString& icon, const QString& label,
                          const QString& value, bool isHighlighted = false);
  QWidget* _buildCreateBackupCard();
  QWidget* _buildRestoreBackupCard();
  QString _tr(const QString& key) const;

  bool _isLoading = true;
  bool _isProcessing = false;
  bool _busy = false;
  QString _statusMessage;
  std::optional<QVariantMap> _lastBackupInfo;
  QString _dbPath;
  qint64 _dbSize = 0;
  std::optional<QDateTime> _dbModified;
  std::function<QDateTime()> clock_;

  QStackedWidget* body_;
  QVBoxLayout* column_;
  QWidget* content_ = nullptr;
  QPushButton* createButton_ = nullptr;
  QPushButton* restoreButton_ = nullptr;
  QWidget* overlay_;
  QLabel* status_;
};
