#pragma once

#include "engine/engine_export.h"
#include "engine/engine_project.h"
#include "engine/ui_engine.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QEvent;

namespace engine {

// Owns the engine started from a project and the view the application draws in.
// When the library cannot be loaded the controller has no engine and no view, which callers treat as failure.
class ENGINE_EXPORT ViewController {
public:
    ViewController(int width, int height, const EngineProject& project);
    // Closes the view and shuts the engine down; the application stops.
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    UiEngine* engine() const { return engine_.get(); }
    // The view's native window, to be parented into the host's window.
    QWidget* view() const { return view_; }
    QString errorText() const { return errorText_; }

    // The engine draws a frame soon, even when nothing changed and the view is not on screen yet.
    void forceRedraw();
    // The host offers each event of its top-level window here first; true when the engine handled it.
    bool handleTopLevelEvent(QWidget* window, QEvent* event);

private:
    std::unique_ptr<UiEngine> engine_;
    QPointer<QWidget> view_;
    QString errorText_;
};

} // namespace engine
