// The list report of the reference list screens: A4 portrait, margins of
// 2 cm, the title centred in bold Helvetica 24, a gap of 20 points, then a
// table with lines around every cell, a bold header row (repeated at the top
// of every page) and one row per row given, in the order given; as many
// pages as the rows need.
//
// The rows are plain texts taken on the user-interface thread; the bytes are
// built on the documents' worker thread, so a long list does not freeze the
// screen.
#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QStringList>

namespace reflist {

QFuture<QByteArray> buildListReport(const QString& title, const QStringList& headings, const QList<QStringList>& rows);

// The same, at once, on the calling thread.
QByteArray listReportPdf(const QString& title, const QStringList& headings, const QList<QStringList>& rows);

}  // namespace reflist
