#include "engine/engine_project.h"
#include "host/command_line.h"
#include "host/debug_console.h"
#include "host/host_window.h"
#include "host/open_file_limit.h"
#include "host/version_resource.h"
#include "platform_base/exit_status.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <objbase.h>
#endif

namespace {

// Qt answers a window system it cannot open with several lines and an abort. Until the application
// object stands, its messages are held: a fatal one becomes one line and exit code 1, the others are
// passed on once the start-up has succeeded.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousMessageHandler = nullptr;
std::vector<HeldMessage> heldMessages;

QString NoWindowSystemLine()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return QStringLiteral("Vantrel cannot start: the window system \"%1\" could not be opened.").arg(platform);
    if (display.isEmpty() && wayland.isEmpty())
        return QStringLiteral("Vantrel cannot start: no display is set (DISPLAY or WAYLAND_DISPLAY); start it from a "
                              "desktop session.");
    return QStringLiteral("Vantrel cannot start: the display \"%1\" could not be opened.")
        .arg(display.isEmpty() ? wayland : display);
}

void StartUpMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NoWindowSystemLine().toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({ type, QByteArray(context.category ? context.category : ""), message });
}

void PassOnHeldMessages()
{
    qInstallMessageHandler(previousMessageHandler);
    for (const HeldMessage& held : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        if (previousMessageHandler)
            previousMessageHandler(held.type, context, held.text);
        else
            std::fprintf(stderr, "%s\n", held.text.toLocal8Bit().constData());
    }
}

int RunHost(int& argc, char** argv)
{
    RaiseOpenFileLimit();
#ifdef _WIN32
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        AttachDebugConsole();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
    // On Linux the terminal the program was started from, if any, is inherited as it is, and no
    // apartment is needed.

    previousMessageHandler = qInstallMessageHandler(StartUpMessageHandler);
    QApplication application(argc, argv);
    PassOnHeldMessages();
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

    // The end, from the close or the signal to the statics: docs/layout.md, "The program's end".
    application.exec();

#ifdef _WIN32
    ::CoUninitialize();
#endif
    window.reset();
    return exit_status::current();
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
