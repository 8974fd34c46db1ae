// The application's side of the three platform services. Each call travels
// over the service's named channel and is answered once; a failure arrives
// as engine::ChannelError through the future. Call from the user-interface
// thread only.
#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// Print and preview service.
// The pages of a PDF document as images at `dpi` dots per inch.
QFuture<QList<QImage>> rasterPdf(const QByteArray& pdf, double dpi);
// Sends a PDF document to the system print dialog; true printed, false cancelled.
QFuture<bool> printPdf(const QByteArray& pdf, const QString& jobName);
// Hands a PDF document to the system save and share function; true saved, false cancelled.
QFuture<bool> sharePdf(const QByteArray& pdf, const QString& fileName);

// File chooser. Extensions are given without dots ("db", "png").
// The chosen files; empty when cancelled.
QFuture<QStringList> openFiles(const QString& title, const QStringList& extensions, bool multiple);
// The chosen path; empty when cancelled. With `bytes`, they are written there.
QFuture<QString> saveFile(const QString& title, const QString& suggestedName, const QStringList& extensions,
                          const QByteArray& bytes = {});

// URL opener: only http and https addresses.
QFuture<bool> openUrl(const QString& url);

}  // namespace platform
