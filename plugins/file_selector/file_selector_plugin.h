#pragma once

#include "engine/plugin_registrar.h"

#include <QString>
#include <functional>

// Registers the plug-in's channels with the engine.
void FileSelectorPluginRegisterWithRegistrar(engine::PluginRegistrar& registrar);

// One file dialog as the plug-in asks for it: `start` is the folder it opens in (for a save, the
// suggested file inside it); the answer is the picked path, empty when cancelled.
struct FileDialogRequest {
    enum class Kind { openFile, saveFile, pickFolder };
    Kind kind;
    QString title;
    QString start;
    QString filter;
};

// Tests replace the dialogs (QFileDialog's); empty restores them.
void FileSelectorPluginSetDialogs(std::function<QString(const FileDialogRequest&)> dialogs);
