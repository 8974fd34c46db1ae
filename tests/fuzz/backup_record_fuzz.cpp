// The record of the last backup, read from "backup_metadata.json" beside the
// database (a file anyone may have edited): whatever it holds, the backup
// screen reads it without failing; a date it accepts is shown in full and
// reads back as the same moment; a size is shown with its unit.
#include "database_helper.h"
#include "fuzz_target.h"
#include "herramientas/backup_view.h"

ZP_FUZZ_TARGET(backup_record) {
  const std::optional<QVariantMap> record =
      DatabaseHelper::parseBackupRecord(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  const std::optional<QDateTime> date = BackupView::recordDate(record);
  if (date) {
    const QString shown = BackupView::_formatDateTime(*date);
    ZP_FUZZ_CHECK(shown.size() == 19, shown);
    const QString iso = date->toString(Qt::ISODateWithMs);
    ZP_FUZZ_CHECK(QDateTime::fromString(iso, Qt::ISODateWithMs) == *date, iso);
  }
  if (record) {
    const qint64 bytes = record->value("lastBackupSizeBytes").toLongLong();
    const QString shown = BackupView::_formatBytes(bytes);
    ZP_FUZZ_CHECK(shown.endsWith(" B") || shown.endsWith(" KB") || shown.endsWith(" MB"), shown);
  }
}
