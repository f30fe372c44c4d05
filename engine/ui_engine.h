#pragma once

#include "engine/engine_export.h"
#include "engine/engine_project.h"
#include "engine/plugin_registrar.h"
#include "engine/top_level_event_delegate.h"

#include <QLibrary>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>


namespace engine {

// Loads the application library named by the project and runs its entry point inside a view.
class ENGINE_EXPORT UiEngine {
public:
    explicit UiEngine(EngineProject project);
    ~UiEngine();
    UiEngine(const UiEngine&) = delete;
    UiEngine& operator=(const UiEngine&) = delete;

    // Loads the library and resolves the entry point; false (with errorText) when either fails.
    // Fonts found under the asset directory's "fonts" folder are made available to the application.
    bool load();
    // Runs the entry point with `view` as the place for the application's root.
    void run(QWidget* view);

    const EngineProject& project() const { return project_; }
    QString errorText() const { return errorText_; }
    // A project path resolved against the program's folder, never the working folder.
    static QString resolvedPath(const std::string& projectPath);
    QString resolvedLibraryPath() const { return resolvedPath(project_.aotLibraryPath); }
    QString resolvedAssetsPath() const { return resolvedPath(project_.assetsPath); }

    static UiEngine* current();
    QWidget* view() const { return view_; }

    // One registrar per plug-in name, alive as long as the engine.
    PluginRegistrar& registrarForPlugin(const std::string& pluginName);

    // Runs once, after the next frame has been drawn; a later call replaces a callback that has not run yet.
    void setNextFrameCallback(std::function<void()> callback);
    // Called by the view controller each time a frame has been drawn.
    void notifyFrameDrawn();

    // Re-reads the installed fonts and lays the application's text out again.
    void reloadSystemFonts();

    int addTopLevelEventDelegate(TopLevelEventDelegate delegate);
    void removeTopLevelEventDelegate(int id);
    // True when a delegate handled the event.
    bool handleTopLevelEvent(QWidget* window, QEvent* event);

private:
    void loadAssetFonts();

    EngineProject project_;
    QLibrary library_;
    void (*entry_)() = nullptr;
    QPointer<QWidget> view_;
    QString errorText_;
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars_;
    std::function<void()> nextFrameCallback_;
    std::vector<std::pair<int, TopLevelEventDelegate>> delegates_;
    int nextDelegateId_ = 1;
    QList<int> assetFontIds_;
    QStringList assetFontFiles_;
};

} // namespace engine
