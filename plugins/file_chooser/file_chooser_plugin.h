// Native part of the file chooser service: open and save dialogs on the
// channel engine::channels::kFileChooser.
#pragma once

#include "engine/plugin_registrar.h"

inline constexpr char kFileChooserPluginName[] = "FileChooserPlugin";

Q_DECL_EXPORT void FileChooserPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
