#include "engine/view_controller.h"
#include "engine/output_streams.h"

#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QVBoxLayout>

namespace engine {

namespace {

// Tells the engine, once a paint of the view has finished, that a frame is drawn.
class FrameWatcher final : public QObject {
public:
    FrameWatcher(QWidget* view, UiEngine* engine)
        : QObject(view)
        , engine_(engine)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                this, [engine = engine_] { engine->notifyFrameDrawn(); }, Qt::QueuedConnection);
        return false;
    }

private:
    UiEngine* engine_;
};

} // namespace

ViewController::ViewController(int width, int height, const EngineProject& project)
{
    auto engine = std::make_unique<UiEngine>(project);
    if (!engine->load()) {
        errorText_ = engine->errorText();
        writeDiagnostic("engine: " + errorText_.toStdString());
        return;
    }
    auto* view = new QWidget;
    view->setObjectName("engineView");
    view->resize(width, height);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    view->installEventFilter(new FrameWatcher(view, engine.get()));
    view_ = view;
    engine_ = std::move(engine);
    engine_->run(view);
}

ViewController::~ViewController()
{
    // The view goes first, so the application's widgets never outlive the engine they talk to.
    delete view_.data();
    engine_.reset();
}

void ViewController::forceRedraw()
{
    if (!view_ || !engine_)
        return;
    QTimer::singleShot(0, view_.data(), [view = view_.data(), engine = engine_.get()] {
        if (view->isVisible()) {
            view->repaint();
            return;
        }
        // Not on screen yet: draw into an image, as the first frame is wanted before the window shows.
        const qreal ratio = view->devicePixelRatioF();
        QImage frame(view->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        view->render(&frame);
        engine->notifyFrameDrawn();
    });
}

bool ViewController::handleTopLevelEvent(QWidget* window, QEvent* event)
{
    return engine_ ? engine_->handleTopLevelEvent(window, event) : false;
}

} // namespace engine
