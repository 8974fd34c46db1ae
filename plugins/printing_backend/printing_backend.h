// The part of the print and preview service that needs the PDF renderer and
// the printing system. It is a library of its own, which the printing plugin
// loads on the first request that needs it: the program starts without the
// renderer and its libraries.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QWidget>

#include "engine/messenger.h"
#include "printing_plugin.h"

namespace printing {

class Backend {
 public:
  virtual ~Backend() = default;
  // Renders every page of a PDF document at `dpi`. Safe on any thread.
  virtual RasterResult rasterize(const QByteArray& pdf, double dpi) const = 0;
  // Opens the system print dialog over `parent` for the document, then prints
  // the chosen pages under the job name `name`; answers `reply` with true when
  // printed, false when cancelled, or an error. `context` ends the work.
  // User-interface thread only.
  virtual void print(QObject* context, QWidget* parent, const QByteArray& pdf, const QString& name,
                     const engine::ReplyPtr& reply) const = 0;
};

}  // namespace printing

// The library's one entry point: the backend, which lives as long as the library.
extern "C" Q_DECL_EXPORT const printing::Backend* zp_printing_backend();
inline constexpr char kPrintingBackendEntry[] = "zp_printing_backend";
inline constexpr char kPrintingBackendLibrary[] = "libprinting_backend.so";
