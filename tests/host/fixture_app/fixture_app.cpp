// A stand-in application library for the host's tests.
#include "engine/app_entry.h"
#include "engine/ui_engine.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Once the window is on screen, asks it to close the ordinary way, as the application's close flow does.
class CloseWhenShown final : public QObject {
public:
    using QObject::QObject;

    // Returns false so that the label still handles its own events. The cast holds because the
    // filter is installed on a widget only.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !closing_) {
            // Set before the close is queued, so a second show event neither prints nor closes
            // again.
            closing_ = true;
            auto* root = static_cast<QWidget*>(watched);
            std::printf("window shown %s\n", root->window()->isVisible() ? "visible" : "hidden");
            std::fflush(stdout);
            // Waits for the next turn of the event loop, so the close does not run inside the show
            // event; with root as context it is dropped if root is gone.
            QTimer::singleShot(0, root, [root] { root->window()->close(); });
        }
        return false;
    }

private:
    bool closing_ = false;
};

} // namespace

// Prints its arguments and limits in the line forms that the host's tests search for.
extern "C" __attribute__((visibility("default"))) void vantrel_app_main()
{
    if (engine::UiEngine* engine = engine::UiEngine::current()) {
        for (const std::string& argument : engine->project().entrypointArguments)
            std::printf("argument [%s]\n", argument.c_str());
        rlimit files {};
        getrlimit(RLIMIT_NOFILE, &files);
        std::printf("open files %llu of %llu\n", static_cast<unsigned long long>(files.rlim_cur),
            static_cast<unsigned long long>(files.rlim_max));
        std::fflush(stdout);
    }
    auto* root = new QLabel("fixture");
    root->installEventFilter(new CloseWhenShown(root));
    engine::runApp(root);
}

// Installs no closing filter, so the window stays until something else ends it.
extern "C" __attribute__((visibility("default"))) void fixture_open_main()
{
    auto* root = new QLabel("fixture");
    root->setObjectName("fixtureRoot");
    engine::runApp(root);
}
