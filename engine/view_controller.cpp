#include "engine/view_controller.h"

#include <QVBoxLayout>

namespace engine {

ViewController::ViewController(int width, int height, const EngineProject& project)
{
    auto engine = std::make_unique<UiEngine>(project);
    if (!engine->load()) {
        errorText_ = engine->errorText();
        return;
    }
    auto* view = new QWidget;
    view->resize(width, height);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = view;
    engine_ = std::move(engine);
    engine_->run(view);
}

ViewController::~ViewController()
{
    // The view belongs to whichever window it was parented into; delete it only when it is still ours.
    if (view_ && !view_->parent())
        delete view_.data();
    engine_.reset();
}

} // namespace engine
