#pragma once

#include "support/top_dialog.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// A window for in-window dialogs, shown and active so focus and keys behave as on a desktop; dialogs a
// test leaves open are closed after it.
class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        finishAllDialogs();
        QApplication::processEvents();
    }

    QWidget window;
};
