// The view of every view id of the home page, in one table
// (view_registry.cpp): an id and the constructor of its screen.
//
// Usage:
//   QWidget* view = createView("clientes");                  // a new view, owned by the caller
//   QWidget* dash = createView("dashboard", openTab);        // the dashboard gets the tab opener
#pragma once

#include "app_tab_item.h"

#include <QString>
#include <QStringList>

class QWidget;

// Every view id, "dashboard" first.
const QStringList& viewIds();

// A new view for `id`, null for an unknown id.
QWidget* createView(const QString& id, const OpenTabFn& onOpenTab = {});
