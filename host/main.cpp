#include "engine/engine_project.h"
#include "engine/view_controller.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    engine::EngineProject project = engine::EngineProject::forBaseFolder("data");
    for (int i = 1; i < argc; ++i)
        project.entrypointArguments.emplace_back(argv[i]);

    QMainWindow window;
    window.setWindowTitle("Vantrel");
    window.setGeometry(10, 10, 1280, 720);
    engine::ViewController controller(1280, 720, project);
    if (!controller.engine() || !controller.view()) {
        std::fprintf(stderr, "%s\n", qPrintable(controller.errorText()));
        return 1;
    }
    window.setCentralWidget(controller.view());
    window.show();
    return application.exec();
}
