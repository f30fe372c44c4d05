#pragma once

#include "engine/engine_export.h"
#include "engine/engine_project.h"

#include <QLibrary>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace engine {

// Loads the application library named by the project and runs its entry point inside a view.
class ENGINE_EXPORT UiEngine {
public:
    explicit UiEngine(EngineProject project);
    ~UiEngine();

    // Loads the library and resolves the entry point; false (with errorText) when either fails.
    bool load();
    // Runs the entry point with `view` as the place for the application's root.
    void run(QWidget* view);

    const EngineProject& project() const { return project_; }
    QString errorText() const { return errorText_; }
    // The library path resolved against the program's folder (never the working folder).
    QString resolvedLibraryPath() const;

    static UiEngine* current();
    QWidget* view() const { return view_; }

private:
    EngineProject project_;
    QLibrary library_;
    void (*entry_)() = nullptr;
    QPointer<QWidget> view_;
    QString errorText_;
};

} // namespace engine
