/*
 * The screens for adding and listing checkpoints are driven through their own buttons and signals,
 * with a reader whose tags, time-outs and failures the tests supply. Scans, saves, deletions and
 * imports finish later on the event loop, so a test acts, waits with waitFor for a visible result
 * and then checks toasts, dialogs and the home screen's list. Checkpoints added straight to the
 * store need a reload before the screens are used. A scan has to be polling before a tag or a
 * failure is presented to it.
 */
#include "kit/dialogs/toast.h"
#include "patrol_screens_fixture.h"
#include "platform/workbooks/import_file_read.h"

#include "ship/screens/add_check_point_screen.h"
#include "ship/screens/check_point_list_screen.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/widgets/patrol_card_list.h"
#include "support/held_store_lock.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <nlohmann/json.hpp>

using namespace ship;

namespace {

class CheckPointScreensTest : public PatrolScreensFixture {
protected:
    // Opens the editor by its route name, with the checkpoint and the user packed into one
    // argument. The user's email is what a saved checkpoint later carries as its userName.
    AddCheckPointScreen* openEditor(const CheckPointDataList& checkPoint)
    {
        LoginUserDetail user;
        user.email = "mate@ship.test";
        return open<AddCheckPointScreen>(
            "/AddCheckPointScreen", QVariant::fromValue(CheckPointArgument { checkPoint, user }));
    }
    // A checkpoint not yet stored: its id is 0, and it has neither a location nor a tag, so the
    // editor refuses to save it until both are given.
    static CheckPointDataList fresh() { return CheckPointDataList { 0, std::nullopt, std::nullopt, "", "" }; }
};

TEST_F(CheckPointScreensTest, EachTagKindGetsItsOwnExchangeAndTheTagIdBecomesTheTag)
{
    struct Case {
        const char* standard;
        NfcTagType type;
        std::vector<std::string> calls;
    } cases[] = {
        { "ISO 14443-4 (Type B)", NfcTagType::iso7816,
            { "transceive:00B0950000", "transceive:00A4040009A00000000386980701" } },
        { "ISO 18092", NfcTagType::iso18092, { "transceive:060080080100" } },
        { "ISO 14443-3 (Type A)", NfcTagType::mifareUltralight, { "readNdefRecords" } },
        { "ISO 14443-3 (Type A)", NfcTagType::mifareClassic, { "readNdefRecords" } },
        { "ISO 15693", NfcTagType::iso15693, { "readNdefRecords" } },
        { "", NfcTagType::webUsb, { "transceive:00A4040006D27600012401" } },
        { "ISO 14443-4 (Type A)", NfcTagType::iso7816, {} },
    };
    for (const Case& test : cases) {
        AddCheckPointScreen* editor = openEditor(fresh());
        // One reader serves all the cases, so its records are cleared before each scan; otherwise
        // the calls of the previous tag would be compared as well.
        reader->calls.clear();
        reader->commands.clear();
        reader->ndefFails = true; // a failed NDEF read is ignored
        editor->scanButton()->click();
        // Polling starts some time after the click, and the tag must not be presented before it.
        ASSERT_TRUE(waitFor([&] { return reader->isPolling(); })) << test.standard;
        EXPECT_EQ(dialogText("patrolDialogTitle"), "Scanning...");
        EXPECT_EQ(reader->lastPollTimeout, std::chrono::milliseconds(60000));
        reader->presentTag({ "04A1B2C3", test.standard, test.type });
        ASSERT_TRUE(waitFor([&] { return !editor->isScanning(); }));
        std::vector<std::string> exchanged;
        // The reader records the names of calls and the bytes of commands in two lists. This index
        // moves on with each "transceive", which pairs the two again; other calls, such as
        // "finish", are left out of the comparison.
        size_t command = 0;
        for (const std::string& call : reader->calls) {
            if (call == "transceive")
                exchanged.push_back("transceive:" + reader->commands[command++]);
            else if (call == "readNdefRecords")
                exchanged.push_back(call);
        }
        EXPECT_EQ(exchanged, test.calls) << test.standard;
        // The tag id is taken over whatever the exchange did, even where the NDEF read failed or
        // no command was sent.
        EXPECT_EQ(editor->currentTag(), "04A1B2C3");
        EXPECT_EQ(reader->progressMessages, std::vector<std::string> { "Working on it..." });
        EXPECT_EQ(topDialog(), nullptr);
        reader->progressMessages.clear();
        // The editor is closed before the next case opens its own.
        navigator.pop();
    }
}

TEST_F(CheckPointScreensTest, ATimeOutOrAFailedCommandKeepsTheTagAndAScanNeverPollsTwice)
{
    CheckPointDataList listed = checkPoint("OLD-TAG", "Bridge");
    // The stored id makes this an existing checkpoint, which already has a tag that a failed scan
    // could lose.
    listed.checkPointId = addCheckPoint("OLD-TAG", "Bridge");
    AddCheckPointScreen* editor = openEditor(listed);
    editor->scanButton()->click();
    ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
    editor->scanButton()->click();
    // A second poll would start from a queued event, so the queue is run before the polls are
    // counted.
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(reader->pollsStarted, 1);
    reader->timeOut();
    ASSERT_TRUE(waitFor([&] { return !editor->isScanning(); }));
    EXPECT_EQ(Toast::currentMessage(), "NFC Reader scanning timeout please scan again");
    EXPECT_EQ(editor->currentTag(), "OLD-TAG");
    EXPECT_EQ(topDialog(), nullptr);
    // The reader must be released after a time-out too, not just after a tag was read.
    EXPECT_NE(std::find(reader->calls.begin(), reader->calls.end(), "finish"), reader->calls.end());

    // A refused command is no time-out.
    reader->failingCommands = { "00B0950000" };
    editor->scanButton()->click();
    ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
    reader->presentTag({ "NEW-TAG", "ISO 14443-4 (Type B)", NfcTagType::iso7816 });
    ASSERT_TRUE(waitFor([&] { return !editor->isScanning(); }));
    EXPECT_EQ(Toast::currentMessage(), "NFC scan failed, please scan again");
    // The id arrives with the tag, before the command is refused, so the editor shows the new tag
    // even though the toast asks for another scan.
    EXPECT_EQ(editor->currentTag(), "NEW-TAG");

    // When the reader is not available the user is told in a dialog, so the wait is for that and
    // not for polling.
    reader->nextAvailability = NfcAvailability::notSupported;
    editor->scanButton()->click();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(dialogText("patrolDialogMessage"), "NFC Reader is not available or not enabled");
}

TEST_F(CheckPointScreensTest, AFailedScanSaysWhatHappenedAndLeavesTheEditorUsable)
{
    AddCheckPointScreen* editor = openEditor(checkPoint("OLD-TAG", "Bridge"));
    for (const ScanFailure& failure : scanFailures()) {
        SCOPED_TRACE(failure.what);
        // The toast is emptied first, so the message of the previous failure cannot pass for this
        // one.
        Toast::show("");
        editor->scanButton()->click();
        ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
        reader->failPoll(failure.error);
        ASSERT_TRUE(waitFor([&] { return !editor->isScanning(); }));
        EXPECT_EQ(Toast::currentMessage(), failure.toast);
        EXPECT_EQ(dialogText("patrolDialogMessage"), failure.dialogMessage) << "the Scanning... dialog is gone";
        EXPECT_EQ(editor->currentTag(), "OLD-TAG");
        // Some failures may leave a dialog of their own; it is closed so that the next scan starts
        // without one.
        if (QWidget* dialog = topDialog())
            finishDialog(dialog);
        EXPECT_EQ(topDialog(), nullptr);
    }
}

TEST_F(CheckPointScreensTest, SavingChecksLocationAndTagAndNamesANewCheckpointByTheCount)
{
    for (int i = 1; i <= 7; ++i)
        addCheckPoint("T" + std::to_string(i), "Deck " + std::to_string(i));
    // The seven checkpoints went straight into the store, and the new name is made from the count
    // on the home screen: 7 + 1 gives "Checkpoint 8".
    reload();
    AddCheckPointScreen* editor = openEditor(fresh());
    editor->saveButton()->click();
    // The location is checked before the tag: both are missing here, and the toast names the
    // location.
    EXPECT_EQ(Toast::currentMessage(), "Please enter location and checkpoint name");
    // The blanks at both ends must be gone from the saved location.
    editor->locationField()->setText("  Galley  ");
    editor->saveButton()->click();
    EXPECT_EQ(Toast::currentMessage(), "Please scan NFC Card");

    editor->scanButton()->click();
    ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
    // A tag of unknown type with no standard still has an id, and that is enough to save.
    reader->presentTag({ "T8", "", NfcTagType::unknown });
    ASSERT_TRUE(waitFor([&] { return !editor->isScanning(); }));
    editor->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return home->checkPoints.size() == 8; }));
    EXPECT_EQ(home->checkPoints.back().checkPointName, "Checkpoint 8");
    EXPECT_EQ(home->checkPoints.back().location, "Galley");
    EXPECT_EQ(home->checkPoints.back().userName, "mate@ship.test");
    // A depth of 1 shows that the editor has closed itself after saving.
    EXPECT_EQ(navigator.depth(), 1);
}

TEST_F(CheckPointScreensTest, ACheckpointUsedInARouteIsNotDeletedAndImportsListTheirConflicts)
{
    addCheckPoint("A1", "Bridge");
    addCheckPoint("B2", "Galley");
    // The route uses A1, and not B2, which makes the first card undeletable and the second
    // deletable.
    await(store().saveRoutes(route("R1", { "A1", "C3" })));
    reload();
    auto* list = open<CheckPointListScreen>("/UpdateCheckPoint");
    // The signal is emitted directly, as if the remove button on card 0, the checkpoint A1, had
    // been pressed.
    emit list->list()->actionTriggered(0, PatrolCard::remove);
    EXPECT_EQ(Toast::currentMessage(), "This tag is already used in routes");
    emit list->list()->actionTriggered(1, PatrolCard::remove);
    ASSERT_TRUE(waitFor([&] { return home->checkPoints.size() == 1; }));
    EXPECT_FALSE(home->loader2.get());

    // One listed tag, one new tag twice: the listed one and the repeat are conflicts.
    const QString path = folder.file("checkpoints.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    OrderedJson list_json = OrderedJson::array({ checkPoint("A1", "Bridge copy").toJson(),
        checkPoint("D4", "Hold").toJson(), checkPoint("D4", "Hold again").toJson() });
    file.write(QByteArray::fromStdString(list_json.dump()));
    file.close();
    await(list->importTextCheckPointsFromFile(path.toStdString()));
    // One checkpoint was left after the deletion and the first D4 is added, which makes 2; A1 and
    // the second D4 are the two conflicts.
    ASSERT_TRUE(waitFor([&] { return home->checkPoints.size() == 2; }));
    EXPECT_EQ(list->conflicts().size(), 2u);
    EXPECT_EQ(dialogText("patrolDialogMessage"), "2 tags are already added");
    grab(topDialog(), "checkpoint_conflicts");
    finishDialog(topDialog());

    // Truncate is needed because the new content is two bytes long and would otherwise be followed
    // by the rest of the earlier JSON.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[]");
    file.close();
    await(list->importTextCheckPointsFromFile(path.toStdString()));
    // An empty list changes no count, so the end of the import is seen by the loader going away.
    ASSERT_TRUE(waitFor([&] { return !home->loader2.get(); }));
    EXPECT_EQ(topDialog(), nullptr);
    grab(list, "checkpoint_list");

    // A file over the import size limit is refused before it is read, and the user is told why.
    Toast::show("");
    // resize makes the file one byte larger than the limit without writing that much data.
    ASSERT_TRUE(file.resize(qint64(maximumImportFileSize) + 1));
    await(list->importTextCheckPointsFromFile(path.toStdString()));
    ASSERT_TRUE(waitFor([&] { return !home->loader2.get(); }));
    EXPECT_EQ(
        Toast::currentMessage().toStdString(), std::string("Please select valid file\n") + ImportFileTooLarge::text);
    EXPECT_EQ(home->checkPoints.size(), 2u);
}

TEST_F(CheckPointScreensTest, ADeletionThatMeetsAnotherProgramsLockIsToldAndTheCheckpointStays)
{
    addCheckPoint("A1", "Bridge");
    reload();
    auto* list = open<CheckPointListScreen>("/UpdateCheckPoint");
    // The lock is taken after the checkpoint has been stored and the list opened, since that
    // preparation needs the store itself.
    HeldStoreLock otherProgram(DatabaseHelper::databasePath(), 60000);
    emit list->list()->actionTriggered(0, PatrolCard::remove);
    // A failed deletion leaves the count as it was, so the loader going away is the sign that the
    // attempt has ended.
    ASSERT_TRUE(waitFor([&] { return !home->loader2.get(); }, 10000));
    EXPECT_EQ(Toast::currentMessage(), "The checkpoint could not be deleted: database is locked");
    EXPECT_EQ(home->checkPoints.size(), 1u);
}

} // namespace
