#include "engine/engine_project.h"
#include "host/command_line.h"
#include "host/debug_console.h"
#include "host/host_window.h"
#include "host/version_resource.h"

#include <QApplication>
#include <memory>

#ifdef _WIN32
#include <windows.h>

#include <objbase.h>
#endif

namespace {

int RunHost(int& argc, char** argv)
{
#ifdef _WIN32
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        AttachDebugConsole();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
    // On Linux the terminal the program was started from, if any, is inherited as it is, and no
    // apartment is needed.

    QApplication application(argc, argv);
    // The loop ends when the host window is destroyed, not when the last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyVersionResource();

    engine::EngineProject project = engine::EngineProject::forBaseFolder("data");
    project.entrypointArguments = CommandLineArgumentsUtf8();

    auto window = std::make_unique<HostWindow>(project);
    if (!window->CreateNativeWindow(QStringLiteral("Vantrel"), Point { 10, 10 }, Size { 1280, 720 })) {
        window.reset();
        return 1;
    }
    window->SetEndLoopOnClose(true);

    application.exec();

#ifdef _WIN32
    ::CoUninitialize();
#endif
    window.reset();
    return 0;
}

} // namespace

#ifdef _WIN32
int APIENTRY wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ wchar_t*, _In_ int)
{
    // Qt reads the command line itself on Windows; the arguments go to the application through the project.
    static int argc = 0;
    static char* argv[] = { nullptr };
    return RunHost(argc, argv);
}
#else
int main(int argc, char** argv)
{
    return RunHost(argc, argv);
}
#endif
