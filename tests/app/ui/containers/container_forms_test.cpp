/*
 * Drives the voyage, report, container and reading forms as a user does: fields are typed into or
 * tapped, the foot button saves and dialogs are answered. Outcomes are read from the toast, the
 * screen on top of the navigator, the preferences and the database. Saving goes on after the
 * click, so tests wait until the form is idle or has left the top before reading the result. A
 * form that saved closes itself and may be deleted by the event loop, so its pointer is not used
 * after that. Date and time pickers give the answers queued in the picker double, where an empty
 * one means the user cancelled.
 */
#include "container_screens_fixture.h"
#include "container_store_rows.h"

#include "platform/settings/json_file_store.h"

#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "support/queued_events.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"
#include "support/top_dialog.h"
#include "ui/containers/add_container_screen.h"
#include "ui/containers/additional_info_screen.h"
#include "ui/containers/create_new_temp_report.h"
#include "ui/containers/create_voyage_screen.h"
#include "ui/containers/update_container_screen.h"
#include "ui/containers/update_temp_data_screen.h"
#include "ui/containers/view_history_screen.h"

#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <optional>

namespace {

class ContainerFormsTest : public ContainerScreensFixture {
protected:
    // Clicks the editor itself, which is how date and time fields open their picker. The answer
    // has to be queued in `picker` beforehand.
    static void tapField(FormScreenBase* form, const QString& label)
    {
        QTest::mouseClick(form->field(label)->editor(), Qt::LeftButton);
    }
    // Replaces what the field held. The text goes in as typing, so the field's own filter applies:
    // "-1.5x" ends up as "-1.5".
    static void fill(FormScreenBase* form, const QString& label, const QString& text)
    {
        type(form->field(label)->editor(), text);
    }
    static void save(FormScreenBase* form) { form->footButton()->click(); }
    // For saves that are refused: the form is asked again during the wait, so it must still exist.
    // Queued events run afterwards, so that what the save left in the queue has happened before
    // the caller looks.
    bool settled(FormScreenBase* form)
    {
        const bool idle = waitFor([form] { return !form->isBusy(); });
        runQueuedEvents();
        return idle;
    }
    // "old" and "1" are there to be recognised: a test can tell from them whether a save kept,
    // changed or dropped the earlier values. The returned copy carries the id from the store, so
    // an edit form can find the row.
    static DataInfo row(const char* number, const char* baroti)
    {
        DataInfo container;
        container.containerNumber = number;
        container.baroti = baroti;
        container.nameOfCargo = "old";
        container.isTemp = "1";
        container.id = storeContainer(container);
        return container;
    }
    // One line for each container, as "NEWU0000001@010282", with absent values as empty text, so
    // that a whole table compares in one check.
    static std::vector<std::string> stored()
    {
        std::vector<std::string> lines;
        for (const auto& c : containers())
            lines.push_back(c.containerNumber.value_or("") + "@" + c.baroti.value_or(""));
        return lines;
    }
    // Not stored: the forms get it as an argument, and having a voyage at all is what changes
    // their behaviour.
    static VoyageModel voyage()
    {
        VoyageModel model;
        model.id = 1;
        model.voyageNo = "V1";
        return model;
    }
};

} // namespace

// Four of the five readings belong to ABCU1 and are stored out of order. They come back newest
// first, the one without a date last, and ZZZU9 does not appear.
TEST_F(ContainerFormsTest, historyShowsTheContainersRowsNewestFirstAndNothingWithoutRows)
{
    for (auto [number, date] : { std::pair { "ABCU1", "2024-02-28" }, { "ABCU1", "2024-03-01" }, { "ABCU1", "" },
             { "ZZZU9", "2025-01-01" }, { "ABCU1", "2023-12-31" } }) {
        TempDataModel reading;
        reading.containerNo = number;
        // An empty text here means that the reading gets no date at all, not an empty one.
        if (*date)
            reading.reportDate = date;
        reading.loadingTemp = "-18.00";
        reading.setTemp = "-99";
        // A value that must not turn up: the column headed "temp" shows the loading temperature,
        // -18.00, and not this one.
        SqlHelperVoyage::createTempReport(reading).waitForFinished();
    }
    auto* history = shown(new ViewHistoryScreen("ABCU1"));
    ASSERT_TRUE(waitFor([history] { return !history->isBusy(); }));
    QAbstractItemModel* model = history->table()->model();
    ASSERT_EQ(model->rowCount(), 4);
    ASSERT_EQ(model->columnCount(), 20);
    QStringList dates;
    for (int r = 0; r < 4; ++r)
        dates << model->index(r, 0).data().toString();
    EXPECT_EQ(dates, (QStringList { "2024-03-01", "2024-02-28", "2023-12-31", "" }));
    EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString(), "temp");
    EXPECT_EQ(model->index(0, 6).data().toString(), "-18.00");
    EXPECT_TRUE(history->table()->isVisibleTo(history));

    auto* empty = shown(new ViewHistoryScreen("NONE"));
    ASSERT_TRUE(waitFor([empty] { return !empty->isBusy(); }));
    // A container without readings gives an absent list rather than an empty one, and the table is
    // hidden.
    EXPECT_FALSE(empty->rows().has_value());
    EXPECT_FALSE(empty->table()->isVisibleTo(empty));
}

// At 360 wide the history's twenty columns scroll sideways; its one row leaves the table nothing to scroll
// down, and shift with the wheel, as the reports screen's hint teaches, moves it sideways both ways, a
// notch as far as in the other tables, not a third of the window past columns never read.
TEST_F(ContainerFormsTest, shiftWithTheWheelScrollsTheHistorySideways)
{
    TempDataModel reading;
    reading.containerNo = "ABCU1";
    reading.reportDate = "2024-03-05";
    reading.remark = "Unit in Defrost Mode";
    SqlHelperVoyage::createTempReport(reading).waitForFinished();
    navigator.resize(360, 720);
    auto* history = shown(new ViewHistoryScreen("ABCU1"));
    ASSERT_TRUE(waitFor([history] { return !history->isBusy(); }));
    QScrollBar* bar = history->table()->horizontalScrollBar();
    // The bar gets its range only once the table is laid out, so its maximum may still be 0 when
    // the form has finished loading.
    ASSERT_TRUE(waitFor([bar] { return bar->maximum() > 0; }));
    // Sends the event straight to the viewport, so it is handled before the call returns and the
    // bar can be read at once. The pixel delta is left empty; the turn is in the angle delta,
    // where 120 is one notch.
    const auto turn = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
        const QPointF inside(history->table()->viewport()->rect().center());
        QWheelEvent wheel(inside, history->table()->viewport()->mapToGlobal(inside), {}, delta, Qt::NoButton, modifiers,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(history->table()->viewport(), &wheel);
    };
    const struct {
        const char* what;
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        int moved; // pixels to the right (negative: to the left)
    } turns[] = {
        { "shift, wheel down", { 0, -120 }, Qt::ShiftModifier, 120 },
        { "shift, wheel up", { 0, 120 }, Qt::ShiftModifier, -120 },
        { "shift, a turn the system made sideways", { -120, 0 }, Qt::ShiftModifier, 120 },
        { "the wheel alone", { 0, -120 }, Qt::NoModifier, 0 },
    };
    // Each turn starts at half the range, so anything above 240 leaves 120 pixels free on both
    // sides; at the end of the range a turn would be cut short.
    ASSERT_GT(bar->maximum(), 240);
    for (const auto& t : turns) {
        SCOPED_TRACE(t.what);
        bar->setValue(bar->maximum() / 2);
        const int before = bar->value();
        turn(t.delta, t.modifiers);
        EXPECT_EQ(bar->value() - before, t.moved);
    }
}

// The save checks the voyage number first. A taken one leaves the preferences alone, and a free
// one is stored and then becomes the current voyage together with the vessel's name.
TEST_F(ContainerFormsTest, aNewVoyageIsRefusedForATakenNumberAndWritesItsPreferencesAfterTheRow)
{
    SqlHelperVoyage::createVoyage("V1", "", "", "", "", "").waitForFinished();
    preferences().setString(PreferenceKeys::vesselName, "Ship");
    preferences().setString(PreferenceKeys::imoNo, "9000001");
    auto* form = shown(new CreateVoyageScreen(true, std::nullopt));
    EXPECT_EQ(form->field("Vessel name")->text(), "Ship");
    EXPECT_EQ(form->field("IMO number")->text(), "9000001");
    EXPECT_EQ(form->footButton()->text(), "Save");

    // The first tap picks a date and the second is cancelled, which must leave the first date in
    // the field.
    picker->dates = { QDate(2024, 3, 2), std::nullopt };
    tapField(form, "Left berth SBE");
    tapField(form, "Left berth SBE");
    EXPECT_EQ(form->field("Left berth SBE")->text(), "2024-03-02");
    ASSERT_EQ(picker->dateRequests.size(), 2u);
    EXPECT_EQ(picker->dateRequests[1].first, QDate(2015, 8, 1));
    EXPECT_EQ(picker->dateRequests[1].last, QDate(2101, 1, 1));
    // The second request opens at 2024-03-05 although the field already holds 2024-03-02: the
    // field's date is not where the picker starts.
    EXPECT_EQ(picker->dateRequests[1].initial, QDate(2024, 3, 5));

    fill(form, "Voyage no", "V1");
    save(form);
    ASSERT_TRUE(settled(form));
    EXPECT_EQ(Toast::currentMessage(), "Voyage number already exist");
    EXPECT_FALSE(preferences().containsKey(PreferenceKeys::voyageNo));
    // The space at the end makes this another number than "V1". It is neither trimmed for the
    // check nor when stored, as the lookups of "V1 " show.
    fill(form, "Voyage no", "V1 ");
    fill(form, "Vessel name", "Other ship");
    save(form);
    ASSERT_TRUE(waitFor([&] { return topName() != "CreateVoyageScreen"; }));
    EXPECT_EQ(Toast::currentMessage(), "Voyage created successfully.");
    EXPECT_EQ(preferences().getString(PreferenceKeys::voyageNo), "V1 ");
    EXPECT_EQ(preferences().getString(PreferenceKeys::vesselName), "Other ship");
    EXPECT_EQ(preferences().getBool(PreferenceKeys::createNewVoyage), true);
    const auto rows = SqlHelperVoyage::getVoyageDataFromVoyageNo("V1 ").result();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].leftBerth, "2024-03-02");
}

// An edit changes the vessel's name in the row, but the preference that fills in new voyages keeps
// "Ship". This is where it differs from a new voyage, which writes both.
TEST_F(ContainerFormsTest, aVoyageEditUpdatesItsRowAndOnlyTheVoyageNumberPreference)
{
    VoyageModel edited;
    // The id from the store goes into the model, since the update has to reach this row and not
    // add another.
    edited.id = SqlHelperVoyage::createVoyage("V1", "A", "B", "2024-01-01", "Ship", "1").result();
    edited.voyageNo = "V1";
    edited.vesselName = "Ship";
    preferences().setString(PreferenceKeys::vesselName, "Ship");
    auto* form = shown(new CreateVoyageScreen(false, edited));
    EXPECT_EQ(form->footButton()->text(), "Update");
    EXPECT_EQ(form->field("Voyage no")->text(), "V1");
    fill(form, "Voyage no", "V2");
    fill(form, "Vessel name", "Renamed");
    save(form);
    ASSERT_TRUE(waitFor([&] { return topName() != "CreateVoyageScreen"; }));
    EXPECT_EQ(Toast::currentMessage(), "Voyage updated successfully.");
    EXPECT_EQ(preferences().getString(PreferenceKeys::voyageNo), "V2");
    EXPECT_EQ(preferences().getString(PreferenceKeys::vesselName), "Ship");
    EXPECT_EQ(SqlHelperVoyage::getVoyageDataFromVoyageNo("V2").result().at(0).vesselName, "Renamed");
}

// The current voyage is named in the settings: while they cannot be saved (the file or its folder
// read-only), the form stores nothing and says why, so the next run finds what the user was told: the
// voyage as it was, its row unchanged and no row that no setting names.
TEST_F(ContainerFormsTest, aVoyageIsNotStoredWhileItsSettingsCannotBeSavedAndARestartFindsWhatWasTold)
{
    const struct {
        const char* what;
        bool isNew;
        bool folderReadOnly; // else the file
        const char* voyageNo;
    } cases[] = {
        { "an edit, the file read-only", false, false, "V2" },
        { "a new voyage, the file read-only", true, false, "V3" },
        { "a new voyage, the folder read-only", true, true, "V4" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder settings;
        const QString path = settings.file("preferences.json");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Written as a file, not through the store, so that the current voyage is on disk
            // before the write is blocked.
            file.write(R"({"VoyageNo":"V1","CreateNewVoyage":true})");
        }
        // Declared after `settings`, so it is destroyed first and the folder can be written again
        // by the time it is to be removed.
        std::optional<ReadOnlyFolder> readOnly;
        if (c.folderReadOnly)
            readOnly.emplace(settings.path());
        else
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
        // Made anew for each case, since each has its own folder and its own kind of block.
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>(path.toStdString()));
        VoyageModel edited;
        // Each pass adds one more row named V1 to the same database, so the check at the end takes
        // the last of them.
        edited.id = SqlHelperVoyage::createVoyage("V1", "A", "B", "2024-01-01", "Ship", "1").result();
        edited.voyageNo = "V1";
        auto* form
            = shown(c.isNew ? new CreateVoyageScreen(true, std::nullopt) : new CreateVoyageScreen(false, edited));
        fill(form, "Voyage no", c.voyageNo);
        fill(form, "Vessel name", "Renamed");
        save(form);
        // Idle and still open is the expected end here, so the form can be read after this.
        ASSERT_TRUE(settled(form));
        EXPECT_TRUE(Toast::currentMessage().startsWith(
            "The voyage was not saved, since the settings cannot be: Cannot write preferences.json in "))
            << Toast::currentMessage().toStdString();
        ASSERT_EQ(topName(), "CreateVoyageScreen") << "the form stays, with what was typed";
        EXPECT_EQ(form->field("Voyage no")->text(), c.voyageNo);
        navigator.goBack();

        // The next run.
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>(path.toStdString()));
        EXPECT_EQ(preferences().getString(PreferenceKeys::voyageNo), "V1");
        EXPECT_TRUE(SqlHelperVoyage::getVoyageDataFromVoyageNo(c.voyageNo).result().empty());
        const auto current = SqlHelperVoyage::getVoyageDataFromVoyageNo("V1").result();
        ASSERT_FALSE(current.empty());
        // The form had "Renamed" typed in, so "Ship" shows that the edit did not reach the row.
        EXPECT_EQ(current.back().vesselName, "Ship");
    }
}

// Both forms name what the settings hold (the current voyage, the open report). While the settings cannot
// be saved, each keeps what was typed, makes nothing current and says why; once they can, the same save
// works, and what the refused attempt said is gone from the screen, not left over the outcome.
TEST_F(ContainerFormsTest, aFormRefusedWhileTheSettingsCannotBeSavedKeepsItsEntriesAndSavesOnceTheyCan)
{
    // `open` is a function since the form must be made after the blocked store is registered.
    // `toldAfter` is the full list of messages after the second save; it is empty for the report
    // form, which closes without saying anything.
    const struct {
        const char* what;
        std::function<FormScreenBase*()> open;
        const char* typedField;
        const char* refusal;
        PreferenceKey current;
        QStringList toldAfter;
    } cases[] = {
        { "the voyage form", [] { return new CreateVoyageScreen(true, std::nullopt); }, "Voyage no",
            "The voyage was not saved, since the settings cannot be: Cannot write preferences.json in ",
            PreferenceKeys::voyageNo, { "Voyage created successfully." } },
        { "the new report form", [] { return new CreateNewTempReport; }, "Ambient Temp.",
            "The report was not saved, since the settings cannot be: Cannot write preferences.json in ",
            PreferenceKeys::newReportData, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last check compares the whole list of messages, so those of the previous pass have
        // to go first.
        for (const QString& message : Toast::shownMessages())
            Toast::withdraw(message);
        TempFolder settings;
        const QString path = settings.file("preferences.json");
        // The folder holds no settings file yet, so the refused save is one that cannot create it.
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>(path.toStdString()));
        auto readOnly = std::make_optional<ReadOnlyFolder>(settings.path());
        FormScreenBase* form = shown(c.open());
        // Copied now, as the form may be gone by the time the name is compared after the second
        // save.
        const QString name = form->objectName();
        // field() gives null for a label the form does not have, which tells the two forms apart.
        // The report form refuses to save with fields missing, so they are filled to get as far as
        // the settings.
        if (form->field("Report Date")) {
            picker->dates = { QDate(2024, 3, 5) };
            picker->times = { QTime(9, 5) };
            tapField(form, "Report Date");
            tapField(form, "Report Time");
            fill(form, "Sea Water Temp.", "12");
        }
        // "21" works in both forms, as a voyage number and as a temperature.
        fill(form, c.typedField, "21");
        save(form);
        ASSERT_TRUE(settled(form));
        EXPECT_TRUE(Toast::currentMessage().startsWith(c.refusal)) << Toast::currentMessage().toStdString();
        ASSERT_EQ(topName(), name) << "the form stays";
        EXPECT_EQ(form->field(c.typedField)->text(), "21");
        EXPECT_FALSE(preferences().containsKey(c.current)) << "nothing shows as current";
        EXPECT_FALSE(preferences().containsKey(PreferenceKeys::createNewTemp));

        readOnly.reset();
        // Saved again without typing anything, so success also shows that the form still held all
        // its entries.
        save(form);
        ASSERT_TRUE(waitFor([&] { return topName() != name; }));
        EXPECT_TRUE(preferences().containsKey(c.current));
        EXPECT_EQ(Toast::shownMessages().join(" | ").toStdString(), c.toldAfter.join(" | ").toStdString());
        // The saved form has closed; this puts a plain screen under the form of the next pass.
        navigator.push(new QLabel("below"));
    }
}

// Saving is refused twice, first for missing fields and then for a temperature that is no number,
// before it writes its five items: date, time, ambient and sea water temperature, and the time of
// creation.
TEST_F(ContainerFormsTest, theNewReportFormWritesFiveItemsWithPickedDateAndTimeWithoutLeadingZeros)
{
    auto* form = shown(new CreateNewTempReport);
    fill(form, "Ambient Temp.", "-1.5x");
    EXPECT_EQ(form->field("Ambient Temp.")->text(), "-1.5");
    save(form);
    EXPECT_EQ(Toast::currentMessage(), "Please enter all field");
    picker->dates = { QDate(2024, 3, 5) };
    // The second time request is cancelled, so the field keeps the first answer. 9:05 is written
    // as "9:5", without filling up the minutes.
    picker->times = { QTime(9, 5), std::nullopt };
    tapField(form, "Report Date");
    tapField(form, "Report Time");
    tapField(form, "Report Time");
    EXPECT_EQ(form->field("Report Time")->text(), "9:5");
    // The picker opens at 14:07, the time that also ends up in the creation stamp, and not at the
    // 9:5 already chosen.
    EXPECT_EQ(picker->timeRequests.back(), QTime(14, 7));
    // A lone minus has to be accepted while typing, since it begins a negative number, so it is
    // caught only at the save.
    fill(form, "Sea Water Temp.", "-");
    save(form);
    EXPECT_EQ(Toast::currentMessage(), "Please enter the temperatures as numbers");
    EXPECT_FALSE(preferences().containsKey(PreferenceKeys::newReportData));
    fill(form, "Sea Water Temp.", "12");
    save(form);
    ASSERT_TRUE(waitFor([&] { return topName() != "CreateNewTempReport"; }));
    EXPECT_EQ(preferences().getBool(PreferenceKeys::createNewTemp), true);
    // Temperatures are brought to two decimals on saving: -1.5 becomes "-1.50" and 12 becomes
    // "12.00".
    EXPECT_EQ(preferences().getStringList(PreferenceKeys::newReportData),
        (std::vector<std::string> { "2024-03-05", "9:5", "-1.50", "12.00", "05-03-2024 14:07:09" }));
}

// With a voyage, a taken number or position is refused outright. Without one, the form asks about
// each conflict in turn, and a cancel at either question leaves both rows alone, even after a
// first yes.
TEST_F(ContainerFormsTest, addingAContainerRefusesTakenPlacesWithAVoyageAndOffersToReplaceThemWithout)
{
    row("OCCU0000001", "010282");
    row("NEWU0000001", "020282");
    struct Case {
        bool withVoyage;
        const char* number;
        const char* baroti;
        std::vector<QString> answers;
        const char* toast;
        std::vector<std::string> after;
    };
    const std::vector<std::string> before { "OCCU0000001@010282", "NEWU0000001@020282" };
    // The order matters: the first four cases expect the store as seeded, and the last one changes
    // it. That one also shows that "newu-000 0001" is brought to "NEWU0000001" before it is
    // compared, and that two yeses replace both rows by one.
    const Case cases[] = {
        { true, "FREU0000001", "010282", {}, "Baroti already exists", before },
        { true, "NEWU0000001", "030282", {}, "Container number already exists. Enter another number", before },
        { false, "NEWU0000001", "010282", { "Yes", "Cancel" }, "", before },
        { false, "NEWU0000001", "010282", { "Cancel" }, "", before },
        { false, "newu-000 0001", "010282", { "Yes", "Yes" }, "Container added", { "NEWU0000001@010282" } },
    };
    for (const auto& c : cases) {
        // Cancelled cases expect an empty message, so the text of the case before has to be
        // cleared.
        Toast::show("");
        // A form that saved closes itself, and the event loop the waits run deletes it.
        QPointer<AddContainerScreen> form
            = shown(new AddContainerScreen(c.withVoyage ? std::optional(voyage()) : std::nullopt));
        fill(form, "Container No. *", c.number);
        fill(form, "Baroti *", c.baroti);
        save(form);
        for (const QString& answer : c.answers) {
            ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; })) << c.number;
            pressDialogButton(answer);
        }
        // A saved form may already be deleted, which turns the QPointer null; a refused one is
        // still there and has to be idle.
        ASSERT_TRUE(waitFor([&] { return (!form || !form->isBusy()) && !topDialog(); })) << c.number;
        EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == c.toast; }))
            << c.number << ": " << Toast::currentMessage().toStdString();
        runQueuedEvents();
        // Looked at again after the queued events: an empty message would satisfy the wait above
        // at once, and this catches one that arrives late.
        EXPECT_EQ(Toast::currentMessage(), c.toast) << c.number;
        EXPECT_EQ(stored(), c.after) << c.number;
        // Refused and cancelled forms stay open, so they are taken away here before the next case.
        if (topName() == "AddContainerScreen")
            navigator.pop();
    }
    // The container from the last case. The cargo "old" of the replaced rows is not carried over,
    // and fields left blank are stored as empty text rather than as absent.
    const DataInfo added = containers().at(0);
    EXPECT_EQ(added.isTemp, "0");
    EXPECT_EQ(added.nameOfCargo, "");
    EXPECT_EQ(added.ventCbm, "");
}

// No error shows while the form is first being filled, not even on a required field that was
// emptied. After a failed save the errors appear, and each goes as soon as its field gets text.
TEST_F(ContainerFormsTest, theAddFormValidatesRequiredFieldsOnlyAfterTheFirstSave)
{
    auto* form = shown(new AddContainerScreen(std::nullopt));
    fill(form, "Baroti *", "01a0240");
    // The letter is dropped as it is typed, which leaves the six digits.
    EXPECT_EQ(form->field("Baroti *")->text(), "010240");
    fill(form, "Baroti *", "");
    EXPECT_EQ(form->field("Container No. *")->errorText(), "");
    save(form);
    EXPECT_EQ(Toast::currentMessage(), "Please fill required fields (Container No. & Baroti)");
    EXPECT_EQ(form->field("Container No. *")->errorText(), "Please enter Container number");
    EXPECT_EQ(form->field("Baroti *")->errorText(), "Please enter Baroti");
    fill(form, "Container No. *", "A");
    EXPECT_EQ(form->field("Container No. *")->errorText(), "");
    // Six digits are not enough: 010240 can be typed, yet the save refuses it and nothing is
    // stored.
    fill(form, "Baroti *", "010240");
    save(form);
    EXPECT_EQ(Toast::currentMessage(), "Please enter valid numeric Baroti (no spaces)");
    EXPECT_TRUE(containers().empty());
}

// Covers the form in both modes. With a voyage, number and position are locked and the other
// fields can be changed; without one, the container can also be moved, even to a taken place.
TEST_F(ContainerFormsTest, updatingAContainerKeepsItsIdFillsAnEmptyNumberAndReturnsToAFreshHome)
{
    const DataInfo edited = row("EDIT0000001", "010182");
    row("OCCU0000001", "010282");
    auto* locked = shown(new UpdateContainerScreen(edited, voyage()));
    EXPECT_FALSE(locked->field("Container no.")->editor()->isEnabled());
    EXPECT_FALSE(locked->field("Baroti")->editor()->isEnabled());
    fill(locked, "Name Of Cargo", "new cargo");
    save(locked);
    // The update leads to a newly made home screen, so `locked` is not used after this.
    ASSERT_TRUE(waitFor([&] { return topName() == "home 0 0"; }));
    EXPECT_EQ(Toast::currentMessage(), "Container data update");
    EXPECT_EQ(containers().at(0).nameOfCargo, "new cargo");

    // The container is read from the store again, so the second form starts from the saved cargo
    // and not from the old copy.
    auto* form = shown(new UpdateContainerScreen(containers().at(0), std::nullopt));
    fill(form, "Baroti", "012345");
    save(form);
    EXPECT_EQ(Toast::currentMessage(), "Please enter valid baroti");
    // This place belongs to OCCU0000001, so the save has to ask before it takes it.
    fill(form, "Baroti", "010282");
    fill(form, "Container no.", "");
    save(form);
    ASSERT_TRUE(waitFor([] { return dialogName() == "barotiDialog"; }));
    EXPECT_EQ(dialogLines(),
        (QStringList { "Update Container Position", "Container No.: OCCU0000001", "Baroti: 010282",
            "Overwrite position with this container?" }));
    pressDialogButton("Yes");
    // A depth of 1 means that the home screen has replaced the whole stack and no old form is left
    // beneath it.
    ASSERT_TRUE(waitFor([&] { return topName() == "home 0 0" && navigator.depth() == 1; }));
    const auto rows = containers();
    ASSERT_EQ(rows.size(), 1u);
    // The occupant's row is the one removed. The edited row keeps its id and its "1", and the
    // number left empty is filled as "XXXX" followed by the position.
    EXPECT_EQ(rows[0].id, edited.id);
    EXPECT_EQ(rows[0].containerNumber, "XXXX010282");
    EXPECT_EQ(rows[0].isTemp, "1");
}

// The same form adds a reading or updates one, depending on whether it finds a row for this
// container, report and voyage. Without an open report it can do neither, and says so once its own
// fields are complete.
TEST_F(ContainerFormsTest, loadingInformationInsertsOnceThenUpdatesAndNeedsAnOpenReport)
{
    DataInfo container;
    container.containerNumber = "ABCU1";
    container.baroti = "010182";
    auto openForm = [&](std::optional<std::string> date, std::optional<std::string> time) {
        // The screen takes the time before the date, the other way round from this helper. Both
        // are optional strings, so the compiler would not notice a swap.
        auto* form = shown(new AdditionalInfoScreen(container, time, date, 1));
        // The form first looks for an earlier row, and its button text and fields can be trusted
        // only once that has ended.
        EXPECT_TRUE(waitFor([form] { return !form->isLoading(); }));
        return form;
    };
    auto* closed = openForm(std::nullopt, std::nullopt);
    picker->dates = { QDate(2024, 3, 1) };
    picker->times = { QTime(8, 5) };
    tapField(closed, "Loading Date");
    tapField(closed, "Loading Time");
    save(closed);
    // The first save lacks the other information; missing fields are reported before the missing
    // report.
    EXPECT_EQ(Toast::currentMessage(), "Please enter all field");
    closed->field("Other Information")->setText("x");
    save(closed);
    EXPECT_EQ(Toast::currentMessage(), "To add loading information, first create new temp report");
    EXPECT_TRUE(readings().empty());
    // The refused form stays open, so it is taken away by hand.
    navigator.pop();

    auto* first = openForm("2024-03-05", "9:5");
    EXPECT_EQ(first->footButton()->text(), "Save");
    picker->dates = { QDate(2024, 3, 1) };
    picker->times = { QTime(8, 5) };
    tapField(first, "Loading Date");
    tapField(first, "Loading Time");
    first->field("Other Information")->setText("first note");
    save(first);
    ASSERT_TRUE(waitFor([&] { return topName() != "AdditionalInfoScreen"; }));
    EXPECT_EQ(Toast::currentMessage(), "Data added successfully");
    auto rows = readings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].loadingTime, "8:5");
    // The position is taken from the container's baroti; the form has no field filled for it here.
    EXPECT_EQ(rows[0].stowagePosition, "010182");
    EXPECT_EQ(rows[0].createdTempReportDate, std::nullopt);

    // Sets a column that this form does not show, straight in the database, so that the update can
    // be seen to leave it alone.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("UPDATE report SET setTemp = '-18.00'");
    }).waitForFinished();
    auto* second = openForm("2024-03-05", "9:5");
    // Same date, time and voyage as before, so the stored row is found: the button changes and the
    // note is filled in.
    EXPECT_EQ(second->footButton()->text(), "Update");
    EXPECT_EQ(second->field("Other Information")->text(), "first note");
    second->field("Other Information")->setText("second note");
    save(second);
    ASSERT_TRUE(waitFor([&] { return topName() != "AdditionalInfoScreen"; }));
    EXPECT_EQ(Toast::currentMessage(), "Data updated successfully");
    rows = readings();
    // Still one row: the second save changed it and did not add another.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].otherInformation, "second note");
    EXPECT_EQ(rows[0].setTemp, "-18.00");

    // Voyage 2 with the same container and report finds nothing, so a note from one voyage does
    // not show up in another.
    auto* otherVoyage = shown(new AdditionalInfoScreen(container, "9:5", "2024-03-05", 2));
    ASSERT_TRUE(waitFor([otherVoyage] { return !otherVoyage->isLoading(); }));
    EXPECT_EQ(otherVoyage->field("Other Information")->text(), "");
}

// The form edits some columns of a stored reading. Those it changes are tidied on the way, those
// it was given and does not change keep their values, and two flags that were absent come out as
// 1.
TEST_F(ContainerFormsTest, editingAReadingWritesTwoDecimalsKeepsTheRestAndSetsAbsentFlagsToOne)
{
    TempDataModel reading;
    reading.containerNo = "ABCU1";
    reading.setTemp = "-18.00";
    reading.loadingDate = "2024-03-01";
    reading.otherInformation = "note";
    // The id is needed for the save to find the row that was just stored.
    reading.idReport = SqlHelperVoyage::createTempReport(reading).result();
    auto* form = shown(new UpdateTempDataScreen(reading));
    // Three kinds of entry: "-18" is stored with two decimals as the loading temperature, "abc" in
    // a number field ends up empty, and the fresh air field keeps free text as typed.
    fill(form, "Temp.", "-18");
    fill(form, "DAT", "abc");
    fill(form, "Fresh Air", "30 cbm");
    save(form);
    ASSERT_TRUE(waitFor([&] { return topName() != "UpdateTempDataScreen"; }));
    EXPECT_EQ(Toast::currentMessage(), "Temp data updated successfully");
    const TempDataModel row = readings().at(0);
    EXPECT_EQ(row.loadingTemp, "-18.00");
    EXPECT_EQ(row.DAT, "");
    EXPECT_EQ(row.freshAir, "30 cbm");
    // Equal to the new loading temperature only by coincidence of the values: it was set before
    // the edit, and the form did not clear it.
    EXPECT_EQ(row.setTemp, "-18.00");
    EXPECT_EQ(row.loadingDate, "2024-03-01");
    EXPECT_EQ(row.otherInformation, "note");
    EXPECT_EQ(row.haveInputAlerts, 1);
    EXPECT_EQ(row.haveDefrostMode, 1);
}
