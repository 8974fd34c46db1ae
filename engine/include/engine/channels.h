// The three platform services' channels: names, methods and argument keys.
// The native parts (plugins/) and the application agree on these alone.
#pragma once

namespace engine::channels {

// File chooser.
//   "open":  {title, extensions: QStringList (without dots), multiple: bool}
//            -> QStringList of chosen paths; empty when cancelled.
//   "save":  {title, suggestedName, extensions, bytes: QByteArray (optional)}
//            -> QString path; empty when cancelled. With bytes, the service
//            writes them to the chosen path before answering; a failed
//            write is the error "write-failed" (details: the path).
//   The dialogs start in the user's documents folder; only the name part
//   of suggestedName is used. A name typed without extension gets the first
//   of `extensions`, or without any the extension of suggestedName.
inline constexpr char kFileChooser[] = "zeloprax/file_chooser";
inline constexpr char kOpen[] = "open";
inline constexpr char kSave[] = "save";

// Print and preview.
//   "raster": {bytes: QByteArray, dpi: double} -> QVariantList of QImage, one per page.
//             Errors: "invalid-arguments" (dpi not above 0 or above 1200),
//             "invalid-pdf" (the bytes are no readable PDF).
//   "print":  {bytes, name: job name} -> bool: true printed, false cancelled.
//             Errors: "invalid-pdf" (no dialog is shown), "print-failed".
//   "share":  {bytes, filename} -> bool: true saved, false cancelled.
//             Error: "write-failed".
inline constexpr char kPrinting[] = "zeloprax/printing";
inline constexpr char kRaster[] = "raster";
inline constexpr char kPrint[] = "print";
inline constexpr char kShare[] = "share";

// URL opener.
//   "open": {url} -> bool. Only http and https addresses are opened; any
//           other address is answered with the error "invalid-url".
inline constexpr char kUrlOpener[] = "zeloprax/url_opener";

// Argument keys.
inline constexpr char kTitle[] = "title";
inline constexpr char kExtensions[] = "extensions";
inline constexpr char kMultiple[] = "multiple";
inline constexpr char kSuggestedName[] = "suggestedName";
inline constexpr char kBytes[] = "bytes";
inline constexpr char kDpi[] = "dpi";
inline constexpr char kName[] = "name";
inline constexpr char kFilename[] = "filename";
inline constexpr char kUrl[] = "url";

}  // namespace engine::channels
