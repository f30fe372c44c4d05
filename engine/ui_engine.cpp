#include "engine/ui_engine.h"
#include "engine/app_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWidget>

namespace engine {

namespace {
UiEngine* currentEngine = nullptr;
}

UiEngine::UiEngine(EngineProject project)
    : project_(std::move(project))
{
    currentEngine = this;
}

UiEngine::~UiEngine()
{
    if (currentEngine == this)
        currentEngine = nullptr;
}

UiEngine* UiEngine::current() { return currentEngine; }

QString UiEngine::resolvedLibraryPath() const
{
    const QString path = QString::fromStdString(project_.aotLibraryPath);
    if (QFileInfo(path).isAbsolute())
        return path;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(path);
}

bool UiEngine::load()
{
    const QString path = resolvedLibraryPath();
    if (!QFileInfo::exists(path)) {
        errorText_ = QStringLiteral("application library not found: %1").arg(path);
        return false;
    }
    library_.setFileName(path);
    if (!library_.load()) {
        errorText_ = library_.errorString();
        return false;
    }
    const char* symbol = project_.entrypoint.empty() ? VANTREL_APP_ENTRY_SYMBOL : project_.entrypoint.c_str();
    entry_ = reinterpret_cast<void (*)()>(library_.resolve(symbol));
    if (!entry_) {
        errorText_ = library_.errorString();
        return false;
    }
    return true;
}

void UiEngine::run(QWidget* view)
{
    view_ = view;
    if (entry_)
        entry_();
}

void runApp(QWidget* root)
{
    UiEngine* engine = UiEngine::current();
    if (!engine || !engine->view()) {
        root->show();
        return;
    }
    QWidget* view = engine->view();
    auto* layout = qobject_cast<QVBoxLayout*>(view->layout());
    if (!layout) {
        layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    root->setParent(view);
    layout->addWidget(root);
}

} // namespace engine
