// Native part of the print and preview service on engine::channels::kPrinting:
// PDF pages as images, the system print dialog, and saving a document.
#pragma once

#include "engine/plugin_registrar.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

inline constexpr char kPrintingPluginName[] = "PrintingPlugin";

Q_DECL_EXPORT void PrintingPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);

namespace printing {

// The largest resolution pages are rendered at, for the preview and for printing.
inline constexpr double kMaxDpi = 1200.0;
inline constexpr double kPrintDpi = 300.0;

struct RasterResult {
  QList<QImage> pages;
  QString error;  // empty on success
};

// Renders every page of a PDF document at `dpi`. Safe on any thread.
Q_DECL_EXPORT RasterResult rasterize(const QByteArray& pdf, double dpi);

}  // namespace printing
