/*
 * Seeds input alert rules into a real store, lets the settings screen load them, edits limits and
 * switches as a user would, and reads the table back to see what a save wrote. Rows go in before
 * the screen is made, because its load is recognised by its rule list reaching the table's row
 * count. Screens are made under the fixture's host widget, which is also the toast host, so
 * messages can be checked after a save. In the table a switch value of 0 means on, so an expected
 * isAllow of 0 belongs to a checked switch.
 */
#include "common/store/sql_helper_voyage.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/toast.h"
#include "support/future_await.h"
#include "support/store_fixture.h"
#include "ui/info/settings_screen.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// The order counts: the save test compares the title of stored row i with entry i.
const char* const seededTitles[] = { "Loading temp - Set temp", "Delivery air temp - Set temp",
    "Ret. air temp - Del. air temp", "CO2 (actual) - CO2(set)", "O2(actual) - O2(set)" };

class SettingsScreenTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        host.resize(600, 800);
        Toast::setHost(&host);
    }

    // Waits for one insert before starting the next, so the rows reach the table in the order
    // given, and tests can address them by position.
    void seed(const std::vector<InputAlertModel>& rules)
    {
        for (const InputAlertModel& rule : rules)
            awaitProcessingEvents(SqlHelperVoyage::insertInputAlertTable(rule));
    }
    // All five start with limit 5.0 and the switch on, so any other value found after a save must
    // come from an edit.
    void seedFive()
    {
        std::vector<InputAlertModel> rules;
        for (const char* title : seededTitles)
            rules.push_back({ std::nullopt, title, 5.0, 0 });
        seed(rules);
    }

    // Call it after seeding. With an empty table the size check holds at once (0 equals 0), so
    // there it is the store's job order that shows the read is over, not the wait.
    SettingsScreen* open()
    {
        auto* screen = new SettingsScreen(&host);
        // The store runs jobs in order: once this read is done, the screen's own read is done too.
        const std::size_t count = awaitProcessingEvents(SqlHelperVoyage::getInputAlertTable()).size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->ruleList.size() == count; }, 5000));
        QCoreApplication::processEvents();
        screen->section()->setExpanded(true);
        return screen;
    }

    // Replaces the field's text with `text` in one edit, as typing over a selection or pasting does.
    static void type(SettingsScreen* screen, std::size_t row, const QString& text)
    {
        QLineEdit* field = screen->ruleList[row].valueController->lineEdit();
        // With everything selected, the next key event replaces the whole text instead of adding
        // to it.
        field->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
            return;
        }
        // The whole string travels in a single key event, so the field has to cut "1.2.3" down as
        // one edit rather than refuse characters one by one.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &press);
    }

    // Save and wait for it to end; true when it reported success.
    static std::optional<bool> saveAndWait(SettingsScreen* screen)
    {
        // The spy must exist before save() is called, since the signal may be sent during that
        // call.
        QSignalSpy saved(screen, &SettingsScreen::saved);
        screen->save();
        if (saved.isEmpty() && !saved.wait(5000)) // a save whose writes have ended already reports at once
            return std::nullopt;
        // One save reports once, however many rules it writes.
        EXPECT_EQ(saved.size(), 1);
        return saved.front().front().toBool();
    }

    QWidget host;
};

} // namespace

TEST_F(SettingsScreenTest, showsEachStoredRuleWithItsSwitchAndLimitText)
{
    // Covers a whole limit, a fraction, a row with neither value, and a negative limit. The
    // missing limit is shown as "5.0" and the missing switch value as off.
    seed({ { std::nullopt, "whole", 5.0, 0 }, { std::nullopt, "fraction", 2.5, 1 },
        { std::nullopt, "no limit", std::nullopt, std::nullopt }, { std::nullopt, std::nullopt, -0.75, 0 } });
    SettingsScreen* screen = open();
    ASSERT_EQ(screen->ruleList.size(), 4u);
    const struct {
        const char* text;
        bool on;
    } expected[] = { { "5.0", true }, { "2.5", false }, { "5.0", false }, { "-0.75", true } };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(screen->ruleList[i].valueController->text(), expected[i].text) << i;
        EXPECT_EQ(screen->ruleList[i].allowSwitch->isChecked(), expected[i].on) << i;
    }
}

// Makes the screen directly, because open() would expand the section.
TEST_F(SettingsScreenTest, theSectionIsClosedWhenTheScreenOpens)
{
    seedFive();
    auto* screen = new SettingsScreen(&host);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->ruleList.size() == 5; }, 5000));
    EXPECT_FALSE(screen->section()->isExpanded());
    // The host is never shown, so plain visibility would be false in any case; isVisibleTo asks
    // whether the content would appear if the screen did.
    EXPECT_FALSE(screen->section()->content()->isVisibleTo(screen));
}

TEST_F(SettingsScreenTest, saveWritesEveryRuleAsEditedAndSaysSoOnce)
{
    seedFive();
    SettingsScreen* screen = open();
    type(screen, 0, "3.5");
    screen->ruleList[1].allowSwitch->click(); // off
    type(screen, 2, "-2");
    type(screen, 3, "12x");
    type(screen, 4, ""); // cleared: the limit keeps its last number
    EXPECT_EQ(screen->ruleList[3].valueController->text(), "12");
    EXPECT_EQ(screen->ruleList[4].valueController->text(), "");

    EXPECT_EQ(saveAndWait(screen), true);
    EXPECT_FALSE(screen->isLoading);
    EXPECT_FALSE(LoadingOverlay::find(screen) && LoadingOverlay::find(screen)->isBusy());
    EXPECT_EQ(Toast::currentMessage(), "Input Alerts Save Successfully");

    const auto stored = awaitProcessingEvents(SqlHelperVoyage::getInputAlertTable());
    ASSERT_EQ(stored.size(), 5u);
    // Row 1 was only switched off, so 0 became 1 and its limit stayed. Row 3 stores 12 from "12x",
    // and the cleared row 4 still stores 5.0.
    const struct {
        double value;
        int64_t isAllow;
    } expected[] = { { 3.5, 0 }, { 5.0, 1 }, { -2.0, 0 }, { 12.0, 0 }, { 5.0, 0 } };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(stored[i].title, seededTitles[i]);
        EXPECT_EQ(stored[i].value, expected[i].value) << i;
        EXPECT_EQ(stored[i].isAllow, expected[i].isAllow) << i;
    }
}

TEST_F(SettingsScreenTest, aRuleWithoutSwitchValueShowsOffAndSwitchingItOnWritesZero)
{
    seed({ { std::nullopt, "unset", std::nullopt, std::nullopt } });
    SettingsScreen* screen = open();
    EXPECT_FALSE(screen->ruleList[0].allowSwitch->isChecked());
    screen->ruleList[0].allowSwitch->click();
    EXPECT_EQ(saveAndWait(screen), true);
    const auto stored = awaitProcessingEvents(SqlHelperVoyage::getInputAlertTable());
    EXPECT_EQ(stored[0].isAllow, 0);
    EXPECT_EQ(stored[0].value, std::nullopt); // an unedited missing limit stays missing
}

TEST_F(SettingsScreenTest, theLimitFieldKeepsOnlyItsLeadingSignedDecimal)
{
    seed({ { std::nullopt, "rule", 4.0, 0 } });
    SettingsScreen* screen = open();
    const struct {
        const char* typed;
        const char* shown;
        double limit;
    } cases[] = {
        { "1a", "1", 1.0 },
        { "1.2.3", "1.2", 1.2 },
        { "a5", "", 4.0 },
        { "-", "-", 4.0 },
        { "-.", "-.", 4.0 },
        { "-2", "-2", -2.0 },
        { ".5", ".5", 0.5 },
        { "7.", "7.", 7.0 },
        { "--3", "-", 4.0 },
    };
    // The limit goes back to 4.0 before each case, so an expected 4.0 means the typed text held no
    // number and the last one was kept. "1.2.3" leaves "1.2" and a limit of 1.2, while "--3" is
    // cut to "-" and leaves the limit alone.
    for (const auto& c : cases) {
        screen->ruleList[0].rule.value = 4.0;
        type(screen, 0, c.typed);
        EXPECT_EQ(screen->ruleList[0].valueController->text(), c.shown) << c.typed;
        EXPECT_EQ(screen->ruleList[0].rule.value, c.limit) << c.typed;
    }
}

TEST_F(SettingsScreenTest, saveOnAnEmptyTableEndsAtOnceWithoutAMessage)
{
    SettingsScreen* screen = open();
    ASSERT_TRUE(screen->ruleList.empty());
    // Nothing is awaited here: with no rules to write, save() has to be finished when it returns.
    screen->save();
    EXPECT_FALSE(screen->isLoading);
    EXPECT_FALSE(LoadingOverlay::find(screen) && LoadingOverlay::find(screen)->isBusy());
    EXPECT_EQ(Toast::currentMessage(), "");
}

TEST_F(SettingsScreenTest, anEarlierFailedWriteIsReportedThoughTheLastOneSucceeded)
{
    seedFive();
    SettingsScreen* screen = open();
    // The trigger refuses updates of the row with the lowest id, which is the first rule, and lets
    // the other four through. The text given to RAISE is what the toast shows after its prefix.
    awaitProcessingEvents(SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TRIGGER refuse BEFORE UPDATE ON input_alert_table"
                      " WHEN OLD.id = (SELECT MIN(id) FROM input_alert_table)"
                      " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }));
    type(screen, 4, "9");
    EXPECT_EQ(saveAndWait(screen), false);
    EXPECT_FALSE(screen->isLoading);
    EXPECT_FALSE(LoadingOverlay::find(screen)->isBusy());
    EXPECT_EQ(Toast::currentMessage(), "Input Alerts not saved: refused by test");
    EXPECT_EQ(awaitProcessingEvents(SqlHelperVoyage::getInputAlertTable())[4].value,
        9.0); // the last write itself went through

    // Without the trigger the next save succeeds.
    awaitProcessingEvents(
        SqlHelperVoyage::run([](SQLite::Database& database) { database.exec("DROP TRIGGER refuse"); }));
    EXPECT_EQ(saveAndWait(screen), true);
    EXPECT_EQ(Toast::currentMessage(), "Input Alerts Save Successfully");
}
