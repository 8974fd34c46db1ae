// How the reference forms wait for a write and tell its outcome.
//
// A write is a QFuture<bool>: true when it stored the record. An insert
// always stores; an update that changed no row (the record was deleted
// meanwhile, in another tab) did not, and counts as a failure with the text
// recordGone(). Failures are shown by the form: its own prefix followed by
// the error's own text.
//
//   save_outcome::watch(this, save_outcome::updated(db.updateMoneda(m)),
//                       [this] { accept(); },
//                       [this](const QString& error) { MessageBar::show(this, "Error al guardar moneda: " + error); });
//
// The callbacks run on the user-interface thread, and not at all once
// `context` is gone.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>

namespace save_outcome {

// The error's own text (SQLite's message for a database error).
QString errorText(const std::exception& error);

// The error text of an update that found no row to change.
QString recordGone();

QFuture<bool> inserted(QFuture<qint64> rowId);
QFuture<bool> updated(QFuture<int> changedRows);

void watch(QObject* context, QFuture<bool> written, std::function<void()> onSaved,
           std::function<void(const QString& error)> onFailed);

}  // namespace save_outcome
