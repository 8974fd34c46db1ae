// The few shared pieces of the window that the list screens use, reached
// through one place: the current language, the window's width class, the
// message bar, the delete confirmation and the record counters.
// User-interface thread only.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace reflist {

// The language in force: "es", "en" or "pt".
QString currentLanguage();

// True when the window that holds `w` is in the mobile width class.
bool isMobileWidth(const QWidget* w);

enum class BarKind { Standard, Success, Error };
// The message bar at the foot of the window, for `ms` milliseconds.
void showMessage(QWidget* from, const QString& text, BarKind kind = BarKind::Standard, int ms = 4000);

// The delete confirmation: `done(true)` on "Eliminar", `done(false)` on
// "Cancelar"; not called when it is dismissed otherwise.
void confirmDelete(QWidget* parent, const QString& body, std::function<void(bool)> done);

// Asks the record counters to reload, without waiting.
void reloadCounters();

}  // namespace reflist
