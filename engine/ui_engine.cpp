/*
 * Loads the application library of a project, runs its entry point against a view, and afterwards
 * passes frame notifications and top-level window events to registered callbacks. load() has to
 * succeed before run(), which does not call anything without a resolved entry point. The entry
 * point takes no arguments, so runApp() reaches the engine and its view through the currentEngine
 * pointer set by the constructor. Callbacks that throw a std::exception are logged and do not
 * disturb the caller.
 */
#include "engine/ui_engine.h"
#include "engine/app_entry.h"
#include "engine/assets_folder.h"
#include "engine/output_streams.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>

namespace engine {

namespace {
// Not owned. The engine constructed last takes this place, and when that one is destroyed it
// becomes null even if an earlier engine still exists.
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
    // The library stays loaded: objects and handlers the application made may still point into it.
}

UiEngine* UiEngine::current()
{
    return currentEngine;
}

QString currentAssetsFolder()
{
    return currentEngine ? currentEngine->resolvedAssetsPath() : QString();
}

QString UiEngine::resolvedPath(const std::string& projectPath)
{
    // With the program in /opt/app, "data" becomes /opt/app/data, while the absolute "/srv/data"
    // is kept.
    const QString path = QDir::fromNativeSeparators(QString::fromStdString(projectPath));
    if (QFileInfo(path).isAbsolute())
        return QDir::cleanPath(path);
    // Never the working folder: a library planted there must not be loaded in place of ours.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(path));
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
    // Done before run(), so the fonts are registered when the entry point builds its widgets. A
    // font that fails is logged and does not make load() fail.
    loadAssetFonts();
    return true;
}

void UiEngine::loadAssetFonts()
{
    const QDir fonts(QDir(resolvedAssetsPath()).filePath("fonts"));
    const QStringList files = fonts.entryList({ "*.ttf", "*.otf", "*.ttc" }, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        if (id < 0) {
            writeDiagnostic("engine: font not loaded: " + fonts.filePath(file).toStdString());
            continue;
        }
        // Both lists grow together: the id is needed to remove the font, the path to add it again
        // in reloadSystemFonts().
        assetFontIds_.append(id);
        assetFontFiles_.append(fonts.filePath(file));
    }
}

void UiEngine::run(QWidget* view)
{
    // Set before the entry point runs, because runApp() looks for it there.
    view_ = view;
    if (!entry_)
        return;
    try {
        entry_();
    } catch (const std::exception& e) {
        writeDiagnostic(std::string("engine: the application's entry point failed: ") + e.what());
    } catch (...) {
        writeDiagnostic("engine: the application's entry point failed");
    }
}

PluginRegistrar& UiEngine::registrarForPlugin(const std::string& pluginName)
{
    // A new name first gets an empty pointer, which the next step fills; later calls return that
    // same registrar.
    auto& registrar = registrars_[pluginName];
    if (!registrar)
        registrar = std::make_unique<PluginRegistrar>(this, pluginName);
    return *registrar;
}

void UiEngine::setNextFrameCallback(std::function<void()> callback)
{
    nextFrameCallback_ = std::move(callback);
}

void UiEngine::notifyFrameDrawn()
{
    // Emptied before the call, so the callback runs once and may itself set the next one without
    // losing it.
    auto callback = std::exchange(nextFrameCallback_, nullptr);
    if (!callback)
        return;
    try {
        callback();
    } catch (const std::exception& e) {
        writeDiagnostic(std::string("engine: next-frame callback failed: ") + e.what());
    }
}

void UiEngine::reloadSystemFonts()
{
    // Removing a font makes Qt drop its font caches and read the font database again.
    for (int id : std::as_const(assetFontIds_))
        QFontDatabase::removeApplicationFont(id);
    assetFontIds_.clear();
    // The list is rebuilt from the fonts that load again; one that fails now is not tried at the
    // next reload.
    const QStringList files = std::exchange(assetFontFiles_, {});
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0) {
            assetFontIds_.append(id);
            assetFontFiles_.append(file);
        }
    }
    if (!view_)
        return;
    // findChildren() covers all descendants but not the view itself, hence the prepend.
    QList<QWidget*> widgets = view_->findChildren<QWidget*>();
    widgets.prepend(view_);
    for (QWidget* widget : std::as_const(widgets)) {
        QEvent fontChange(QEvent::FontChange);
        QCoreApplication::sendEvent(widget, &fontChange);
    }
    view_->update();
}

int UiEngine::addTopLevelEventDelegate(TopLevelEventDelegate delegate)
{
    const int id = nextDelegateId_++;
    delegates_.emplace_back(id, std::move(delegate));
    return id;
}

void UiEngine::removeTopLevelEventDelegate(int id)
{
    std::erase_if(delegates_, [id](const auto& entry) { return entry.first == id; });
}

bool UiEngine::handleTopLevelEvent(QWidget* window, QEvent* event)
{
    // A delegate may add or remove delegates while it runs.
    const auto delegates = delegates_;
    // The loop walks the copy: a delegate removed during this event is still asked, and one added
    // waits for the next event.
    for (const auto& [id, delegate] : delegates) {
        if (!delegate)
            continue;
        try {
            if (delegate(window, event))
                return true;
        } catch (const std::exception& e) {
            // A delegate that throws counts as not having handled the event, and the next one is
            // asked.
            writeDiagnostic(std::string("engine: top-level event delegate failed: ") + e.what());
        }
    }
    return false;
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
    // From here the view owns the root and deletes it along with itself.
    root->setParent(view);
    layout->addWidget(root);
}

} // namespace engine
