#include "support/text_contrast.h"

#include "kit/look/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// The grab tests' contrast check on a small window of known colours: what it must flag and what it must
// leave alone.

namespace {

struct Probe {
    const char* name;
    bool flagged;
};

class TextContrastCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppTheme::loadFonts();
        qApp->setStyleSheet({});
        window.setObjectName("window");
        window.setStyleSheet("QWidget#window { background: #FFFFFF; } QLabel { font-family: Poppins; font-size: 15px; }"
                             " #faint, #faintDisabled, #faintCovered { color: #AAAAAA; }"
                             " #largeGrey, #smallGrey { color: #8A8A8A; } #largeGrey { font-size: 26px; }"
                             " #linked { color: #000000; }"
                             " QLineEdit { color: #000000; background: #FFFFFF; padding: 6px; }"
                             " #bare { border: 2px solid transparent; } #outlined { border: 1px solid #767676; }"
                             " #cover { background: #FFFFFF; }");
        window.resize(420, 520);
        auto* layout = new QVBoxLayout(&window);
        layout->setSpacing(12);
        auto add = [&](QWidget* widget, const char* name) {
            widget->setObjectName(name);
            layout->addWidget(widget);
            return widget;
        };
        add(new QLabel("Readable words"), "readable");
        add(new QLabel("Faint words"), "faint");
        add(new QLabel("Large grey words"), "largeGrey");
        add(new QLabel("Small grey words"), "smallGrey");
        add(new QLabel("I agree to the <a href=\"x\" style=\"color: #9FC9E6\">pale link</a>"), "linked");
        add(new QLabel("Faint but switched off"), "faintDisabled")->setEnabled(false);
        add(new QLabel("Faint under a cover"), "faintCovered");
        add(new QLineEdit("No edge"), "bare");
        add(new QLineEdit("A drawn edge"), "outlined");
        auto* list = static_cast<QListWidget*>(add(new QListWidget, "rows"));
        list->setStyleSheet("QListWidget { background: #FFFFFF; border: none; font-size: 15px; }");
        list->addItem("A plain row");
        auto* pale = new QListWidgetItem("A pale row");
        pale->setForeground(QColor(0xFFB0B0B0));
        list->addItem(pale);
        list->setFixedHeight(80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* covered = window.findChild<QLabel*>("faintCovered");
        auto* cover = new QWidget(&window);
        cover->setObjectName("cover");
        cover->setAttribute(Qt::WA_StyledBackground);
        cover->setGeometry(covered->geometry().adjusted(-2, -2, 2, 2));
        cover->show();
        QTest::qWait(20);
    }

    QStringList flaggedPaths()
    {
        QStringList paths;
        for (const ContrastFault& fault : contrastFaults(&window, window.grab().toImage()))
            paths << fault.path + " " + fault.text;
        return paths;
    }

    QWidget window;
};

TEST_F(TextContrastCheck, flagsFaintTextPaleLinksAndRowsAndInvisibleFieldEdgesOnly)
{
    const QStringList paths = flaggedPaths();
    const Probe probes[] = {
        { "#readable", false },
        { "#faint", true },
        { "#largeGrey", false }, // 3.4:1 is enough for 26 px
        { "#smallGrey", true }, // and not for 15 px
        { "#linked pale link", true },
        { "#faintDisabled", false },
        { "#faintCovered", false },
        { "#bare outline", true },
        { "#outlined outline", false },
        { "A plain row", false },
        { "A pale row", true },
    };
    for (const Probe& probe : probes) {
        const bool found
            = std::any_of(paths.begin(), paths.end(), [&](const QString& path) { return path.contains(probe.name); });
        EXPECT_EQ(found, probe.flagged) << probe.name << "\n" << paths.join("\n").toStdString();
    }
}

TEST_F(TextContrastCheck, namesBothColoursAndTheRatioOfAFault)
{
    const std::vector<ContrastFault> faults = contrastFaults(&window, window.grab().toImage());
    const auto faint = std::find_if(
        faults.begin(), faults.end(), [](const ContrastFault& fault) { return fault.path.endsWith("#faint"); });
    ASSERT_NE(faint, faults.end());
    EXPECT_EQ(faint->text, "Faint words");
    EXPECT_EQ(faint->back, QColor(0xFFFFFFFF));
    EXPECT_EQ(faint->fore, QColor(0xFFAAAAAA));
    EXPECT_NEAR(faint->ratio, 2.32, 0.01);
    EXPECT_EQ(faint->needed, 4.5);
}

} // namespace
