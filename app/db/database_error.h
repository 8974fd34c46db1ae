// The one exception type of the data store.
#pragma once

#include <QException>
#include <QString>

namespace db {

// A failed database operation. message() is SQLite's own error text (for
// example "UNIQUE constraint failed: clients.email"), or the access layer's
// text for its own failures ("database is closed"). It travels inside the
// QFuture of the operation; ui::onFailed(future, this, [](const db::DatabaseError& e) {...})
// receives it. Bound values are never part of the text.
class DatabaseError : public QException {
 public:
  explicit DatabaseError(QString message, int code = 0, QString sql = {});

  const QString& message() const { return message_; }
  // SQLite's extended result code, 0 for failures of the access layer.
  int code() const { return code_; }
  // The statement that failed, when there was one.
  const QString& sql() const { return sql_; }

  const char* what() const noexcept override { return what_.constData(); }
  void raise() const override { throw *this; }
  DatabaseError* clone() const override { return new DatabaseError(*this); }

 private:
  QString message_;
  int code_;
  QString sql_;
  QByteArray what_;
};

}  // namespace db
