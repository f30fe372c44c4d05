#include <gtest/gtest.h>

#ifdef VANTREL_TESTS_WITH_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
// The layers below the screens have no widgets: a GUI application suffices (colours, fonts, futures).
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// Screens and futures need an application object; tests run headless.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    TestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
