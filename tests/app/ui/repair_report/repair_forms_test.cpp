/*
 * Drives the two repair report forms through their widgets as a user would, then checks the stored
 * rows, the stock bookings, the written workbooks and the dialogs and messages shown. A test puts
 * its stock, reports or remembered format into the store first, opens the entry screen, waits for
 * the form to load, fills it and presses save. Store queries block until their result is there,
 * while whatever the screen does after a store call needs the event loop, hence the many waits. A
 * save ends in a dialog, so its results are read once that dialog is up. The last fixture reuses
 * these helpers to draw the forms in the light and the dark theme and to measure what was drawn.
 */
#include "common/catalogues/maersk_excel_drop_down.h"
#include "common/catalogues/zevaruvu_repair_report_drop_down.h"
#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget_text_field.h"
#include "models/inventory_part_use_by_user_model.h"
#include "models/part_data_list_model.h"
#include "platform/services/system_color_scheme.h"
#include "platform/settings/keys/export_format_keys.h"
#include "repair_report_fixture.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/repair_report/maersk_reefer_malfunction_report_screen.h"
#include "ui/repair_report/zevaruvu_technical_repair_report_screen.h"

#include "kit/dialogs/loading_overlay.h"
#include "models/inventory_part_used_data.h"
#include "support/glyph_body.h"
#include "support/held_store_worker.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using Zevaruvu = ZevaruvuTechnicalRepairReportScreen;
using Maersk = MaerskReeferMalfunctionReportScreen;
using Ta = RepairReportData;
using Malfunction = MaerskReeferMalfunctionReportModel;

// Picks `text` as a user does: the shown value changes, then the choice is reported.
void choose(QComboBox* box, const QString& text)
{
    // A failed ASSERT leaves this helper only; the calling test goes on and fails at its next
    // check.
    ASSERT_TRUE(box);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // Qt emits activated for a pick by the user but not for setCurrentIndex, so it is sent by
    // hand; without it, code that listens for a user's pick would not run.
    emit box->activated(index);
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

InventoryPartExcelDataModel stockLine(const char* make, const char* name, const char* count)
{
    InventoryPartExcelDataModel line;
    line.manufacturer = make;
    line.partName = name;
    line.lastPartNumber = std::string(name) + "-1";
    line.targetQty = count;
    line.pricePerPiece = "25";
    // The total stays 100.0 whatever the count is, so a test can tell a total reduced by the price
    // of a piece from one worked out anew from the count.
    line.totalPrice = "100.0";
    return line;
}

// Helpers shared by the tests of both forms. They return a null form instead of asserting, because
// a gtest ASSERT needs a function returning void; the caller has to check the pointer before using
// it.
class RepairFormsTest : public RepairReportFixture {
protected:
    Zevaruvu* zevaruvuForm(CreateRepairReportScreen* entry) { return loadedForm<Zevaruvu>(entry); }
    // The entry screen opened with the malfunction form remembered, and that form once loaded.
    Maersk* openMaersk(const std::string& unit = "ABCU1234567")
    {
        // The preference has to be stored before the entry screen opens, since the screen takes
        // its format from what is remembered.
        preferences().setString(PreferenceKeys::selectedRepairReportFormat, "Maersk Reefer Malfunction Report");
        CreateRepairReportScreen* entry = openEntry(unit);
        // The remembered format is read while the event loop runs, so the selection is awaited
        // first; asked at once, the screen could still hold the form it starts with.
        EXPECT_TRUE(waitFor([&] { return entry->selectedFormat() == "Maersk Reefer Malfunction Report"; }));
        return loadedForm<Maersk>(entry);
    }
    static std::vector<Ta> storedTa() { return SqlHelperVoyage::getAllRepairReportData().result(); }
    static std::vector<Malfunction> storedMalfunctions()
    {
        return SqlHelperVoyage::getAllMaerskReeferRepairReportData().result();
    }
    static std::vector<InventoryPartExcelDataModel> stock()
    {
        // The rows are returned by value, so a list taken before a save keeps its old counts and
        // can be compared with a later one.
        return (*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result());
    }
    // The technical-assistance form of make Carrier with one part, Fan, of which `count` are on board.
    Zevaruvu* formWithAFan(const char* count)
    {
        // The stock goes in before the form opens, so that Fan is there whenever the form reads
        // the list of parts.
        SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier", "Fan", count)).result();
        Zevaruvu* form = zevaruvuForm(openEntry());
        if (!form)
            return nullptr;
        // The make comes first: without one the lists of alarms and parts do not grow, and the
        // picker would have no Fan to choose.
        choose(form->choice(&Ta::manufacturer), "Carrier");
        form->addPartButton()->click();
        choose(form->partPicker(), "Fan");
        return form;
    }
    // Presses the button and waits for the "Download File" dialog.
    bool saveToDialog(QPushButton* button)
    {
        button->click();
        // True means that some dialog is open, not which one: a workbook that cannot be written
        // also ends here, with its own dialog. Tests that care check the dialog's name or lines
        // afterwards.
        return waitFor([] { return topDialog() != nullptr; });
    }

    // Every entry the malfunction form requires, filled, except the one named by `skip` (a field's or
    // a drop-down's object name).
    static void fillRequired(Maersk* form, const QString& skip = {})
    {
        // The unit number, stowage, vessel name and commodity are not in this list because the
        // form fills them from the unit and the voyage when it opens.
        for (Maersk::Field column :
            { &Malfunction::imoNo, &Malfunction::date, &Malfunction::vesselCode, &Malfunction::loadDate,
                &Malfunction::dischargeDate, &Malfunction::nextPort, &Malfunction::unitModelNumber,
                &Malfunction::setPoint, &Malfunction::humiditySet, &Malfunction::ventSet, &Malfunction::ambient,
                &Malfunction::malfunctionDuration, &Malfunction::supplyAirBefore, &Malfunction::supplyAirAfter,
                &Malfunction::returnAirBefore, &Malfunction::returnAirAfter, &Malfunction::evapBefore,
                &Malfunction::evapAfter, &Malfunction::suctionBefore, &Malfunction::suctionAfter,
                &Malfunction::dischargeBefore, &Malfunction::dischargeAfter }) {
            CommonWidgetTextField* field = form->field(column);
            // The skipped field is emptied, not just passed over, so the helper can run again on
            // the same form: a field left out in one round gets its 7 in the next, and the newly
            // skipped one loses the 7 it had.
            field->setText(field->objectName() == skip ? QString() : QStringLiteral("7"));
        }
        for (Maersk::Field column : { &Malfunction::vesselOperator, &Malfunction::loadPort, &Malfunction::dischargePort,
                 &Malfunction::nextEta, &Malfunction::unitRepairStatus, &Malfunction::unitOperator,
                 &Malfunction::reeferType, &Malfunction::errorDesc }) {
            // Index -1 means no choice in a combo box. The others take their first entry through
            // choose, so the form also hears of the pick.
            QComboBox* box = form->choice(column);
            if (box->objectName() == skip)
                box->setCurrentIndex(-1);
            else
                choose(box, box->itemText(0));
        }
    }
};

// Follows one report through two saves. The first inserts the row and books one Fan; the second
// updates the same row and books just the Fan added in between, so the stock goes 3, 2, 1.
TEST_F(RepairFormsTest, aTechnicalAssistanceSaveBooksItsPartsStoresTheReportAndAReSaveBooksOnlyWhatWasAdded)
{
    // Both makes stock a part of the same name, so a booking made by part name alone would show up
    // in the Daikin row. The stock says "Carrier Transicold" while the form offers "Carrier": the
    // two must match without being equal.
    for (const auto& line : { stockLine("Carrier Transicold", "Fan", "3"), stockLine("Daikin", "Fan", "3") })
        SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line).result();
    CreateRepairReportScreen* entry = openEntry();
    Zevaruvu* form = zevaruvuForm(entry);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->field(&Ta::containerNo)->text(), "ABCU1234567");
    EXPECT_EQ(form->field(&Ta::pol)->text(), "NLRTM");
    EXPECT_EQ(form->field(&Ta::commodity)->text(), "Apples");
    EXPECT_EQ(labelOf(form->saveButton()), "Save & export to excel \n(Zevaruvu format)");

    // Neither list can grow before a make is chosen.
    form->addAlarmButton()->click();
    EXPECT_EQ(Toast::currentMessage(), "Select Manufacturer first");
    EXPECT_FALSE(form->alarmPicker()->isVisibleTo(form));

    choose(form->choice(&Ta::manufacturer), "Carrier");
    EXPECT_EQ(itemsOf(form->choice(&Ta::containerType)).size(),
        static_cast<int>(ZevaruvuRepairReportDropDown::listOfCarrierType().size()));
    // "NOT IN LIST" is itself one of the offered entries; choose would fail on a text the list
    // does not hold.
    choose(form->choice(&Ta::containerType), "NOT IN LIST");
    form->addAlarmButton()->click();
    ASSERT_TRUE(form->alarmPicker()->isVisibleTo(form));
    choose(form->alarmPicker(), form->alarmPicker()->itemText(1));
    EXPECT_FALSE(form->alarmPicker()->isVisibleTo(form));
    form->addPartButton()->click();
    EXPECT_EQ(itemsOf(form->partPicker()), QStringList { "Fan" }) << "only the stock of the chosen make";
    choose(form->partPicker(), "Fan");
    EXPECT_EQ(form->addedParts(), std::vector<std::string> { "Fan" });

    // The four texts cover what happens to a typed value: 5 is a number and becomes 5.00, a lone
    // blank becomes empty, and 12,5 and 25% are not plain numbers and stay as they are.
    type(form->field(&Ta::temp)->editor(), "5");
    type(form->field(&Ta::humidity)->editor(), " ");
    type(form->field(&Ta::co2set)->editor(), "12,5");
    type(form->field(&Ta::freshAir)->editor(), "25%");
    // The date has to be queued before the click, because the click asks the picker for it. 7
    // March 2024 is shown day first, as 07/03/2024.
    picker->dates.push_back(QDate(2024, 3, 7));
    QTest::mouseClick(form->field(&Ta::incidentDate)->editor(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return form->field(&Ta::incidentDate)->text() == "07/03/2024"; }));

    {
        HeldStoreWorker held; // the first save cannot end before the second press
        form->saveButton()->click();
        EXPECT_TRUE(form->isBusy());
        form->saveButton()->click(); // ignored while the first save runs
    }
    // Awaited outside the block above, since the save cannot end while the store is held. One row
    // afterwards shows that the second press stored nothing.
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_FALSE(form->isBusy());
    std::vector<Ta> stored = storedTa();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].voyageNo, "245E");
    EXPECT_EQ(stored[0].temp, "5.00");
    EXPECT_EQ(stored[0].humidity, "");
    EXPECT_EQ(stored[0].co2set, "12,5") << "a text that is no number is kept as typed";
    EXPECT_EQ(stored[0].freshAir, "25%");
    EXPECT_EQ(stored[0].incidentDate, "07/03/2024");
    EXPECT_FALSE(stored[0].containerOperator) << "an operator not chosen stays null";
    EXPECT_EQ(stored[0].trade, "") << "other choices not chosen are stored empty";
    EXPECT_EQ(stored[0].containerType, "NOT IN LIST");
    // A part is stored as its name with a plus sign, and several are joined by a comma and a
    // blank, so the second save gives "Fan+, Fan+".
    EXPECT_EQ(stored[0].partNumber, "Fan+");
    EXPECT_EQ(stored[0].displayAlarms, form->addedAlarms().at(0));
    std::vector<InventoryPartExcelDataModel> lines = stock();
    EXPECT_EQ(lines[0].targetQty, "2");
    // The price of the used piece is taken off the old total: 100.0 less 25 is 75.00. Count times
    // price would give 2 times 25, which is 50.
    EXPECT_EQ(lines[0].totalPrice, "75.00");
    EXPECT_EQ(lines[1].targetQty, "3") << "another make's row is not booked";
    const std::vector<InventoryPartUseByUserModel> uses
        = (*SqlHelperVoyage::getInventoryPartUseByUserDataTableList().result());
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].partUseDateAndTime, "05-03-2024 14:07:09") << "the hour of the day, not of the half-day";
    EXPECT_EQ(uses[0].lastPartNumber, "Fan-1");
    const QStringList written = downloads("TA form *.xlsx");
    // The file carries the day of the save, 5 March, and not the incident date of 7 March chosen
    // above.
    EXPECT_EQ(written, QStringList { "TA form ABCU1234567_05.03.2024.xlsx" });
    keepForLooking(written.value(0));
    EXPECT_EQ(dialogName(), "downloadFileDialog");

    // "Cancel" keeps the form, which now updates its row; a second part of the same name is the only
    // new booking.
    pressDialogButton("Cancel");
    EXPECT_EQ(labelOf(form->saveButton()), "Update & export to excel \n(Zevaruvu format)");
    form->addPartButton()->click();
    choose(form->partPicker(), "Fan");
    ASSERT_TRUE(saveToDialog(form->saveButton()));
    stored = storedTa();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].partNumber, "Fan+, Fan+");
    // Booking the whole list again would take two more pieces and leave 0; booking the added Fan
    // alone leaves 1.
    EXPECT_EQ(stock()[0].targetQty, "1");
    EXPECT_EQ((*SqlHelperVoyage::getInventoryPartsUseDataTableList().result()).size(), 2u);
    pressDialogButton("Ok");
    // "Ok" leaves the entry screen, whereas "Cancel" above kept it. The page goes while events
    // run, so its going is awaited.
    EXPECT_TRUE(waitFor([&] { return topName() != "CreateRepairReportScreen"; }));
}

// Qt hands the focus on when the focused widget is hidden, as the picker is after a pick. A line
// edit reached that way selects its whole text, and the next key would replace the hours. The test
// sets up that situation and checks that the focus goes back to the add button.
TEST_F(RepairFormsTest, pickingAPartLeavesTheKeyboardFocusWhereItWasAndTheHoursAsTyped)
{
    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier Transicold", "Fan", "3")).result();
    CreateRepairReportScreen* entry = openEntry();
    Zevaruvu* form = zevaruvuForm(entry);
    ASSERT_TRUE(form);
    entry->window()->activateWindow();
    // Keyboard focus exists only in the active window; without this wait focusWidget could be null
    // and the checks below would say nothing about the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(entry->window()));
    choose(form->choice(&Ta::manufacturer), "Carrier");
    QLineEdit* hours = form->field(&Ta::spentHours)->findChild<QLineEdit*>();
    ASSERT_TRUE(hours);
    hours->setText("4");

    QPushButton* add = form->addPartButton();
    add->setFocus(Qt::MouseFocusReason); // as the click on "+" leaves it
    add->click();
    ASSERT_TRUE(form->partPicker()->isVisibleTo(form));
    form->partPicker()->setFocus(Qt::MouseFocusReason); // the user opens the list
    choose(form->partPicker(), "Fan");
    // Lets focus changes still waiting in the event queue happen before the focus is checked.
    QCoreApplication::processEvents();

    EXPECT_EQ(form->addedParts(), std::vector<std::string> { "Fan" });
    EXPECT_EQ(QApplication::focusWidget(), add) << "the focus is back where the pick began";
    EXPECT_FALSE(hours->hasFocus());
    EXPECT_TRUE(hours->selectedText().isEmpty());
    // The key goes to whatever widget has the focus, not to the button by name. Had the focus
    // landed in the hours with their text selected, the 4 would become a 5.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    EXPECT_EQ(hours->text(), "4") << "the next key does not overwrite the hours";
}

// Walks through the limits of both lists in turn: no stock, a make with nothing to offer, the full
// alarm list, and stock that belongs to another make.
TEST_F(RepairFormsTest, theTechnicalAssistanceListsKeepTheirLimitsAndSayWhatIsMissing)
{
    CreateRepairReportScreen* entry = openEntry();
    Zevaruvu* form = zevaruvuForm(entry);
    ASSERT_TRUE(form);

    // No stock at all: the parts' button asks for an import first.
    form->addPartButton()->click();
    EXPECT_EQ(dialogLines(), (QStringList { "Spares Inventory", "Import spares inventory first" }));
    pressDialogButton("Ok");
    EXPECT_FALSE(topDialog());
    form->addPartButton()->click();
    ASSERT_TRUE(topDialog());
    // A point near the barrier's corner lies outside the dialog's card, so the click counts as one
    // beside the dialog.
    QTest::mouseClick(dialogBarrier(topDialog()), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(waitFor([] { return topDialog() == nullptr; })) << "a tap beside it closes it too";
    EXPECT_FALSE(form->partPicker()->isVisibleTo(form));

    // "other" offers one unit type and no alarms.
    choose(form->choice(&Ta::manufacturer), "other");
    EXPECT_EQ(itemsOf(form->choice(&Ta::containerType)), QStringList { "Type in description" });
    EXPECT_EQ(form->alarmPicker()->count(), 0);

    // Five alarms hide the button; removing one brings it back.
    choose(form->choice(&Ta::manufacturer), "Daikin");
    for (int i = 0; i < Zevaruvu::alarmLimit; ++i) {
        ASSERT_TRUE(form->addAlarmButton()->isVisibleTo(form)) << i;
        form->addAlarmButton()->click();
        // The same first entry is picked each time, so five rows also show that an alarm already
        // in the list may be added again.
        choose(form->alarmPicker(), form->alarmPicker()->itemText(0));
    }
    EXPECT_FALSE(form->addAlarmButton()->isVisibleTo(form));
    ASSERT_EQ(form->addedAlarms().size(), 5u);
    runQueuedEvents(); // the lists' earlier rows are deleted once the event loop runs
    // Looked up after the queued deletions: findChildren also returns widgets that wait to be
    // deleted, and the count would then exceed five.
    QList<QPushButton*> removes = form->findChildren<QPushButton*>("removeEntry");
    ASSERT_EQ(removes.size(), 5);
    removes[0]->click();
    EXPECT_TRUE(waitFor([&] { return form->addAlarmButton()->isVisibleTo(form); }));
    EXPECT_EQ(form->addedAlarms().size(), 4u);

    // Stock of another make only: the picker opens without choices and says so when tapped.
    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier", "Fan", "3")).result();
    // The open form was loaded while there was no stock, so it is closed and a new one opened to
    // see the line just inserted.
    navigator.pop();
    entry = openEntry();
    form = zevaruvuForm(entry);
    ASSERT_TRUE(form);
    choose(form->choice(&Ta::manufacturer), "Starcool");
    form->addPartButton()->click();
    ASSERT_TRUE(form->partPicker()->isVisibleTo(form));
    form->partPicker()->showPopup();
    EXPECT_EQ(Toast::currentMessage(), "No data found");
}

// "Type" offers the unit types of the chosen make: until there is one it is shown unavailable and its hint
// says what to do first, also when a stored report holds a type but no make.
TEST_F(RepairFormsTest, theTechnicalAssistanceTypeIsUnavailableAndSaysWhyUntilAManufacturerIsChosen)
{
    // A case stores a report only when storedMake holds a value, and picks a make only when
    // chosenMake is not null. The shown text is what "Type" must display, which for the last case
    // is a stored type in a drop-down that cannot be used.
    const struct {
        const char* name;
        std::optional<std::string> storedMake;
        std::optional<std::string> storedType;
        const char* chosenMake;
        bool available;
        QString shown;
    } cases[] = {
        { "a new report", std::nullopt, std::nullopt, nullptr, false, "" },
        { "a make chosen", std::nullopt, std::nullopt, "Carrier", true, "" },
        { "a stored make", "Daikin", "LXE10E", nullptr, true, "LXE10E" },
        { "a stored type without a make", "", "LXE10E", nullptr, false, "LXE10E" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asks whether a make is given, not whether it has any text, so the case with a type but
        // no make stores its row too.
        if (c.storedMake) {
            Ta stored;
            stored.containerNo = "ABCU1234567";
            stored.voyageNo = "245E";
            stored.manufacturer = c.storedMake;
            stored.containerType = c.storedType;
            SqlHelperVoyage::createRepairReport(stored).result();
        }
        Zevaruvu* form = zevaruvuForm(openEntry());
        ASSERT_TRUE(form);
        if (c.chosenMake)
            choose(form->choice(&Ta::manufacturer), c.chosenMake);
        QComboBox* type = form->choice(&Ta::containerType);
        EXPECT_EQ(type->isEnabled(), c.available);
        EXPECT_EQ(type->placeholderText(), c.available ? "Select" : "Select Manufacturer first");
        EXPECT_EQ(type->currentText(), c.shown);
        if (c.chosenMake) {
            EXPECT_EQ(type->count(), static_cast<int>(ZevaruvuRepairReportDropDown::listOfCarrierType().size()));
        }
        navigator.pop();
        // The row is removed after the page is closed, so that the next case opens the same unit
        // without finding this report. Left in place, it would turn a new report into a stored
        // one.
        SqlHelperVoyage::deleteRepairReport().result();
    }
}

// A report is found by its container and voyage together. What it holds is shown even where the
// form would not offer or allow it now: an operator missing from the options and more alarms than
// the limit.
TEST_F(RepairFormsTest, aStoredTechnicalAssistanceReportOfTheVoyageOpensWithItsChoicesAndLists)
{
    Ta otherVoyage;
    otherVoyage.containerNo = "ABCU1234567";
    otherVoyage.voyageNo = "101W";
    // The same container on another voyage, with a temperature of its own: -1.00 in the form would
    // mean that the wrong row was opened.
    otherVoyage.temp = "-1.00";
    SqlHelperVoyage::createRepairReport(otherVoyage).result();
    Ta stored;
    stored.containerNo = "ABCU1234567";
    stored.voyageNo = "245E";
    stored.containerOperator = "Former Line"; // not among the options: shown, not lost
    stored.vesselName = "";
    stored.manufacturer = "Carrier";
    stored.containerType = "69NT40 531 Scroll (Streamline)";
    stored.repairStatus = "Select status";
    stored.temp = "-18.50";
    // Six alarms in one text, split at the commas, one more than the limit of five. The form has
    // to keep all six, because dropping one would lose it at the next save.
    stored.displayAlarms = "AL01 one, AL02 two, AL03 three, AL04 four, AL05 five, AL06 six";
    stored.partNumber = "Fan+, Fuse+";
    SqlHelperVoyage::createRepairReport(stored).result();
    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier", "Fan", "3")).result();

    CreateRepairReportScreen* entry = openEntry();
    Zevaruvu* form = zevaruvuForm(entry);
    ASSERT_TRUE(form);
    EXPECT_EQ(labelOf(form->saveButton()), "Update & export to excel \n(Zevaruvu format)");
    EXPECT_EQ(form->field(&Ta::temp)->text(), "-18.50");
    EXPECT_EQ(form->field(&Ta::pol)->text(), "") << "a stored report is not prefilled";
    EXPECT_EQ(form->choice(&Ta::containerOperator)->currentText(), "Former Line");
    EXPECT_EQ(form->choice(&Ta::vesselName)->currentIndex(), -1) << "an empty stored value is not chosen";
    EXPECT_EQ(form->choice(&Ta::containerType)->currentText(), "69NT40 531 Scroll (Streamline)");
    EXPECT_EQ(form->choice(&Ta::repairStatus)->currentText(), "Select status");
    EXPECT_EQ(form->addedAlarms().size(), 6u);
    EXPECT_FALSE(form->addAlarmButton()->isVisibleTo(form)) << "more than the limit: all shown, no button";
    EXPECT_EQ(form->addedParts(), (std::vector<std::string> { "Fan", "Fuse" }));
    EXPECT_EQ(itemsOf(form->partPicker()), QStringList { "Fan" }) << "the stored make's part choices";

    // The stored parts were booked when they were saved: saving again books nothing.
    ASSERT_TRUE(saveToDialog(form->saveButton()));
    const std::vector<Ta> rows = storedTa();
    // Still two rows, so the save updated the opened one instead of adding a third. The rows come
    // in the order they were stored, which makes the opened report the second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].containerOperator, "Former Line");
    EXPECT_EQ(rows[1].partNumber, "Fan+, Fuse+");
    EXPECT_EQ(stock()[0].targetQty, "3");
    EXPECT_TRUE((*SqlHelperVoyage::getInventoryPartsUseDataTableList().result()).empty());
}

// Report and bookings are saved together or not at all. The failure is caused in the report's
// table, and the stock must then read as if the button had not been pressed.
TEST_F(RepairFormsTest, aFailedTechnicalAssistanceSaveSaysWhyClearsBusyAndBooksNothing)
{
    Zevaruvu* form = formWithAFan("3");
    ASSERT_TRUE(form);
    // Dropping this one table makes the save fail while the stock tables stay readable for the
    // checks. It is awaited so that the save cannot run before the table is gone.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        return database.exec("DROP TABLE repair_report_data");
    }).waitForFinished();

    form->saveButton()->click();
    // The press sets busy at once, so this wait cannot pass before the save has ended. No dialog
    // is awaited because a failed save opens none.
    ASSERT_TRUE(waitFor([&] { return !form->isBusy(); }));
    EXPECT_TRUE(Toast::currentMessage().startsWith("The report could not be saved: "));
    EXPECT_TRUE(Toast::currentMessage().contains("repair_report_data"));
    EXPECT_FALSE(topDialog());
    ASSERT_NE(Navigator::pageOf(form), nullptr);
    EXPECT_FALSE(LoadingOverlay::find(Navigator::pageOf(form))->isBusy());
    EXPECT_EQ(stock()[0].targetQty, "3") << "the booking went with the failed report";
    EXPECT_TRUE((*SqlHelperVoyage::getInventoryPartsUseDataTableList().result()).empty());
    // The label still offers a first save: the form must not take itself for stored, or the next
    // press would update a row that does not exist.
    EXPECT_EQ(labelOf(form->saveButton()), "Save & export to excel \n(Zevaruvu format)");
}

// The stock warning comes a moment before the "Download File" dialog; the dialog must not bury it.
TEST_F(RepairFormsTest, aStockCountGoneBelowZeroIsToldOverTheDownloadDialog)
{
    Zevaruvu* form = formWithAFan("0");
    ASSERT_TRUE(form);
    ASSERT_TRUE(saveToDialog(form->saveButton()));
    QWidget* dialog = topDialog();
    EXPECT_EQ(dialog->objectName(), "downloadFileDialog");
    // Nothing on board and one piece used gives -1. The save is not refused, as the part has been
    // used whatever the count says; the user is told instead.
    EXPECT_EQ(stock()[0].targetQty, "-1");
    EXPECT_EQ(
        Toast::currentMessage(), "More uses recorded than pieces on board, the count is below zero: Fan (Fan-1): -1");
    QWidget* bubble = navigator.window()->findChild<QWidget*>("toast");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    // Qt keeps child widgets in stacking order, the last one on top, so a higher index among the
    // same parent's children means drawn later.
    const QObjectList layers = bubble->parentWidget()->children();
    EXPECT_GT(layers.indexOf(bubble), layers.indexOf(dialogBarrier(dialog))) << "drawn over the dialog's barrier";
    // The bubble's geometry is in its parent's coordinates, so the dialog's rectangle is mapped
    // there before the two are compared.
    const QRect card(dialog->mapTo(bubble->parentWidget(), QPoint(0, 0)), dialog->size());
    EXPECT_FALSE(bubble->geometry().intersects(card));
}

// A save runs until its workbook is offered: meanwhile the app bar's arrow and the format choice lie
// under the overlay and the entry screen stays, so the "Download File" dialog has a screen to open on.
TEST_F(RepairFormsTest, aSaveHoldsTheEntryScreenUntilItsWorkbookIsOffered)
{
    CreateRepairReportScreen* entry = openEntry();
    Zevaruvu* form = zevaruvuForm(entry);
    ASSERT_TRUE(form);
    // Becomes null when the screen is deleted, so the check after the arrow's click does not have
    // to touch a page that may be gone.
    QPointer<CreateRepairReportScreen> page(entry);
    {
        // The save's store work cannot end before the checks are done.
        HeldStoreWorker held;
        form->saveButton()->click();
        ASSERT_TRUE(form->isBusy());

        LoadingOverlay* overlay = LoadingOverlay::find(entry);
        ASSERT_NE(overlay, nullptr);
        auto* arrow = entry->findChild<QToolButton*>();
        auto* formats = entry->findChild<QComboBox*>("formatChoice");
        ASSERT_TRUE(arrow && formats);
        QWidget* window = entry->window();
        // childAt gives the topmost widget at a point. Getting the overlay at the centre of a
        // control means that a real click there would land on the overlay.
        for (QWidget* control : { static_cast<QWidget*>(arrow), static_cast<QWidget*>(formats) })
            EXPECT_EQ(window->childAt(control->mapTo(window, control->rect().center())), overlay)
                << control->objectName().toStdString();
        // click() calls the button directly and so gets past the overlay. The screen has to refuse
        // to leave by itself while the save runs, whichever way the request comes.
        arrow->click();
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(topName(), "CreateRepairReportScreen");
    }

    ASSERT_TRUE(waitFor([] { return dialogName() == "downloadFileDialog"; }));
    EXPECT_FALSE(LoadingOverlay::isBusyWithin(entry));
}

// A workbook that cannot be written says which file, in which folder and why, in a dialog that waits
// to be read; the form is usable again.
TEST_F(RepairFormsTest, aWorkbookThatCannotBeWrittenIsToldInADialogNamingTheFileItsFolderAndWhy)
{
    CreateRepairReportScreen* entry = openEntry();
    Zevaruvu* form = zevaruvuForm(entry);
    ASSERT_TRUE(form);
    // This local path hides the fixture's downloads function for the rest of the test.
    const QString downloads = folder.path() + "/Downloads";
    blockFolder(downloads);

    ASSERT_TRUE(saveToDialog(form->saveButton()));
    EXPECT_EQ(writeFailure(),
        QStringList({ "The workbook could not be written", "File: TA form ABCU1234567_05.03.2024.xlsx",
            "Folder: " + downloads, "Reason: Not a directory" }));
    EXPECT_FALSE(form->isBusy());
    EXPECT_FALSE(LoadingOverlay::find(entry)->isBusy());
    // The report goes into the store before the workbook is written, so a failed file loses the
    // file alone and the user can save again.
    EXPECT_EQ(storedTa().size(), 1u) << "the report itself is stored";
    pressDialogButton("OK");
    EXPECT_TRUE(waitFor([] { return topDialog() == nullptr; }));
    EXPECT_EQ(topName(), "CreateRepairReportScreen");
}

// The entries are checked in turn and the first one missing is named. Nothing is stored and the
// form does not become busy until all of them are there.
TEST_F(RepairFormsTest, aMalfunctionSaveStopsAtTheFirstMissingEntry)
{
    Maersk* form = openMaersk();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->field(&Malfunction::unitNumber)->text(), "ABCU1234567");
    EXPECT_EQ(form->field(&Malfunction::stowage)->text(), "010203");
    EXPECT_EQ(form->field(&Malfunction::vesselName)->text(), "NORTHERN STAR");
    EXPECT_EQ(form->field(&Malfunction::commodity)->text(), "Apples");
    EXPECT_EQ(form->field(&Malfunction::imoNo)->text(), "") << "the voyage has no IMO number";

    struct Case {
        QString left;
        QString message;
    };
    // The first text is the object name of the field or drop-down left out, the second the message
    // it must cause. The messages all differ, so one still shown from the round before cannot pass
    // for the next.
    const Case cases[] = {
        { "IMO NO*", "Please enter imo no" },
        { "Next Port*", "Please enter next port" },
        { "Unit Repair Status*", "Please select unit repair status" },
        { "Unit Operator*", "Please select unit operator" },
        { "Pressure bar Suction* after", "Please enter suction After Repair" },
    };
    for (const Case& c : cases) {
        fillRequired(form, c.left);
        form->saveButton()->click();
        EXPECT_EQ(Toast::currentMessage(), c.message) << c.left.toStdString();
        EXPECT_FALSE(form->isBusy());
    }
    // Read after all the refused saves, so a row stored by any of them would show here.
    EXPECT_TRUE(storedMalfunctions().empty());

    // A blank passes; "Unit OEM*" needs no choice.
    fillRequired(form);
    form->field(&Malfunction::imoNo)->setText(" ");
    ASSERT_TRUE(saveToDialog(form->saveButton()));
    const std::vector<Malfunction> stored = storedMalfunctions();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].imoNo, " ");
    EXPECT_FALSE(stored[0].unitOem);
}

// Covers the malfunction form from a first save with two part lines to an update without any,
// including the operator that appears in two places and the colour that follows the status.
TEST_F(RepairFormsTest, aMalfunctionReportIsStoredWithItsLinesAndSharedOperatorThenUpdated)
{
    Maersk* form = openMaersk();
    ASSERT_TRUE(form);
    fillRequired(form);
    choose(form->choice(&Malfunction::unitRepairStatus), "Need Advice");
    EXPECT_EQ(form->statusColor(), 0xFFEDD58E);
    // The same colour has to reach the drop-down itself. The value is written as alpha, red,
    // green, blue, so the leading FF means opaque.
    EXPECT_EQ(form->choice(&Malfunction::unitRepairStatus)->palette().color(QPalette::Button).rgba(), 0xFFEDD58E);
    choose(form->choice(&Malfunction::unitRepairStatus), "Repaired");
    EXPECT_EQ(form->statusColor(), 0xFF4CAF50);
    // Picked in the second place after fillRequired has chosen another entry in the first, so the
    // first has to change to follow it. Both columns are stored with the one value.
    choose(form->choice(&Malfunction::cUnitOperator), "MSC");
    EXPECT_EQ(form->choice(&Malfunction::unitOperator)->currentText(), "MSC") << "one value in two places";
    type(form->field(&Malfunction::setPoint)->editor(), "-18,5");

    const PartData& catalogue = MaerskDropDown::partDataList().at(0);
    // The same catalogue part is added twice on purpose. If the two lines shared one record, the
    // quantity set on the first would appear on the second as well.
    for (int i = 0; i < 2; ++i) {
        press(form, "addPart");
        ASSERT_TRUE(form->partPicker()->isVisibleTo(form));
        choose(form->partPicker(), QString::fromStdString(catalogue.partName.value_or("")));
    }
    ASSERT_EQ(form->partLines().size(), 2u);
    runQueuedEvents(); // earlier cards are deleted once the event loop runs
    QList<QComboBox*> quantities = form->findChildren<QComboBox*>("quantity");
    ASSERT_EQ(quantities.size(), 2);
    choose(quantities[0], QString::fromStdString(MaerskDropDown::quantityList().at(1)));

    {
        HeldStoreWorker held; // the first save cannot end before the second press
        form->saveButton()->click();
        EXPECT_TRUE(form->isBusy());
        form->saveButton()->click(); // ignored while the first save runs
    }
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_FALSE(form->isBusy());
    std::vector<Malfunction> stored = storedMalfunctions();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].unitOperator, "MSC");
    EXPECT_EQ(stored[0].cUnitOperator, "MSC");
    EXPECT_EQ(stored[0].setPoint, "-18,5") << "stored as typed";
    EXPECT_EQ(stored[0].unitRepairStatus, "Repaired");
    const std::vector<PartData> lines = PartDataListModel::fromText(stored[0].partData.value_or("")).partList;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].quantity, MaerskDropDown::quantityList().at(1));
    EXPECT_FALSE(lines[1].quantity) << "each line is a record of its own";
    EXPECT_EQ(lines[0].partNumber, catalogue.partNumber);
    // The star stands for the part of the name after the date, which the test leaves open; just
    // one file may match.
    const QStringList written = downloads("RefMalfunction_Report_05-03-2024_*.xlsx");
    EXPECT_EQ(written.size(), 1);
    keepForLooking(written.value(0));

    // The inserted row is the one the next save updates; without lines the workbook gets its blank
    // rows but the form and the row keep none.
    pressDialogButton("Cancel");
    EXPECT_EQ(labelOf(form->saveButton()), "Update & export to excel");
    while (!form->partLines().empty()) {
        press(form, "removePart");
        // The removed card is deleted once events run. Without this the next press could find the
        // button of a card already taken out, and the loop might not end.
        runQueuedEvents();
    }
    ASSERT_TRUE(saveToDialog(form->saveButton()));
    stored = storedMalfunctions();
    ASSERT_EQ(stored.size(), 1u);
    // No lines are stored as an empty list, not as a missing value, and the blank rows of the
    // workbook must not come back as lines.
    EXPECT_EQ(stored[0].partData, "[]");
    EXPECT_TRUE(form->partLines().empty());
    pressDialogButton("Open");
    EXPECT_TRUE(waitFor([&] { return topName() != "CreateRepairReportScreen"; }));
    EXPECT_EQ(opener->opened.size(), 1u);
}

// Unlike the other form's reports, a malfunction report is found by its unit alone: none of the
// rows here names a voyage. Both are stored before either is opened, so the form has to pick the
// right one.
TEST_F(RepairFormsTest, aStoredMalfunctionReportOfAnyVoyageOpensAsStored)
{
    struct Case {
        const char* unit;
        const char* partData;
        size_t lines;
    };
    // The second text cannot be read as a list. It must give a form without lines, and the rest of
    // the report must still open.
    const Case cases[] = {
        { "ABCU1234567", R"([{"partName":"Controller","quantity":"2"},{"partName":"Drier"}])", 2 },
        { "MSKU7654321", "not a list", 0 },
    };
    for (const Case& c : cases) {
        Malfunction report;
        report.unitNumber = c.unit;
        report.vesselName = "EARLIER VESSEL";
        report.unitRepairStatus = "Next Port Assistance";
        report.loadPort = "Somewhere Else"; // not among the options
        report.partData = c.partData;
        SqlHelperVoyage::createMaerskReeferRepairReport(report).result();
    }
    for (const Case& c : cases) {
        Maersk* form = openMaersk(c.unit);
        ASSERT_TRUE(form);
        EXPECT_EQ(labelOf(form->saveButton()), "Update & export to excel") << c.unit;
        EXPECT_EQ(form->partLines().size(), c.lines) << c.unit;
        runQueuedEvents();
        // The lines are the form's data and the cards its widgets; both are counted, since a line
        // without a card could not be seen or removed.
        EXPECT_EQ(form->findChildren<QWidget*>("partCard").size(), static_cast<int>(c.lines)) << c.unit;
        EXPECT_EQ(form->field(&Malfunction::vesselName)->text(), "EARLIER VESSEL") << "not the voyage's";
        EXPECT_EQ(form->field(&Malfunction::stowage)->text(), "") << "nothing prefilled";
        EXPECT_EQ(form->statusColor(), 0xFFF44336);
        EXPECT_EQ(form->choice(&Malfunction::loadPort)->currentText(), "Somewhere Else");
        navigator.pop();
    }
}

// Two hazards of a form whose load is still running: saving then could write a form that does not
// yet show its stored report, and a load that ends late could reach a form already replaced.
TEST_F(RepairFormsTest, aFormStillLoadingNeitherSavesNorTouchesTheFormThatReplacedIt)
{
    Ta stored;
    stored.containerNo = "ABCU1234567";
    stored.voyageNo = "245E";
    stored.temp = "4.00";
    SqlHelperVoyage::createRepairReport(stored).result();
    // The store is held up until the test lets it go, so the first form's load is still waiting when
    // another format is chosen, however slowly the machine runs.
    auto held = std::make_shared<std::atomic<bool>>(true);
    SqlHelperVoyage::run([held](SQLite::Database&) {
        // The flag is shared because this work may outlive the test body if a check ends it early.
        // The count of waited milliseconds ends the loop after roughly ten seconds, so a failed
        // test does not hold the store for good.
        for (int waited = 0; held->load() && waited < 10000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 0;
    });
    CreateRepairReportScreen* entry = openEntry();
    QCoreApplication::processEvents(); // the remembered format is read: none
    QPointer<QWidget> first = entry->form();
    auto* waiting = qobject_cast<Zevaruvu*>(first.data());
    ASSERT_TRUE(waiting);
    // Shows that the hold works: with the load already done, the ignored save below would prove
    // nothing.
    ASSERT_FALSE(waiting->isLoaded());
    waiting->saveButton()->click();
    EXPECT_FALSE(waiting->isBusy()) << "a save waits for the opening load";
    // Let go before the malfunction form is awaited, because that form's own load needs the same
    // store.
    held->store(false);
    choose(entry->formatChoice(), "Maersk Reefer Malfunction Report");
    Maersk* form = loadedForm<Maersk>(entry);
    ASSERT_TRUE(form);
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));
    // The first form's held load ends too, and its gone form shows nothing.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(entry->form(), form);
    EXPECT_EQ(Toast::currentMessage(), "");

    choose(entry->formatChoice(), "Zevaruvu Technical Assistance");
    Zevaruvu* again = loadedForm<Zevaruvu>(entry);
    ASSERT_TRUE(again);
    // 4.00 comes from the row stored at the start; the ignored save has not changed it, and
    // choosing the format again reads it once more.
    EXPECT_EQ(again->field(&Ta::temp)->text(), "4.00") << "created anew, with the stored report";
}

} // namespace

namespace {

// Set VANTREL_GRAB_DIR to a folder to get both forms as PNG, light and dark, at the top and scrolled.
class RepairFormGrabs : public RepairFormsTest, public ::testing::WithParamInterface<bool> { };

// Pictures for the eye, with the checks that can be measured in between: the background, the
// height of open lists and the alignment of neighbouring fields.
TEST_P(RepairFormGrabs, bothFormsTopAndScrolled)
{
    const bool dark = GetParam();
    // The override and the theme hold for the whole process, so the last lines of the test put
    // them back for those that run after it.
    SystemColorScheme::setOverride(dark);
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    auto save = [&](const QString& name) {
        runQueuedEvents();
        const QImage image = grabInLook(&navigator, name, dark);
        // The page is drawn in the theme's own background, not left blank (probed in the left margin,
        // where no field's outline can fall).
        EXPECT_EQ(image.pixelColor(30, image.height() - 4).lightness() < 128, dark) << name.toStdString();
    };
    auto scroll = [](QWidget* form, double share) {
        QScrollArea* area = form->findChild<QScrollArea*>();
        ASSERT_TRUE(area);
        QScrollBar* bar = area->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the form is longer than the window";
        // The share is of the scroll range, not of the form's height: with a maximum of 1000, 0.45
        // scrolls to 450 and 1.0 to the very end.
        bar->setValue(static_cast<int>(bar->maximum() * share));
    };

    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier", "Fan", "3")).result();
    CreateRepairReportScreen* entry = openEntry();
    Zevaruvu* ta = zevaruvuForm(entry);
    ASSERT_TRUE(ta);
    choose(ta->choice(&Ta::manufacturer), "Carrier");
    // An open drop-down with its chosen entry highlighted; it is a window of its own.
    QComboBox* make = ta->choice(&Ta::manufacturer);
    make->showPopup();
    ASSERT_TRUE(waitFor([make] { return make->view()->window()->isVisible(); }));
    runQueuedEvents();
    grabInLook(make->view()->window(), "zevaruvu_dropdown_open", dark);
    make->hidePopup();
    // A drop-down opens showing all its entries when it has few, eight of them when it has more, as far
    // as the screen leaves room beside the field.
    for (QComboBox* box : { entry->findChild<QComboBox*>("formatChoice"), ta->alarmPicker() }) {
        ASSERT_TRUE(box);
        box->showPopup();
        ASSERT_TRUE(waitFor([box] { return box->view()->window()->isVisible(); }));
        runQueuedEvents();
        const int rowHeight = box->view()->visualRect(box->model()->index(0, 0)).height();
        ASSERT_GT(rowHeight, 0);
        const QRect screen = box->screen()->availableGeometry();
        const QRect field(box->mapToGlobal(QPoint(0, 0)), box->size());
        // A list may open below or above its field, so the larger of the two spaces counts.
        const int room = std::max(screen.bottom() - field.bottom(), field.top() - screen.top());
        // With 30 entries, rows of 40 pixels and room for 700, the smallest of 30, 8 and 17 gives
        // 8 rows; with room for 250 it would be 6. A list of 3 entries wants just 3.
        const int wanted = std::min({ box->count(), 8, room / rowHeight });
        // Two pixels of slack keep a frame line or a rounded height from failing the check.
        EXPECT_GE(box->view()->viewport()->height() + 2, wanted * rowHeight)
            << box->objectName().toStdString() << ": " << box->count() << " entries";
        grabInLook(box->view()->window(), "dropdown_open_" + box->objectName(), dark);
        box->hidePopup();
    }
    ta->addAlarmButton()->click();
    choose(ta->alarmPicker(), ta->alarmPicker()->itemText(2));
    ta->addPartButton()->click();
    choose(ta->partPicker(), "Fan");
    save("zevaruvu_form_top");
    {
        // A drop-down beside a text field: labels of one size, boxes level and of one height.
        auto labelOf = [](const QWidget* box, const QString& text) -> QLabel* {
            for (QLabel* label : box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (label->text() == text)
                    return label;
            return nullptr;
        };
        const struct {
            QComboBox* choice;
            const char* choiceLabel;
            CommonWidgetTextField* text;
            const char* textLabel;
        } pairs[] = { { ta->choice(&Ta::containerOperator), "Container operator", ta->field(&Ta::containerNo),
                          "Container No." },
            { ta->choice(&Ta::vesselName), "Vessel Name", ta->field(&Ta::incidentDate), "Incident date" } };
        for (const auto& pair : pairs) {
            // A drop-down's label is its sibling and is searched in the parent; a text field holds
            // its label itself.
            const QLabel* choiceLabel = labelOf(pair.choice->parentWidget(), pair.choiceLabel);
            const QLabel* textLabel = labelOf(pair.text, pair.textLabel);
            ASSERT_TRUE(choiceLabel && textLabel) << pair.textLabel;
            const std::string name = pair.textLabel;
            // QFontInfo tells the size the font really got, which can differ from the size asked
            // for.
            EXPECT_EQ(QFontInfo(choiceLabel->font()).pixelSize(), QFontInfo(textLabel->font()).pixelSize()) << name;
            const QWidget* box = pair.text->field();
            // The boxes have different parents, so their own positions cannot be compared; both
            // are mapped into the form first. field() leaves out the label above the box.
            EXPECT_EQ(pair.choice->mapTo(ta, QPoint()).y(), box->mapTo(ta, QPoint()).y()) << name;
            EXPECT_EQ(pair.choice->height(), box->height()) << name;
        }
    }
    scroll(ta, 0.45);
    save("zevaruvu_form_middle");
    scroll(ta, 1.0);
    save("zevaruvu_form_end");

    // This replaces the first form, so its pointers must not be used from here on.
    choose(entry->formatChoice(), "Maersk Reefer Malfunction Report");
    Maersk* malfunction = loadedForm<Maersk>(entry);
    ASSERT_TRUE(malfunction);
    choose(malfunction->choice(&Malfunction::unitRepairStatus), "Need Advice");
    press(malfunction, "addPart");
    choose(malfunction->partPicker(), malfunction->partPicker()->itemText(0));
    save("maersk_form_top");
    scroll(malfunction, 0.5);
    save("maersk_form_middle");
    scroll(malfunction, 1.0);
    save("maersk_form_end");
    SystemColorScheme::setOverride(std::nullopt);
    AppTheme::apply(AppTheme::lightTheme());
}

// "Type" waits for a make and looks so: its hint is dimmed below what any field in use reads (4.5:1), while
// "Manufacturer" beside it reads as usual; once a make is chosen, "Type" reads as usual too.
TEST_P(RepairFormGrabs, theTypeWaitingForAManufacturerLooksDisabled)
{
    const bool dark = GetParam();
    SystemColorScheme::setOverride(dark);
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    Zevaruvu* form = zevaruvuForm(openEntry());
    ASSERT_TRUE(form);
    QComboBox* type = form->choice(&Ta::containerType);
    QComboBox* make = form->choice(&Ta::manufacturer);
    // Contrast is measured in a picture of the window, so the drop-down has to be scrolled into
    // view before the grab.
    form->findChild<QScrollArea*>()->ensureWidgetVisible(type);
    runQueuedEvents();
    // Where a drop-down draws its text: inside its line, clear of the arrow.
    const auto reading = [this](QComboBox* box, const QImage& image) {
        const int lineHeight = box->fontMetrics().height();
        const QRect field(box->mapTo(&navigator, QPoint(0, 0)), box->size());
        // Starts 8 pixels inside the left edge and ends 40 before the right one: a box 300 wide
        // gives a strip of 252. The strip is one line high and centred. The position is taken at
        // each call, because the page scrolls in between.
        const auto body = glyphBodyContrast(
            image, QRect(field.left() + 8, field.center().y() - lineHeight / 2, field.width() - 48, lineHeight));
        // A strip in which no glyphs are found counts as 0, so a box that should show readable
        // text but shows none fails its check.
        return body ? body->ratio : 0.0;
    };
    const QImage waiting = grabInLook(&navigator, "zevaruvu_type_waits_for_a_make", dark);
    EXPECT_FALSE(type->isEnabled());
    EXPECT_LT(reading(type, waiting), 4.5);
    EXPECT_GE(reading(make, waiting), 4.5);
    // A fixed value of the form is read, not waited on: it reads as clearly as a field in use.
    auto* fixed = form->findChild<CommonWidgetTextField*>("Container No.");
    ASSERT_TRUE(fixed);
    fixed->setText("ABCU1234565");
    form->findChild<QScrollArea*>()->ensureWidgetVisible(fixed);
    runQueuedEvents();
    const QRect value(fixed->editor()->mapTo(&navigator, QPoint(0, 0)), fixed->editor()->size());
    // A new grab, because the page was scrolled after the first one. This field has no arrow, so 8
    // pixels are left out at either side.
    const auto fixedBody = glyphBodyContrast(navigator.grab().toImage(),
        QRect(value.left() + 8, value.center().y() - fixed->fontMetrics().height() / 2, value.width() - 16,
            fixed->fontMetrics().height()));
    ASSERT_TRUE(fixedBody);
    EXPECT_GE(fixedBody->ratio, 4.5);
    auto* line = qobject_cast<QLineEdit*>(fixed->editor());
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isReadOnly()) << "the fixed value cannot be edited";
    choose(make, "Carrier");
    runQueuedEvents();
    EXPECT_GE(reading(type, navigator.grab().toImage()), 4.5);
    SystemColorScheme::setOverride(std::nullopt);
    AppTheme::apply(AppTheme::lightTheme());
}

// The stock warning beside the "Download File" dialog, and the dialog of a workbook that cannot be written.
TEST_P(RepairFormGrabs, theStockWarningOverTheDownloadDialogAndAWriteFailure)
{
    const bool dark = GetParam();
    SystemColorScheme::setOverride(dark);
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    // With none on board, the one Fan used takes the count below zero, which is what brings up the
    // warning.
    Zevaruvu* form = formWithAFan("0");
    ASSERT_TRUE(form);
    ASSERT_TRUE(saveToDialog(form->saveButton()));
    ASSERT_TRUE(waitFor([this] {
        const QWidget* shown = navigator.findChild<QWidget*>("toast");
        return shown && shown->isVisible();
    })) << "the stock warning";
    runQueuedEvents();
    QWidget* bubble = navigator.findChild<QWidget*>("toast");
    ASSERT_NE(bubble, nullptr);
    const QImage warning = grabInLook(&navigator, "zevaruvu_stock_warning_over_download", dark);
    // The bubble is drawn undimmed: its middle has the toast's own colour, not the barrier's shade of it.
    const QPoint middle = bubble->geometry().center();
    // Taken three pixels below the bubble's top edge, not at its centre, where a letter of the
    // message could lie. The tolerance allows for small differences in drawing, not for the
    // barrier's shade.
    EXPECT_TRUE(closeTo(warning.pixelColor(middle.x(), bubble->geometry().top() + 3),
        ColorConst::of(ColorRole::toastBackground, dark), 24));
    pressDialogButton("Cancel");

    // Blocked only now, since the first save had to write its workbook to reach the "Download
    // File" dialog.
    blockFolder(folder.path() + "/Downloads");
    ASSERT_TRUE(saveToDialog(form->saveButton()));
    EXPECT_EQ(dialogName(), "writeFailedPopup");
    runQueuedEvents();
    grabInLook(&navigator, "workbook_write_failed", dark);
    pressDialogButton("OK");
    SystemColorScheme::setOverride(std::nullopt);
    AppTheme::apply(AppTheme::lightTheme());
}

// Bool() yields false and true, so each test of this fixture runs twice, light first and then
// dark.
INSTANTIATE_TEST_SUITE_P(LightAndDark, RepairFormGrabs, ::testing::Bool());

} // namespace
