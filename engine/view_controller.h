#pragma once

#include "engine/engine_export.h"
#include "engine/engine_project.h"
#include "engine/ui_engine.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace engine {

// Owns the engine started from a project and the view the application draws in.
// When the library cannot be loaded the controller has no engine, which callers treat as failure.
class ENGINE_EXPORT ViewController {
public:
    ViewController(int width, int height, const EngineProject& project);
    ~ViewController();

    UiEngine* engine() const { return engine_.get(); }
    QWidget* view() const { return view_; }
    QString errorText() const { return errorText_; }

private:
    std::unique_ptr<UiEngine> engine_;
    QPointer<QWidget> view_;
    QString errorText_;
};

} // namespace engine
