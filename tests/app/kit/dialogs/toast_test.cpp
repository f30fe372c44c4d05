#include "kit/dialogs/toast.h"
#include "kit/dialogs/toast_duration.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Texts the program shows, and how long each must stay at the least and may stay at the most.
struct Reading {
    const char* what;
    QString text;
    int shortestMs;
    int longestMs;
};

std::vector<Reading> readings()
{
    return {
        { "nothing", "", 4000, 4000 },
        { "a word", "Saved", 4000, 4500 },
        { "a short line", "Please select valid file", 4000, 4500 },
        { "a refusal with its reason",
            "Please select valid file\nThe sheet \"Parts\" has no column \"Manufacturer\" in row 1", 6500, 8000 },
        { "the stock warning",
            "More uses recorded than pieces on board, the count is below zero: Controller display module "
            "(Carrier): -1, Condenser fan motor (Daikin): -2",
            9000, 10500 },
        { "a write failure naming file, folder and reason",
            "The workbook could not be written: Cannot write Repair_Report_Summary_05-03-2024_1709647620000.xlsx "
            "in /home/officer/Documents/Vessel_reports/Reefer_repairs_2024/March: No space left on device",
            11000, 12000 },
        { "a whole page", QString(2000, 'x'), 12000, 12000 },
    };
}

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(700, 500);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        Toast::setHost(&host);
    }
    void TearDown() override { Toast::setHost(nullptr); }

    QWidget* bubble(const QString& message)
    {
        for (QWidget* toast : host.findChildren<QWidget*>("toast"))
            if (toast->property("text").toString() == message && toast->isVisible())
                return toast;
        return nullptr;
    }
    static QTimer* timerOf(QWidget* toast) { return toast->findChild<QTimer*>("toastTimer"); }

    QWidget host;
};

} // namespace

TEST(ToastDuration, aToastStaysLongEnoughToReadItsText)
{
    for (const Reading& reading : readings()) {
        const int ms = toast_duration::forMessage(reading.text);
        EXPECT_GE(ms, reading.shortestMs) << reading.what;
        EXPECT_LE(ms, reading.longestMs) << reading.what;
    }
    // A character beyond the basic plane is read as one.
    EXPECT_EQ(toast_duration::forMessage(QString(80, 'a')),
        toast_duration::forMessage(QString::fromUtf8("\xF0\x9F\x9A\xA2").repeated(80)));
}

TEST_F(ToastTest, aNewToastJoinsTheRefusalShownAMomentBeforeInsteadOfWipingIt)
{
    const QString refusal = "Please select valid file\nThe sheet \"Parts\" has no column \"Manufacturer\"";
    Toast::show(refusal);
    Toast::show("Data saved successfully");
    EXPECT_EQ(Toast::shownMessages(), (QStringList { refusal, "Data saved successfully" }));
    EXPECT_EQ(Toast::currentMessage(), "Data saved successfully");
    QWidget* first = bubble(refusal);
    QWidget* second = bubble("Data saved successfully");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->geometry().intersects(second->geometry())) << "both can be read";
    EXPECT_LT(first->geometry().top(), second->geometry().top()) << "the newest comes last";
    EXPECT_TRUE(host.rect().contains(first->geometry().united(second->geometry())));
    EXPECT_NEAR(first->geometry().united(second->geometry()).center().y(), 250, 2) << "centred as one column";
    EXPECT_NEAR(first->geometry().center().x(), 350, 2);

    // The same text again restarts its time rather than doubling it.
    Toast::show(refusal);
    EXPECT_EQ(Toast::shownMessages(), (QStringList { "Data saved successfully", refusal }));
    EXPECT_EQ(host.findChildren<QWidget*>("toast").size(), 2);

    // Past the most on screen, the oldest gives way.
    Toast::show("Third");
    Toast::show("Fourth");
    EXPECT_EQ(Toast::shownMessages(), (QStringList { refusal, "Third", "Fourth" }));

    // An empty text shows nothing and leaves the others.
    Toast::show("");
    EXPECT_EQ(Toast::currentMessage(), "");
    EXPECT_EQ(Toast::shownMessages().size(), 3);
}

// A message taken back goes at once; the others stay and close up as one column, and the latest is the
// one before it.
TEST_F(ToastTest, aWithdrawnToastGoesAndLeavesTheOthersInPlace)
{
    Toast::show("First");
    Toast::show("Refused");
    Toast::withdraw("Not shown");
    EXPECT_EQ(Toast::shownMessages(), (QStringList { "First", "Refused" }));
    Toast::withdraw("Refused");
    EXPECT_EQ(Toast::shownMessages(), QStringList { "First" });
    EXPECT_EQ(Toast::currentMessage(), "");
    EXPECT_EQ(bubble("Refused"), nullptr);
    QWidget* first = bubble("First");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->geometry().center().y(), 250, 2) << "centred alone";
    Toast::withdraw("First");
    EXPECT_TRUE(Toast::shownMessages().isEmpty());
}

// A look applied while refusals stand (the officer switches the theme) changes their font and padding:
// every toast is fitted again and the column placed anew, so no line is cut off or lies under the next.
TEST_F(ToastTest, toastsShownWhenTheLookChangesStayStackedAndWhole)
{
    const QString sheet = qApp->styleSheet();
    qApp->setStyleSheet("QLabel#toast { font-size: 12px; padding: 4px 8px; }");
    const QStringList refusals = {
        "Please select valid file\nText longer than 32,767 characters, more than any field can hold, in segment "
        "\"FTX+AAA+++XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\"",
        "Please select valid file\nthe row 2 of \"baplieData\": \"nameOfCargo\" holds a NUL character",
    };
    for (const QString& refusal : refusals)
        Toast::show(refusal);
    qApp->setStyleSheet("QLabel#toast { font-size: 22px; padding: 14px 22px; }");
    QWidget* first = bubble(refusals[0]);
    QWidget* second = bubble(refusals[1]);
    ASSERT_TRUE(first && second);
    for (QWidget* toast : { first, second }) {
        EXPECT_EQ(toast->font().pixelSize(), 22);
        EXPECT_GE(toast->height(), toast->heightForWidth(toast->width())) << "every line has its room";
    }
    EXPECT_LE(first->geometry().bottom(), second->geometry().top()) << "the second lies below the first";
    qApp->setStyleSheet(sheet);
}

TEST_F(ToastTest, aToastRunsItsReadingTimeThenGoes)
{
    for (const Reading& reading : readings()) {
        if (reading.text.isEmpty())
            continue;
        Toast::show(reading.text);
        QWidget* toast = bubble(reading.text);
        ASSERT_NE(toast, nullptr) << reading.what;
        QTimer* timer = timerOf(toast);
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive()) << reading.what;
        EXPECT_EQ(timer->interval(), toast_duration::forMessage(reading.text)) << reading.what;
        // Its time is up.
        timer->start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Toast::shownMessages().contains(reading.text); }, 1000))
            << reading.what;
        EXPECT_EQ(Toast::currentMessage(), "") << reading.what;
    }
}

TEST_F(ToastTest, aToastStaysWhileThePointerIsOnItAndAClickClosesIt)
{
    auto* below = new QPushButton("Save", &host);
    below->setGeometry(host.rect());
    below->show();
    int clicks = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++clicks; });
    // The pointer rests away from where the toast comes, wherever an earlier test left it: a move to
    // the place the pointer already is reaches no widget.
    QTest::mouseMove(&host, QPoint(1, 1));
    const QString message = "Please select valid file\nFile is too large for an import";
    Toast::show(message);
    QWidget* toast = bubble(message);
    ASSERT_NE(toast, nullptr);
    QTimer* timer = timerOf(toast);

    EXPECT_TRUE(timer->isActive()) << "its time runs from the start";
    QTest::mouseMove(toast, toast->rect().center());
    EXPECT_FALSE(timer->isActive()) << "no time runs out while the pointer rests on it";
    Toast::show("Another message");
    EXPECT_FALSE(timer->isActive()) << "nor when another toast comes";
    EXPECT_TRUE(Toast::shownMessages().contains(message));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(toast, &leave);
    EXPECT_TRUE(timer->isActive());
    EXPECT_GE(timer->interval(), toast_duration::afterPointerMs) << "time to finish reading";

    // Through the window, as a real click comes: the toast takes it, not the button under it.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, toast->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Toast::shownMessages().contains(message); }, 1000));
    EXPECT_EQ(clicks, 0) << "the click closes the toast and reaches nothing below it";
    EXPECT_EQ(Toast::shownMessages(), QStringList { "Another message" });
}
