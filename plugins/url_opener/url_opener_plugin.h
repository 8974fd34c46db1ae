// Native part of the URL opener service on engine::channels::kUrlOpener:
// opens http and https addresses in the user's browser, nothing else.
#pragma once

#include "engine/plugin_registrar.h"

#include <QUrl>

inline constexpr char kUrlOpenerPluginName[] = "UrlOpenerPlugin";

Q_DECL_EXPORT void UrlOpenerPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);

// Whether `text` is an absolute http or https address with a host.
Q_DECL_EXPORT bool isOpenableUrl(const QString& text);
