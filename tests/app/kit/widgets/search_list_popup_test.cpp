/*
 * Opens the container dialog over a small list and drives it as a user would, with typed searches,
 * row clicks and button presses, then checks ticks, shown rows and the stored filter list. The
 * fixture owns the containers, the opened dialogs and the future of the latest one; open() fills
 * the last two and closedWithTrue() reads the future. Entries travel as text of the form "number -
 * position", both into the dialog as earlier hits and out of it into the preferences. Containers
 * must be settled before open(), because the dialog works on the fixture's rows.
 */
#include "kit/widgets/search_list_popup.h"
#include "models/data_info.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform_base/service_locator.h"

#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A null cargo leaves nameOfCargo untouched, so the list also holds a row without cargo for the
// search to cope with.
DataInfo container(
    const char* number, const char* position, const char* origin, const char* destination, const char* cargo = nullptr)
{
    DataInfo info;
    info.containerNumber = number;
    info.baroti = position;
    info.portOfOrigin = origin;
    info.portOfDestination = destination;
    if (cargo)
        info.nameOfCargo = cargo;
    info.containerType = "45R1";
    return info;
}

// Clicks the first button whose text matches exactly. A missing button records a failure but does
// not stop the calling test, so later checks may fail as a consequence.
void press(QWidget* popup, const QString& text)
{
    for (auto* button : popup->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// A click on the row of container `index`, where the list draws it.
void clickRow(SearchListPopup* popup, int index)
{
    QListView* list = popup->listView();
    ASSERT_NE(list, nullptr);
    // Pending events are handled first so that the list has laid out its rows before their
    // rectangles are asked for. The fatal assertions here leave only this helper; the calling test
    // runs on.
    QApplication::processEvents();
    const QRect row = list->visualRect(list->model()->index(index, 0));
    ASSERT_TRUE(row.isValid()) << "row " << index << " is drawn";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
}

class SearchListPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<JsonFileStore>());
        containers = {
            container("MSCU1234567", "120282", "NLRTM", "SGSIN", "Bananas"),
            container("MAEU7654321", "140410", "DEHAM", "NLRTM"),
            container("CMAU0000001", "160084", "CNSHA", "USNYC", "Frozen fish"),
        };
        containers[2].selected = true; // left over from an earlier dialog
    }
    // The dialog reads `containers` while it paints, so it goes before they do, not at a later turn of the loop.
    void TearDown() override
    {
        // A QPointer turns null when its dialog has already been destroyed, and deleting null does
        // nothing, so dialogs that deleted themselves are not deleted twice.
        for (const QPointer<SearchListPopup>& popup : popups)
            delete popup.data();
    }

    // Each call replaces `result`, so closedWithTrue() speaks for the dialog opened last. The
    // dialog has no parent to delete it, which is why it is also recorded for TearDown.
    SearchListPopup* open(const std::vector<std::string>& hits)
    {
        auto* popup = new SearchListPopup(containers, hits, nullptr);
        popups.push_back(popup);
        result = popup->showModal();
        return popup;
    }

    // Positions follow `containers`, hidden rows included, so the answer keeps its length whatever
    // the search hides.
    std::vector<bool> visibleRows(SearchListPopup* popup) const
    {
        std::vector<bool> visible;
        for (std::size_t i = 0; i < containers.size(); ++i)
            visible.push_back(popup->isRowShown(i));
        return visible;
    }

    bool closedWithTrue()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }, 1000));
        // isFinished() is asked again because result() on an unfinished future would block the
        // test after the wait has timed out.
        return result.isFinished() && result.result().toBool();
    }

    std::vector<DataInfo> containers;
    std::vector<QPointer<SearchListPopup>> popups;
    QFuture<QVariant> result;
};

} // namespace

TEST_F(SearchListPopupTest, openingTicksExactlyTheEarlierHits)
{
    SearchListPopup* popup = open({ "MAEU7654321 - 140410" });
    // The dialog keeps its ticks itself: it shares the plan's rows and changes none of them.
    EXPECT_FALSE(popup->isTicked(0));
    EXPECT_TRUE(popup->isTicked(1));
    // Row 2 entered with `selected` set in SetUp and still opens unticked: the ticks come from the
    // hits, not from that flag.
    EXPECT_FALSE(popup->isTicked(2));
    EXPECT_EQ(popup->listView()->model()->index(0, 0).data().toString(), "MSCU1234567 - 120282");
    // This only queues the deletion; if it has not run by TearDown, the fixture deletes the dialog
    // directly.
    popup->deleteLater();
}

TEST_F(SearchListPopupTest, searchingFiltersOnAnyListedFieldInLowerCase)
{
    SearchListPopup* popup = open({});
    // Row 0 matches by its origin and row 1 by its destination, while row 2 has NLRTM in neither.
    popup->searchController()->setText("nlrtm");
    EXPECT_EQ(visibleRows(popup), (std::vector<bool> { true, true, false }));
    popup->searchController()->setText("FISH");
    EXPECT_EQ(visibleRows(popup), (std::vector<bool> { false, false, true }));
    popup->searchController()->setText(" fish");
    EXPECT_EQ(visibleRows(popup), (std::vector<bool> { false, false, true })) << "only \"Frozen fish\" holds the blank";
    // The leading blank counts as part of the search. "Bananas" starts its field, so no blank
    // precedes "ban" and the row does not match.
    popup->searchController()->setText(" ban");
    EXPECT_EQ(visibleRows(popup), (std::vector<bool> { false, false, false }));

    // The line edit's last action clears the text, which must bring back the rows the search had
    // hidden.
    popup->searchController()->actions().last()->trigger();
    EXPECT_TRUE(popup->searchController()->text().isEmpty());
    EXPECT_EQ(visibleRows(popup), (std::vector<bool> { true, true, true }));
    popup->deleteLater();
}

TEST_F(SearchListPopupTest, applyStoresTheTickedEntriesInTickOrder)
{
    SearchListPopup* popup = open({ "MSCU1234567 - 120282" });
    // The starting hit is already first in the selection. Clicking row 2 appends CMAU0000001, and
    // the two clicks on row 1 add and remove MAEU7654321, leaving the two entries expected below.
    clickRow(popup, 2);
    clickRow(popup, 1);
    clickRow(popup, 1); // ticking and unticking the same row changes nothing
    EXPECT_TRUE(popup->isTicked(2));
    EXPECT_FALSE(popup->isTicked(1));
    press(popup, "Apply");
    EXPECT_TRUE(closedWithTrue());
    EXPECT_EQ(PreferencesStore::instance().getStringList(PreferenceKeys::filterContainerList),
        (std::vector<std::string> { "MSCU1234567 - 120282", "CMAU0000001 - 160084" }));
}

TEST_F(SearchListPopupTest, clearUnticksEverythingIncludingHiddenRows)
{
    SearchListPopup* popup = open({ "MSCU1234567 - 120282", "CMAU0000001 - 160084" });
    // The search leaves only row 1 in view, so both ticked rows are hidden when Clear is pressed.
    popup->searchController()->setText("MAEU");
    press(popup, "Clear");
    EXPECT_TRUE(popup->isVisible()) << "the dialog stays open";
    EXPECT_TRUE(popup->selectedList().empty());
    EXPECT_FALSE(popup->isTicked(0) || popup->isTicked(1) || popup->isTicked(2));
    press(popup, "Apply");
    EXPECT_TRUE(closedWithTrue());
    EXPECT_EQ(
        PreferencesStore::instance().getStringList(PreferenceKeys::filterContainerList), std::vector<std::string> {});
}

TEST_F(SearchListPopupTest, theCloseIconStoresNothing)
{
    PreferencesStore::instance().setStringList(PreferenceKeys::filterContainerList, { "MSCU1234567 - 120282" });
    SearchListPopup* popup = open({ "MSCU1234567 - 120282" });
    // This makes the dialog's selection differ from the stored list; otherwise a close that did
    // store would go unnoticed. The future still yields true, so that value does not tell Apply
    // from the close icon.
    clickRow(popup, 1);
    popup->findChild<QToolButton*>("closeButton")->click();
    EXPECT_TRUE(closedWithTrue());
    EXPECT_EQ(PreferencesStore::instance().getStringList(PreferenceKeys::filterContainerList),
        std::vector<std::string> { "MSCU1234567 - 120282" });
}

TEST_F(SearchListPopupTest, withoutContainersItSaysSoAndApplyKeepsTheStartingSelection)
{
    containers.clear();
    // The hit names a container that is not in the list. With no rows to tick, it must still
    // survive Apply unchanged.
    SearchListPopup* popup = open({ "OLD0000000 - 010101" });
    auto* empty = popup->findChild<QLabel*>("emptyMessage");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "No data available for this filter.");
    press(popup, "Apply");
    EXPECT_TRUE(closedWithTrue());
    EXPECT_EQ(PreferencesStore::instance().getStringList(PreferenceKeys::filterContainerList),
        std::vector<std::string> { "OLD0000000 - 010101" });
}

TEST_F(SearchListPopupTest, escapeDoesNotCloseIt)
{
    SearchListPopup* popup = open({});
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(popup->isVisible());
    popup->deleteLater();
}
