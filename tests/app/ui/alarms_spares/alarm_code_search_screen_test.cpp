/*
 * Follows an alarm code from the search screen through the result dialog and back. The two share
 * one preference: Apply writes the ticked row there as text, Clear removes it, closing leaves it
 * alone, and the screen shows what it finds there afterwards. Some tests go through the screen,
 * while others open the dialog directly over chosen rows to check filtering, ticking and the
 * stored form. Closing takes effect through queued events, so these have to run before results are
 * read.
 */
#include "common/catalogues/alarm_code_search.h"
#include "common/helpers/common_data.h"
#include "kit/dialogs/toast.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/search_alarm_code_pop_up.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/keys/alarm_code_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/alarms_spares/search_error_alarm_code_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window is parent to the screens and dialogs and also hosts the toasts, so whatever a test
// leaves open is destroyed with it.
class AlarmCodeSearchFlow : public ::testing::Test {
protected:
    // A new store is registered for every test, since a row stored by one would appear ticked in
    // the next.
    void SetUp() override
    {
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
        window.resize(900, 700);
        window.show();
        Toast::setHost(&window);
    }
    // Loops because closing one dialog can uncover another. The toast host is reset because the
    // window is destroyed together with the fixture.
    void TearDown() override
    {
        while (QWidget* dialog = topDialog()) {
            finishDialog(dialog);
            QApplication::processEvents();
        }
        Toast::setHost(nullptr);
    }

    // Runs pending events first so that a dialog just asked for is up. Gives null when no dialog
    // is open or the top one is of another type.
    static SearchAlarmCodePopUp* popup()
    {
        QApplication::processEvents();
        return qobject_cast<SearchAlarmCodePopUp*>(topDialog());
    }
    // Opens the dialog over `rows` as the screen would and gives it.
    SearchAlarmCodePopUp* openPopup(std::vector<AlarmCodeModel> rows)
    {
        auto* dialog = new SearchAlarmCodePopUp(std::move(rows), &window);
        closed = dialog->showModal();
        QApplication::processEvents();
        return dialog;
    }
    static void settle() { runQueuedEvents(); }
    static std::optional<std::string> stored()
    {
        return PreferencesStore::instance().getString(PreferenceKeys::alarmCodeData);
    }
    // Compares the code as the row displays it, exactly and with its blanks. An unknown code
    // throws, which fails the test at once instead of handing on a wrong index.
    static std::size_t indexOf(const SearchAlarmCodePopUp* dialog, const std::string& code)
    {
        for (std::size_t i = 0; i < dialog->rowCount(); ++i)
            if (dialog->buildRow(i).code.toStdString() == code)
                return i;
        throw std::out_of_range(code);
    }
    static QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }

    QWidget window;
    // Result of the dialog from openPopup(): true after Apply, an invalid QVariant when it is just
    // closed.
    QFuture<QVariant> closed;
};

} // namespace

TEST_F(AlarmCodeSearchFlow, pickApplyShowsTheRowsSectionsAndTheMakeChangeClearsThem)
{
    auto* screen = new SearchErrorAlarmCodeScreen("F401", &window);
    screen->resize(window.size());
    screen->show();
    EXPECT_EQ(screen->codeField()->text(), "F401");
    EXPECT_EQ(screen->chosenMake(), "Carrier");
    EXPECT_EQ(screen->makeDropDown()->placeholderText(), "Select");
    // isVisibleTo() asks whether the label would show if the screen did, so the answer does not
    // depend on the window really being on display.
    EXPECT_FALSE(screen->findChild<QLabel*>("note")->isVisibleTo(screen));

    screen->changeMake("Daikin");
    screen->search();
    SearchAlarmCodePopUp* dialog = popup();
    ASSERT_NE(dialog, nullptr);
    // One row answers to "F401" because the catalogue keeps F401, F405, F407 and F409 together
    // under a single code text.
    ASSERT_EQ(dialog->rowCount(), 1u);
    dialog->applyPressed();
    EXPECT_EQ(Toast::currentMessage(), "Please select code");
    EXPECT_EQ(topDialog(), dialog) << "Apply without a pick stays open";
    dialog->setTicked(0, true);
    button(dialog, "applyButton")->click();
    settle();
    EXPECT_EQ(topDialog(), nullptr);
    ASSERT_TRUE(screen->shownRow().has_value());
    EXPECT_EQ(screen->shownRow()->alarmCode, "F401 F405 F407 F409");
    EXPECT_EQ(screen->shownSectionTitles(),
        (QStringList { "Alarm Logic", "Cause", "Trouble Shooting", "Corrective Actions" }));
    EXPECT_TRUE(screen->findChild<QLabel*>("note")->isVisibleTo(screen));
    EXPECT_EQ(screen->findChild<QLabel*>("codeHeading")->text(), "Alarm Code: F401 F405 F407 F409");
    // The empty cause stands as a bare title: its section holds no text.
    const auto titles = screen->findChildren<QLabel*>("sectionTitle");
    // The titles come in the order listed above, so index 1 is "Cause" and index 0 "Alarm Logic",
    // which serves as the filled counterpart.
    EXPECT_EQ(titles[1]->parentWidget()->findChildren<QLabel*>("sectionText").size(), 0);
    EXPECT_EQ(titles[0]->parentWidget()->findChildren<QLabel*>("sectionText").size(), 1);

    screen->makeDropDown()->setCurrentIndex(1);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand to make the screen react.
    emit screen->makeDropDown()->activated(1);
    EXPECT_EQ(screen->chosenMake(), "Starcool");
    EXPECT_FALSE(screen->shownRow().has_value());
    EXPECT_FALSE(stored().has_value());
    EXPECT_TRUE(screen->shownSectionTitles().isEmpty());

    // Starcool 956 has its detail only; a ticked row hidden by the filter is still the one applied.
    screen->codeField()->setText("95");
    screen->search();
    dialog = popup();
    ASSERT_NE(dialog, nullptr);
    // The index is looked up in the dialog's full list. Filtering for "953" then hides row 956
    // without renumbering anything, so the selection still points to it.
    dialog->setTicked(indexOf(dialog, "956"), true);
    dialog->filterField()->setText("953");
    EXPECT_FALSE(dialog->isRowShown(indexOf(dialog, "956")));
    button(dialog, "applyButton")->click();
    settle();
    ASSERT_TRUE(screen->shownRow().has_value());
    EXPECT_EQ(screen->shownRow()->alarmCode, "956");
    EXPECT_EQ(screen->shownSectionTitles(), QStringList { "Alarms" });

    // Reopened, the stored row is ticked; Clear removes it and the screen shows nothing.
    screen->search();
    dialog = popup();
    ASSERT_NE(dialog, nullptr);
    // The dialog gets no pick from the screen's caller here: it finds the row by comparing its
    // list with the stored text.
    EXPECT_EQ(dialog->selectedIndex(), indexOf(dialog, "956"));
    button(dialog, "clearButton")->click();
    settle();
    EXPECT_FALSE(stored().has_value());
    EXPECT_FALSE(screen->shownRow().has_value());
    EXPECT_FALSE(screen->findChild<QLabel*>("note")->isVisibleTo(screen));
}

TEST_F(AlarmCodeSearchFlow, anEmptyCodeIsRefusedAndBlanksListTheWholeMake)
{
    auto* screen = new SearchErrorAlarmCodeScreen("", &window);
    screen->search();
    EXPECT_EQ(Toast::currentMessage(), "Please enter error/alarm code");
    EXPECT_EQ(popup(), nullptr);
    // Blanks get past the empty-field check but narrow nothing down, so the whole list of the
    // preselected make comes back.
    screen->codeField()->setText("   ");
    screen->search();
    SearchAlarmCodePopUp* dialog = popup();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rowCount(), 40u);
}

TEST_F(AlarmCodeSearchFlow, aCodeMatchingNothingShowsTheEmptyMessageAndClosingKeepsTheEarlierPick)
{
    auto* screen = new SearchErrorAlarmCodeScreen("AL05", &window);
    screen->search();
    SearchAlarmCodePopUp* dialog = popup();
    dialog->setTicked(0, true);
    dialog->applyPressed();
    settle();
    ASSERT_TRUE(screen->shownRow().has_value());

    screen->codeField()->setText("XYZ");
    screen->search();
    dialog = popup();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("emptyMessage")->text(), "No data available for this filter.");
    // With no rows there is nothing to apply or clear, so these buttons are not created at all,
    // not merely disabled.
    EXPECT_EQ(button(dialog, "applyButton"), nullptr);
    EXPECT_EQ(button(dialog, "clearButton"), nullptr);
    // The button is looked up as a plain QWidget, which has no click(), so the call goes by name
    // through the meta-object.
    dialog->findChild<QWidget*>("closeButton")
        ->metaObject()
        ->invokeMethod(dialog->findChild<QWidget*>("closeButton"), "click");
    settle();
    ASSERT_TRUE(screen->shownRow().has_value()) << "the preference still holds AL05";
    EXPECT_EQ(screen->shownRow()->alarmCode, "AL05");
}

TEST_F(AlarmCodeSearchFlow, aStoredTextWrittenElsewhereChangesNothingOnEitherSide)
{
    auto* screen = new SearchErrorAlarmCodeScreen("AL05", &window);
    // Valid neither as JSON nor as a row. It is written after the screen exists, so both the
    // dialog and the screen's update after closing meet it.
    PreferencesStore::instance().setString(PreferenceKeys::alarmCodeData, "[not an object]");
    screen->search();
    SearchAlarmCodePopUp* dialog = popup();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->selectedIndex().has_value());
    finishDialog(dialog);
    settle();
    EXPECT_FALSE(screen->shownRow().has_value());
}

TEST_F(AlarmCodeSearchFlow, theFilterHidesRowsButKeepsTheirIndexes)
{
    SearchAlarmCodePopUp* dialog = openPopup(alarm_code_search::search("Starcool", "10"));
    // Blanks in the filter are ignored: "1 0" acts as "10", which all seven codes contain. "8"
    // leaves only 108 and 810. The lists stay seven long because a hidden row keeps its place.
    const struct {
        const char* filter;
        std::vector<bool> shown; // 102, 105, 108, 510, 610, 710, 810
    } cases[] = {
        { "", { true, true, true, true, true, true, true } },
        { "  ", { true, true, true, true, true, true, true } },
        { "1 0", { true, true, true, true, true, true, true } },
        { "8", { false, false, true, false, false, false, true } },
        { "999", { false, false, false, false, false, false, false } },
    };
    for (const auto& c : cases) {
        dialog->filterField()->setText(c.filter);
        std::vector<bool> shown;
        for (std::size_t i = 0; i < dialog->rowCount(); ++i)
            shown.push_back(dialog->isRowShown(i));
        EXPECT_EQ(shown, c.shown) << '"' << c.filter << '"';
    }
    EXPECT_EQ(dialog->findChild<QLabel*>("emptyMessage"), nullptr) << "a filter matching nothing is no empty list";
    EXPECT_NE(button(dialog, "applyButton"), nullptr);
    // The clear action lives inside the line edit and is found by its object name. The last
    // filter, "999", hid every row, so row 6 showing again proves the reset.
    for (QAction* action : dialog->filterField()->actions())
        if (action->objectName() == "clearSearch")
            action->trigger();
    EXPECT_TRUE(dialog->filterField()->text().isEmpty());
    EXPECT_TRUE(dialog->isRowShown(6));
}

TEST_F(AlarmCodeSearchFlow, tickingKeepsOneSelectionAndUntickingClearsIt)
{
    SearchAlarmCodePopUp* dialog = openPopup(alarm_code_search::search("Carrier", "AL2"));
    // Ticks go through the model with the check-state role, the way the list view passes on a
    // click.
    QAbstractItemModel* model = dialog->listView()->model();
    model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->index(3, 0), Qt::Checked, Qt::CheckStateRole);
    // Row 3 takes over from row 1: the check marks behave like a single choice, although each row
    // has its own box.
    EXPECT_EQ(dialog->selectedIndex(), 3u);
    EXPECT_EQ(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model->data(model->index(3, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(dialog->selectedRow()->alarmCode, "AL23");
    model->setData(model->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(dialog->selectedIndex(), 3u) << "unticking a row that is not ticked changes nothing";
    model->setData(model->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(dialog->selectedIndex().has_value());
    EXPECT_FALSE(dialog->selectedRow().has_value());
    // Unticking has to empty the selection itself, not just the mark, or Apply would still store
    // AL23.
    dialog->applyPressed();
    EXPECT_EQ(Toast::currentMessage(), "Please select code");
    EXPECT_FALSE(stored().has_value());
}

TEST_F(AlarmCodeSearchFlow, theStoredFormEscapesQuotesKeepsTabsAndReopeningTicksEvenDoubleBlankCodes)
{
    // The last two codes contain double blanks. If storing or comparing squeezed them into one,
    // the reopened dialog would no longer recognise its own row.
    const struct {
        const char* make;
        const char* code;
    } cases[] = {
        { "Daikin", "E304" },
        { "Carrier", "AL20" },
        { "Carrier", "AL14" },
        { "Daikin", "E413 (LPT)  E415 (HPT)" },
        { "Daikin", "E425 (USDA1)  E427 (USDA2) E429 (USDA3)  E433 (CTS)" },
    };
    for (const auto& c : cases) {
        const std::vector<AlarmCodeModel> rows = alarm_code_search::search(c.make, "");
        SearchAlarmCodePopUp* dialog = openPopup(rows);
        const std::size_t index = indexOf(dialog, c.code);
        dialog->setTicked(index, true);
        dialog->applyPressed();
        settle();
        // result() would block on an unfinished future, so settle() has to run first.
        EXPECT_EQ(closed.result().toBool(), true);
        ASSERT_TRUE(stored().has_value());
        EXPECT_EQ(*stored(), rows[index].toJsonLocalText());

        // The preference is deliberately kept between the two openings, since the second dialog
        // takes its tick from it.
        dialog = openPopup(rows);
        EXPECT_EQ(dialog->selectedIndex(), index) << c.code;
        dialog->applyPressed();
        settle();
        EXPECT_EQ(topDialog(), nullptr) << "the ticked row applies again without a tap";
    }
    // The lambda stores E304 and hands back the stored text, which is then parsed again. The
    // parsed field must hold a bare quote, while the raw text must hold it with a backslash.
    const AlarmCodeModel e304 = alarmCodeModelFromJson(CommonData::encodeString(*[] {
        PreferencesStore::instance().setString(
            PreferenceKeys::alarmCodeData, alarm_code_search::search("Daikin", "E304").front().toJsonLocalText());
        return stored();
    }()));
    EXPECT_NE(e304.troubleshooting->find('"'), std::string::npos);
    EXPECT_NE(stored()->find("\\\""), std::string::npos);

    // A stored row of another make ticks nothing.
    SearchAlarmCodePopUp* dialog = openPopup(alarm_code_search::search("Carrier", ""));
    // The preference still holds Daikin's E304 at this point, and no Carrier row equals it.
    EXPECT_FALSE(dialog->selectedIndex().has_value());
}

TEST_F(AlarmCodeSearchFlow, withNoRowsOnlyTheMessageAndCloseAreOfferedAndClosingKeepsThePreference)
{
    PreferencesStore::instance().setString(PreferenceKeys::alarmCodeData, R"({"alarmCode": "AL05"})");
    SearchAlarmCodePopUp* dialog = openPopup({});
    EXPECT_NE(dialog->findChild<QLabel*>("emptyMessage"), nullptr);
    // No push button at all is expected, so the close control must be another kind of widget.
    EXPECT_TRUE(dialog->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(dialog->findChild<QListView*>(), nullptr);
    finishDialog(dialog);
    settle();
    // An invalid value sets closing apart from Apply, whose result is true.
    EXPECT_FALSE(closed.result().isValid());
    EXPECT_EQ(stored(), R"({"alarmCode": "AL05"})");
}
