/*
 * Runs one patrol: the user picks a start time, scans NFC tags, and each matching checkpoint gets
 * a time stamp on its card. The normal path is selectDate(), selectTime(), loadCheckpointData(),
 * checkNFCAvailability() and readNfcTag(), after which the result dialog's "Ok" asks for the next
 * scan. The scan steps run as future continuations and share a set of flags that keep two polls
 * from overlapping and stop the chain once the page is leaving. PatrolRun does the storing;
 * runTime_ and stamps_ are the copies the page draws from.
 */
#include "ship/screens/start_select_patrol.h"

#include "kit/dialogs/date_time_picker.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "logic/stowage/import_file_pick.h"
#include "platform/nfc/nfc_reader_service.h"
#include "platform/services/file_picker.h"
#include "platform/workbooks/import_file_read.h"
#include "platform_base/service_locator.h"
#include "ship/constant/patrol_styles.h"
#include "ship/utils/export_to_excel.h"
#include "ship/utils/patrol_run.h"
#include "ship/utils/tag_exchange.h"
#include "ship/utils/text_list_file.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_dialogs.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace ship {

// Keeps its own copy of the patrol. The scan button, time label and time picker are made just for
// an active patrol, so code that touches them has to test for them first, as redraw() does.
StartSelectPatrol::StartSelectPatrol(PatrolDataList patrol, QWidget* parent)
    : QWidget(parent)
    , patrol_(std::move(patrol))
{
    setObjectName("StartSelectPatrol");
    const bool active = patrol_.isStarted.value_or(false);
    auto* appBar = new CustomAppBar("Start Select Patrol");
    if (active) {
        const TextStyle scanText = AddCheckPoint::checkTextStyle();
        scan_ = new CustomButton("Scan", scanText, 34);
        // A bar action, not a main button: as wide as its longer caption, so the title stays put when
        // the caption changes.
        scan_->setStyleSheet(scan_->styleSheet()
            + QStringLiteral(" QPushButton { border: 1px solid %1; min-width: 0; }")
                  .arg(ColorConst::onBlueColor().name()));
        constexpr int captionInset = 14; // the button's padding and line at each side, and a point to spare
        // The inset counts twice, once for each side: a caption 70 wide gives a button of 70 + 28
        // = 98.
        scan_->setFixedWidth(QFontMetrics(scanText.font).horizontalAdvance("Scanning...") + 2 * captionInset);
        connect(scan_, &QPushButton::clicked, this, [this] {
            // A click during a scan is dropped here; the next round is started by the result
            // dialog instead.
            if (!scanning_)
                checkNFCAvailability();
        });
        appBar->addAction(scan_);
    }
    // The bar's close is passed on as a callback, so the page goes after the reader has been
    // released and not before.
    appBar->setBeforeClose([this](std::function<void()> close) { endScanning(std::move(close)); });
    QVBoxLayout* column = PatrolPage::build(this, appBar);
    column->addWidget(PatrolPage::label(
        QString("Patrol Name:  ") + QString::fromStdString(patrol_.patrolName.value_or("")), PatrolText::label(this)));
    if (active) {
        auto* timeRow = new QHBoxLayout;
        timeRow->addWidget(PatrolPage::label("Selected Time:", PatrolText::label(this)));
        selectedTime_ = PatrolPage::label(QString(), PatrolText::body(this));
        timeRow->addWidget(selectedTime_, 1);
        pickTime_ = new CustomButton("Pick Date & Time", AddCheckPoint::checkTextStyle(), 40);
        connect(pickTime_, &QPushButton::clicked, this, &StartSelectPatrol::selectDate);
        timeRow->addWidget(pickTime_);
        column->addLayout(timeRow);
    }
    list_ = new PatrolCardList(QString());
    column->addWidget(list_, 1);
    auto* exchange = new QHBoxLayout;
    auto* importButton = new CustomButton("Import Ongoing", AddCheckPoint::checkTextStyle(), 45);
    auto* exportButton = new CustomButton("Export Ongoing", AddCheckPoint::checkTextStyle(), 45);
    exchange->addWidget(importButton);
    exchange->addWidget(exportButton);
    column->addLayout(exchange);
    auto* finishRow = new QHBoxLayout;
    auto* reset = new CustomButton("Clear and restart patrol", AddCheckPoint::checkTextStyle(), 45);
    auto* save = new CustomButton("Save and close patrol", AddCheckPoint::checkTextStyle(), 45);
    finishRow->addWidget(reset);
    finishRow->addWidget(save);
    column->addLayout(finishRow);
    connect(importButton, &QPushButton::clicked, this, &StartSelectPatrol::importViewPatrols);
    connect(exportButton, &QPushButton::clicked, this, &StartSelectPatrol::exportTextViewPatrols);
    connect(reset, &QPushButton::clicked, this, &StartSelectPatrol::resetPatrolForPage);
    connect(save, &QPushButton::clicked, this, &StartSelectPatrol::showAlertDialog);

    // Draws the page at once with "..." at the checkpoints; the load below draws it again with the
    // stored stamps.
    redraw();
    // From the event loop, never inside the constructor: a store that answers before its continuation is
    // attached runs it on the spot, and `loaded` would then go out before anyone could listen and the
    // date picker open before the screen is in its window.
    QTimer::singleShot(0, this, [this, active] {
        // The picker opens after the stored rows are in. If reading them fails, this callback
        // isn't run and no picker opens by itself.
        loadCheckpointData([this, active] {
            if (active)
                selectDate();
        });
    });
}

// Ends the bound continuations first, then releases the reader. When endScanning() has already
// begun the release, leaving_ is set and the reader isn't finished a second time.
StartSelectPatrol::~StartSelectPatrol()
{
    // The reader's release below ends the poll at once; nothing of the scan runs on the screen any more.
    life_.end();
    // The stack replaced or the window closed: the reader is given back all the same. Without a
    // registered reader service there is none this screen could hold.
    if (!leaving_ && holdsReader() && ServiceLocator::isRegistered<NfcReaderService>()) {
        leaving_ = true;
        NfcReaderService::instance().finish(std::nullopt);
    }
}

// Releases the reader and then runs the callback, whether the release worked or failed, so a
// reader error can't keep the page open. Nothing here sets leaving_ back, so call it just when the
// page is really going: later scan starts are ignored.
void StartSelectPatrol::endScanning(std::function<void()> then)
{
    // Every way out gives the reader back: a poll left waiting would swallow the next tag and keep
    // every other screen's scan waiting until it timed out.
    leaving_ = true;
    if (!holdsReader()) {
        then();
        return;
    }
    NfcReaderService::instance()
        .finish(std::nullopt)
        .then(life_.context(), life_([then] { then(); }))
        .onFailed(life_.context(), life_([then](const std::exception& e) {
            qDebug() << "reader not released:" << e.what();
            then();
        }));
}

// Rebuilds the whole page state from the members, so callers change a member first and redraw
// after.
void StartSelectPatrol::redraw()
{
    if (scan_)
        scan_->setText(scanning_ ? "Scanning..." : "Scan");
    // The label and the picker button are made together, so one test covers both. The button is
    // offered just while no run time is set.
    if (selectedTime_) {
        selectedTime_->setText(QString::fromStdString(runTime_));
        pickTime_->setVisible(runTime_.empty());
    }
    std::vector<PatrolCard> cards;
    for (const RouteDataList& route : patrol_.routeDataList) {
        PatrolCard card { QString("Route Name:  ") + QString::fromStdString(route.routeName.value_or("")), {}, {} };
        for (const CheckPointDataList& checkPoint : route.checkPointDataList) {
            auto found = stamps_.find(PatrolRun::stampKey(checkPoint));
            // A missing key and an empty stamp look the same, both "...". Reset relies on this,
            // since it empties the stamps but keeps their keys.
            const std::string stamp = found == stamps_.end() ? "" : found->second;
            card.rows.push_back({ QString::fromStdString(checkPoint.location.value_or("")),
                stamp.empty() ? QString("...") : QString::fromStdString(stamp), !stamp.empty() });
        }
        cards.push_back(std::move(card));
    }
    list_->setCards(std::move(cards));
}

// Merges the stored run into the page, then draws, emits loaded() and calls the continuation, in
// that order, so both listeners find the new stamps on screen. A failed read is logged and the
// continuation is skipped.
void StartSelectPatrol::loadCheckpointData(std::function<void()> then)
{
    PatrolRun::loadCheckpointData(patrol_)
        .then(life_.context(), life_([this, then](PatrolRun::Loaded result) {
            // An empty answer leaves the time already held in place, so a time just picked isn't
            // lost.
            if (!result.runTime.empty())
                runTime_ = result.runTime;
            // Stored stamps overwrite those with the same key; other keys stay as they were.
            for (auto& [key, stamp] : result.stamps)
                stamps_[key] = stamp;
            redraw();
            emit loaded();
            if (then)
                then();
        }))
        .onFailed(
            life_.context(), life_([](const std::exception& e) { qDebug() << "run rows not read:" << e.what(); }));
}

// Asks for the date and passes it to selectTime(). Closing the picker without a date ends the
// chain with nothing changed.
void StartSelectPatrol::selectDate()
{
    DateTimePicker& picker = DateTimePicker::instance();
    picker.pickDate(this, DateTimePicker::firstDate, DateTimePicker::lastDate, QDate::currentDate())
        .then(life_.context(), life_([this](std::optional<QDate> date) {
            if (date)
                selectTime(*date);
        }));
}

void StartSelectPatrol::selectTime(const QDate& date)
{
    DateTimePicker::instance()
        .pickTime(this, QTime::currentTime())
        .then(life_.context(), life_([this, date](std::optional<QTime> time) {
            if (!time)
                return;
            // Both parts are padded with zeros and the hour counts to 23, so five past seven in
            // the evening ends in "19:05". This text identifies the run in the PatrolRun calls.
            runTime_ = date.toString("yyyy-MM-dd").toStdString() + " " + time->toString("HH:mm").toStdString();
            // The order matters: rows are written for the chosen time, read back into the page,
            // and then the first scan starts. If writing fails, no scan follows.
            PatrolRun::saveTagIdFromSelectedTimeCheckPoints(patrol_, runTime_)
                .then(life_.context(), life_([this] { loadCheckpointData([this] { checkNFCAvailability(); }); }))
                .onFailed(life_.context(),
                    life_([](const std::exception& e) { qDebug() << "run rows not written:" << e.what(); }));
        }));
}

// The way into a scan for the button, the dialogs and the loads. It asks whether a reader is
// available, then polls at once, puts the start off, or reports that there is none.
void StartSelectPatrol::checkNFCAvailability()
{
    // A poll waiting for a tag already does what a start asks for. Once its tag came, a start (the
    // result dialog's "Ok") may come before the tag's exchange or the reader's pause has ended: it is
    // put off until they have, never dropped, or the scan would stop with "Scanning..." showing.
    if (!patrol_.isStarted.value_or(false) || leaving_ || asking_ || (polling_ && !tagRead_))
        return;
    // Covers the wait for the answer: a second call meanwhile returns early, so one request leads
    // to at most one poll.
    asking_ = true;
    // Asked at once also while the last poll ends: a missing reader is told at once, and only a poll
    // waits for the reader.
    NfcReaderService::instance()
        .availability()
        .onFailed(life_.context(),
            life_([](const std::exception&) { return NfcAvailability::notSupported; },
                [] { return NfcAvailability::notSupported; }))
        .then(life_.context(), life_([this](NfcAvailability availability) {
            // A failed question was turned into notSupported above, so this handler still runs and
            // the flag doesn't stay set.
            asking_ = false;
            // Tested again because the page may have begun to close while the answer was on its
            // way.
            if (leaving_)
                return;
            if (availability != NfcAvailability::available) {
                // No poll follows: "Scan" is offered again.
                startDeferred_ = false;
                scanning_ = false;
                redraw();
                PatrolDialogs::noReader(this);
                return;
            }
            if (polling_ || windingUp_) {
                // A poll that is still running here has already read its tag, or the guard at the
                // top would have returned. windUpEnded() picks the flag up; several requests still
                // lead to one start.
                startDeferred_ = true;
                return;
            }
            readNfcTag();
        }));
}

// Runs one poll from waiting for a tag to the end of the data exchange with it. The failure
// handler stands before the last step, so pollEnded() follows a failed poll as well as a good one.
void StartSelectPatrol::readNfcTag()
{
    // Set before the poll begins, so a start requested from now on finds it running. scanning_ is
    // about the caption and may outlast the poll; polling_ is about the reader itself.
    scanning_ = true;
    polling_ = true;
    tagRead_ = false;
    redraw();
    NfcReaderService& reader = NfcReaderService::instance();
    reader.poll(4 * scanTimeUnit)
        .then(
            life_.context(), life_([this, &reader](NfcTag tag) {
                // The tag is ignored once the page is leaving; the ready future lets the chain run
                // on to pollEnded(), which clears the flags.
                if (leaving_)
                    return QtFuture::makeReadyFuture();
                // From here checkNFCAvailability() no longer ignores a start but defers it until
                // the reader is free.
                tagRead_ = true;
                lastTagId_ = tag.id;
                // Starts as a finished future, so the exchange below also runs for a tag that
                // isn't looked up among the checkpoints.
                QFuture<void> scanned = QtFuture::makeReadyFuture();
                const bool hasCopies = std::any_of(patrol_.routeDataList.begin(), patrol_.routeDataList.end(),
                    [](const RouteDataList& route) { return !route.checkPointDataList.empty(); });
                if (lastTagId_.empty() || !hasCopies) {
                    // No result dialog follows, so nothing else would ever clear the flag.
                    scanning_ = false;
                } else {
                    scanned = PatrolRun::createTagIdMapFromCheckPoints(patrol_, runTime_, lastTagId_)
                                  .then(life_.context(), life_([this, &reader](PatrolRun::Scan scan) {
                                      // An emptied id is how showSuceesDialog() learns that the
                                      // tag belongs to no checkpoint of this patrol.
                                      if (!scan.matched.count(lastTagId_))
                                          lastTagId_.clear();
                                      // One tag may stamp several checkpoints, and they share the
                                      // same stamp.
                                      for (const std::string& key : scan.stampedKeys)
                                          stamps_[key] = scan.stamp;
                                      reader.finish(std::nullopt);
                                      redraw();
                                      // The dialog isn't waited for, so the exchange goes on
                                      // behind it and "Ok" may be pressed before the poll has
                                      // ended.
                                      showSuceesDialog();
                                  }));
                }
                return scanned
                    .then(life_.context(), life_([&reader] { return reader.setProgressMessage("Working on it..."); }))
                    .unwrap()
                    .then(life_.context(), life_([&reader, tag] { return exchangeWithTag(reader, tag); }))
                    .unwrap();
            }))
        .unwrap()
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            qDebug() << "patrol scan ended:" << e.what();
            // endScanning() or the destructor releases the reader in this case, so no second
            // release and no dialog on a closing page.
            if (leaving_) {
                scanning_ = false;
                return;
            }
            // The reader is given back and "Scan" is offered again before the message appears, so
            // the page is ready whatever the user does with the dialog.
            NfcReaderService::instance().finish(std::nullopt);
            scanning_ = false;
            redraw();
            PatrolDialogs::scanFailed(this, e);
        }))
        .then(life_.context(), life_([this] { pollEnded(); }));
}

// Swaps polling_ for windingUp_ within one call, so a start can't slip in between the end of the
// poll and the pause; on a leaving page no pause is begun.
void StartSelectPatrol::pollEnded()
{
    // The reader gets its pause without holding up the window; a start asked for meanwhile waits for it.
    polling_ = false;
    tagRead_ = false;
    if (leaving_)
        return;
    windingUp_ = true;
    QTimer::singleShot(windUpMs, this, [this] {
        // A release that fails still ends the pause: the next poll tells whether the reader answers.
        NfcReaderService::instance()
            .finish(std::string("Finished!"))
            .onFailed(
                life_.context(), life_([](const std::exception& e) { qDebug() << "reader not released:" << e.what(); }))
            .then(life_.context(), life_([this] { windUpEnded(); }));
    });
}

void StartSelectPatrol::windUpEnded()
{
    // Cleared before the restart below, which could otherwise find the pause still on and defer
    // itself with nothing left to wake it.
    windingUp_ = false;
    // exchange() reads and clears the flag in one step, so a deferred start is used once and a new
    // one can be noted during the call.
    if (std::exchange(startDeferred_, false))
        checkNFCAvailability();
}

// Reports the last scan, judging by whether readNfcTag() left an id in lastTagId_.
void StartSelectPatrol::showSuceesDialog()
{
    const bool success = !lastTagId_.empty();
    PatrolDialogs::message(
        this, success ? "Success" : "Failed", success ? "Tag Scanned Successfully" : "Failed to scan tag", { "Ok" })
        .then(life_.context(), life_([this](QVariant pressed) {
            // A valid answer means the button was pressed. That asks for the next scan after a
            // failed match too, so a wrong tag doesn't end the round.
            if (pressed.isValid())
                checkNFCAvailability();
            else
                scanning_ = false; // closed beside its button: no poll follows, so "Scan" is offered again
            redraw();
        }));
}

// Writes the open rows of the current run as a JSON list. Without a run time there is no run to
// look up, so the user is asked for one first.
void StartSelectPatrol::exportTextViewPatrols()
{
    if (runTime_.empty()) {
        ::CommonWidget::commonToast("Please select date&time");
        return;
    }
    PatrolRun::openRows(patrol_, runTime_)
        .then(life_.context(), life_([](std::vector<ViewPatrolModal> rows) {
            // Keeps the rows in the order they were read; a run without open rows gives an empty
            // list, not an error.
            OrderedJson list = OrderedJson::array();
            for (const ViewPatrolModal& row : rows)
                list.push_back(row.toJsonForSave());
            ExportToExcel::commonTextExcelData(list, "OngoingPatrol");
        }))
        .onFailed(
            life_.context(), life_([](const std::exception& e) { qDebug() << "ongoing rows not read:" << e.what(); }));
}

// Checks for a run time before the file picker opens, because the imported rows are merged into
// the run of that time.
void StartSelectPatrol::importViewPatrols()
{
    if (runTime_.empty()) {
        ::CommonWidget::commonToast("Please select date&time");
        return;
    }
    FilePicker::instance()
        .pickFile({})
        .then(life_.context(), life_([this](std::optional<FilePickerResult> pick) {
            // Cancelling the picker ends quietly. Just the first picked file is used, and an empty
            // one is named in a toast instead of being parsed.
            if (!pick || pick->files.empty())
                return;
            if (pickedFileIsEmpty(pick->files.front()))
                ::CommonWidget::commonToast(QString::fromStdString(emptyImportFileText(pick->files.front().name)));
            else
                importTextViewPatrolFromFile(pick->files.front().path);
        }))
        .onFailed(life_.context(), life_([](const std::exception& e) { qDebug() << "file pick failed:" << e.what(); }));
}

// Merges the rows of the file into the current run and gets back those that found no match in it.
void StartSelectPatrol::importTextViewPatrolFromFile(const std::string& path)
{
    TextListFile::readList<ViewPatrolModal>(path, "run rows")
        .then(life_.context(), life_([this](std::vector<ViewPatrolModal> rows) {
            return PatrolRun::mergeOngoing(patrol_, runTime_, rows);
        }))
        .unwrap()
        .then(life_.context(), life_([this](std::vector<ViewPatrolModal> unmatched) {
            // The load isn't waited for, so the dialog for unmatched rows may open while it runs;
            // scanning is asked for again once the stamps are on the page.
            loadCheckpointData([this] { checkNFCAvailability(); });
            if (!unmatched.empty())
                PatrolDialogs::noDataMatch(this, unmatched);
        }))
        .onFailed(life_.context(), life_([](const std::exception& e) {
            qDebug() << "Error importing checkpoints: " << e.what();
            PatrolDialogs::importFailed("run row", e);
        }));
}

// Clears the stored run first and the page after it, so a failed reset leaves the stamps visible
// and tells the user why.
void StartSelectPatrol::resetPatrolForPage()
{
    PatrolRun::resetPatrol(patrol_, runTime_)
        .then(life_.context(), life_([this] {
            // Emptied here and not through loadCheckpointData(), which only adds to what the page
            // holds: it keeps the old time when none is stored and leaves keys it doesn't find.
            for (auto& [key, stamp] : stamps_)
                stamp.clear();
            // Brings the time picker button back on an active patrol and makes import and export
            // ask for a time again.
            runTime_.clear();
            redraw();
        }))
        .onFailed(life_.context(), life_([](const std::exception& e) {
            qDebug() << "run not cleared:" << e.what();
            ::CommonWidget::commonToast(
                QStringLiteral("The patrol run could not be reset: %1").arg(QString::fromUtf8(e.what())));
        }));
}

// Asks first, and does nothing unless the button itself was pressed.
void StartSelectPatrol::showAlertDialog()
{
    PatrolDialogs::message(this, "Save & close \nPrevious Patrol??", QString(), { "OK" })
        .then(life_.context(), life_([this](QVariant pressed) {
            if (!pressed.isValid())
                return;
            // Save, release the reader, close the page, each after the one before. If saving
            // fails, the page stays open and the error is logged.
            PatrolRun::savePatrol(patrol_)
                .then(life_.context(), life_([this] {
                    redraw();
                    endScanning([this] { Navigator::closePage(this, true); });
                }))
                .onFailed(
                    life_.context(), life_([](const std::exception& e) { qDebug() << "run not closed:" << e.what(); }));
        }));
}

} // namespace ship

#include "moc_start_select_patrol.cpp"
