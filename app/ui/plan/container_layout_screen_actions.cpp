/*
 * Carries out the home screen's actions: start-up, the first-run import, opening a container, the
 * search and the quit. The longer ones are chains of futures, and the continuations that use the
 * screen are bound through life_, so they stop when it goes. The first run imports the plan, the
 * manifest, the spares and the patrol sheet strictly one after another. Both ways of quitting meet
 * in one question dialog: its result is the answer to the close request, and startSaving closes it
 * when the work is done.
 */
#include "ui/plan/container_layout_screen.h"

#include "common/helpers/common_data.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/pick_asset_file.h"
#include "kit/widgets/search_list_popup.h"
#include "logic/alarms_spares/spares_inventory_import.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "models/data_info.h"
#include "platform/services/permission_service.h"
#include "platform/services/window_close_handler.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/home_dialogs.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/plan/home/home_work_data.h"
#include "ui/plan/home/main_drawer.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// "Setting up your workspace...": a spinner over the two lines; neither a tap beside it nor Escape closes it.
ModalDialog* firstRunProgress(QWidget* parent)
{
    auto* dialog = new ModalDialog(parent, false);
    dialog->setObjectName("firstRunProgress");
    dialog->setWindowTitle("Setting up your workspace...");
    CommonWidget::applyContainerSize(dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 96, 24, 24);
    auto* heading = new QLabel("Setting up your workspace...");
    heading->setObjectName("dialogTitle");
    heading->setAlignment(Qt::AlignCenter);
    auto* line = new QLabel("Importing default files");
    line->setObjectName("dialogContent");
    line->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    layout->addWidget(line);
    dialog->resize(360, 220);
    return dialog;
}

} // namespace

// The numbers give the order of the list, not of execution: activity 1 waits in a zero timer, so
// it runs after the rest of this method, once the constructor has returned and the event loop
// turns. By then the caller can have shown the screen, which showExampleFileIfNeeded tests. The
// timers have the screen as context and lapse if it is destroyed first.
void ContainerLayoutScreen::startUp()
{
    ContainerLayoutScreenState& state = *state_;
    // 1. The first-run flags, then the first-run import.
    QTimer::singleShot(0, this, [this] {
        // Must come before the import, which decides by the newUser flag.
        state_->readStartFlags();
        showExampleFileIfNeeded();
    });
    // 2.-5.
    state.fetchUserData();
    state.getFileName();
    state.insertInputAlertData();
    state.getReportData();
    // 6. The plan; the permission request and the invitation follow the start of its read.
    state.getInitData();
    // A failure is logged and turned into false, so start-up goes on whatever becomes of the
    // request.
    CommonData::checkPermission().onFailed([](const std::exception& error) {
        qWarning() << "the storage permission request failed:" << error.what();
        return false;
    });
    // Put off to the event loop, so the pop-up does not open inside the constructor.
    if (state.showDesktopInvitation)
        QTimer::singleShot(0, this, [this] { MainDrawer::getWindowsAppPopUp(this); });
    // 7. The newest home screen answers close requests.
    answerCloseRequests();
}

// The installed handlers can outlive this screen, so they hold a guarded pointer rather than a
// bare one.
void ContainerLayoutScreen::answerCloseRequests()
{
    QPointer<ContainerLayoutScreen> guard(this);
    WindowCloseHandler::install(
        [guard]() -> QFuture<bool> {
            // With the screen gone there is no work to ask about: true lets the window close.
            if (!guard)
                return QtFuture::makeReadyFuture(true);
            return guard->askToQuit();
        },
        [guard]() -> QFuture<bool> {
            if (!guard)
                return QtFuture::makeReadyFuture(true);
            return guard->quitWithoutAsking();
        });
}

// The container screen opens in each case where the cell has a container number; a missing or
// failed reading only leaves that argument empty. The cell itself may be null.
void ContainerLayoutScreen::openContainer(const BayDisplayData* cell)
{
    ContainerLayoutScreenState& state = *state_;
    // Comes before the checks, so the state also hears of a tap on an empty cell.
    state.selectCell(cell);
    if (!cell || !cell->container || !cell->container->containerNumber)
        return;
    const std::vector<VoyageModel>& voyages = state.session().voyages;
    const std::vector<std::string>& header = state.report().reportHeader;
    HomeRouteArguments arguments;
    // A copy of the container, so the pushed screen does not depend on the cell staying alive
    // while it is open.
    arguments.container = std::make_shared<const DataInfo>(*cell->container);
    arguments.reportSaved = state.report().reportSaved;
    if (!voyages.empty())
        arguments.voyage = voyages.front();
    // Holds nothing but the screen pointer, so the continuations below can copy it. When the
    // pushed screen closes, its result is ignored and the highlights, the readings and the voyage
    // number are fetched anew, since they may have changed there.
    auto push = [this](const HomeRouteArguments& with) {
        Navigator::of(this)
            ->push(HomeRoutes::build(HomeTarget::ContainerInfoScreen, with))
            .then(life_.context(), life_([this](const QVariant&) {
                state_->getHighlightContainerData();
                state_->getAllTempData();
                state_->getVoyageNoFromPref();
            }));
    };
    // Without a voyage there is no reading to look up: the screen opens without one.
    if (header.empty() || voyages.empty()) {
        if (!header.empty()) {
            arguments.reportDate = header[0];
            // The header is the date followed by the time. With one entry, the date is taken and
            // the time becomes an empty string, without reading past the end.
            arguments.reportTime = header.size() > 1 ? header[1] : std::string();
        }
        push(arguments);
        return;
    }
    arguments.reportDate = header[0];
    arguments.reportTime = header.size() > 1 ? header[1] : std::string();
    state.store()
        .getTempReportDataContainerVise(
            *cell->container->containerNumber, *arguments.reportDate, *arguments.reportTime, voyages.front().id)
        .then(life_.context(), life_([arguments, push](const std::vector<TempDataModel>& rows) mutable {
            // Several rows may match; the first is the one shown.
            if (!rows.empty())
                arguments.reading = rows.front();
            push(arguments);
        }))
        .onFailed(life_.context(), life_([arguments, push](const std::exception& error) {
            // The failure handler has its own copy of the arguments, without a reading, so the tap
            // still leads to the screen.
            qWarning() << "looking the reading up failed:" << error.what();
            push(arguments);
        }));
}

void ContainerLayoutScreen::openSearch()
{
    auto* popup = new SearchListPopup(state_->plan().containerList, state_->marks().searchHits, this);
    // An invalid result means the popup was closed without an answer; like false, it leaves the
    // filter as it was.
    popup->showModal().then(life_.context(), life_([this](const QVariant& closed) {
        if (!closed.isValid() || !closed.toBool())
            return;
        // Selecting the group of a hit needs the new hits, so it waits for the filter to finish.
        // It applies to the single-bay view alone; an unset value counts as off.
        state_->getFilterContainerData().then(life_.context(), life_([this] {
            if (state_->plan().singleBayView.value_or(false))
                state_->selectSearchHitGroup();
        }));
    }));
}

void ContainerLayoutScreen::clearSearch()
{
    state_->switchLoader(true);
    PreferencesStore& preferences = PreferencesStore::instance();
    // The stored list goes before the filter is asked for again, so the refresh starts with the
    // removal in place.
    preferences.remove(PreferenceKeys::filterContainerList);
    state_->getFilterContainerData();
    state_->switchLoader(false);
    // A removal that could not be saved has been told; no success over it.
    if (preferences.changesSaved())
        CommonWidget::commonToast("Search Data Cleared");
}

// Does nothing unless the newUser flag is set. The returned future ends after the last sample,
// failed ones included. Each step returns a future of its own, so unwrap is needed after each
// then: without it the next import would start as soon as the one before had been started, not
// when it had finished.
QFuture<void> ContainerLayoutScreen::showExampleFileIfNeeded()
{
    ContainerLayoutScreenState& state = *state_;
    if (!state.screenFlags().newUser)
        return QtFuture::makeReadyFuture();
    // Stays null when the screen is neither visible nor under a navigator; the run then goes on
    // without a dialog, and importPatrolSample checks for that.
    QPointer<ModalDialog> progress;
    if (isVisible() || Navigator::of(this)) {
        progress = firstRunProgress(this);
        progress->showModal();
        // Its spinner is the busy overlay, until the run closes it.
        CommonWidget::loadingWidget(progress, true);
    }
    auto finishRun = [this, progress] {
        // The patrol sheet is the last sample; only its success ends the first run.
        return importPatrolSample(progress);
    };
    // A filled stowage table counts as done: the samples never land on top of a plan.
    QFuture<void> stowage
        = state.store()
              .getBaplieContainerTable()
              .then(life_.context(), life_([this](const std::shared_ptr<std::vector<DataInfo>>& rows) -> QFuture<void> {
                  if (!rows->empty()) {
                      qInfo() << "first run: the stowage table holds rows; the sample plan is not imported";
                      return QtFuture::makeReadyFuture();
                  }
                  return PickAssetFile::pickExcelFIle("assets/examples/Example_baplie.edi")
                      .then(life_.context(), life_([this](const FilePickerResult& picked) {
                          return state_->stowageImport().pickEDIFileFromGallery(picked).then(
                              life_.context(), life_([this](BaplieImport::Outcome outcome) {
                                  // Only an imported plan has something to compute, and the next
                                  // sample waits for that computation. Any other outcome ends this
                                  // step without an error.
                                  if (outcome == BaplieImport::Outcome::Imported)
                                      return state_->planComputed();
                                  return QtFuture::makeReadyFuture();
                              }));
                      }))
                      .unwrap();
              }))
              .unwrap()
              .onFailed(life_.context(), life_([](const std::exception& error) {
                  // Returning normally from here turns the failure into a finished step, so the
                  // manifest sample still runs.
                  qWarning() << "first run: the sample plan failed:" << error.what();
              }));
    // Each sample has its own guard: a failing one is logged and the next one runs.
    auto sample = [this](const char* asset, const char* what,
                      std::function<QFuture<ImportOutcome>(const FilePickerResult&)> run) {
        // Drops the import's outcome to give each sample the same void future; an outcome other
        // than success is not treated as a failure. The name in the warning is kept as a bare
        // pointer, so callers must pass string literals.
        return PickAssetFile::pickExcelFIle(asset)
            .then(life_.context(),
                life_([run](const FilePickerResult& picked) { return run(picked).then([](ImportOutcome) {}); }))
            .unwrap()
            .onFailed(life_.context(), life_([what](const std::exception& error) {
                qWarning() << "first run: the" << what << "sample failed:" << error.what();
            }));
    };
    return stowage
        .then(life_.context(), life_([this, sample] {
            return sample("assets/examples/Example_reefer_manifest_default.xlsx", "reefer manifest",
                [this](const FilePickerResult& picked) {
                    return state_->manifestImport().pickExcelFileFromGallery(picked);
                });
        }))
        .unwrap()
        .then(life_.context(), life_([this, sample] {
            return sample("assets/examples/Example_reefer_spares_inventory_for_app_default.xlsx", "spares inventory",
                [this](const FilePickerResult& picked) {
                    return state_->sparesImport().pickInventoryExcelFileFromGallery(picked);
                });
        }))
        .unwrap()
        .then(life_.context(), life_(finishRun))
        .unwrap();
}

// At most one question is open at a time. While it exists, later callers get the stored future and
// so the same answer; when the dialog has been deleted, the pointer is null and the next request
// asks afresh.
QFuture<bool> ContainerLayoutScreen::askToQuit()
{
    if (quitQuestion_)
        return quitAnswer_;
    // "Yes" saves first; the dialog closes with true once the file is written.
    QPointer<ContainerLayoutScreen> self(this);
    ModalDialog* dialog = HomeDialogs::question(this, "Do you really want to quit and save your work?", QString(),
        { "No", "Yes" }, false, [self](ModalDialog*, int button) {
            // Button 1 is "Yes". Its true leaves the dialog open for the save, and startSaving
            // closes it later; "No" needs nothing more from here.
            if (button != 1 || !self)
                return false;
            self->startSaving();
            return true;
        });
    dialog->setObjectName("quitQuestion");
    quitQuestion_ = dialog;
    // Closing with 1 gives true, closing with 0 gives false, and a dialog closed without a value
    // gives false as well, so only a definite yes ends the program.
    quitAnswer_
        = dialog->showModal().then([](const QVariant& answer) { return answer.isValid() && answer.toInt() != 0; });
    return quitAnswer_;
}

QFuture<bool> ContainerLayoutScreen::quitWithoutAsking()
{
    // Set before anything else: a save already under way looks at this flag when it ends.
    endingWithoutAsking_ = true;
    // The question's own path: a save it has under way already is the one the end waits for.
    QFuture<bool> answer = askToQuit();
    // Needs the question that askToQuit has just made or found. If "Yes" was pressed earlier, this
    // call returns at once and the running save gives the answer.
    startSaving();
    return answer;
}

void ContainerLayoutScreen::startSaving()
{
    // Reached from the "Yes" button and from quitWithoutAsking; the flag keeps a second call from
    // writing the file twice at the same time.
    if (!quitQuestion_ || state_->screenFlags().quitSaving)
        return;
    state_->setQuitSaving(true);
    CommonWidget::loadingWidget(quitQuestion_, true, "Saving your work in the Documents folder...");
    // A guarded copy: the dialog may be gone when the export reports or ends, and each use below
    // checks it.
    QPointer<ModalDialog> question = quitQuestion_;
    // The overlay says what the quit waits for: an import to be stored first, then the file.
    const auto tell = [question](const std::string& text) {
        if (question)
            CommonWidget::loadingWidget(question, true, QString::fromStdString(text));
    };
    HomeWorkData::exportSaveDatafile(*state_, tell)
        .then(life_.context(), life_([this, question](const HomeWorkData::Outcome& outcome) {
            // Cleared first on every outcome, so that "Yes" can start a new attempt when the
            // question stays open.
            state_->setQuitSaving(false);
            if (question)
                CommonWidget::loadingWidget(question, false);
            using Kind = HomeWorkData::Outcome::Kind;
            // Tested at the end rather than at the start, so a save begun by "Yes" also closes
            // without a message if the end of the program was asked for meanwhile. A written file
            // takes the normal path below.
            if (endingWithoutAsking_ && outcome.kind != Kind::written) {
                // Nobody is there to answer an error: the program ends without the file, and says why.
                qWarning() << "Vantrel ends without the work-data file:"
                           << (outcome.kind == Kind::failed ? QString::fromStdString(outcome.message)
                                                            : QString("the permission to save it was refused"));
                if (question)
                    question->finish(1);
                return;
            }
            switch (outcome.kind) {
            case Kind::written:
                qInfo() << "work-data file written:" << QString::fromStdString(outcome.path);
                if (question)
                    question->finish(1);
                break;
            // After either refusal the question stays open: the user may press "Yes" again or stay
            // with "No".
            case Kind::denied:
                HomeDialogs::ask(this, "Error", "Allowed permission to save the file", { "ok" }, false);
                PermissionService::instance().request(Permission::mediaLibrary);
                break;
            case Kind::permanentlyDenied:
                HomeDialogs::ask(this, "Error", "Permission permanently denied", { "ok" }, false);
                break;
            case Kind::failed:
                // A folder that cannot be written must never leave a window that cannot be closed.
                HomeDialogs::ask(
                    this, "Error", QString::fromStdString(outcome.message), { "ok", "Close without saving" }, false)
                    .then(life_.context(), life_([question](int choice) {
                        // Choice 1 is "Close without saving" and answers the quit with true
                        // although there is no file; "ok" returns to the question.
                        if (choice == 1 && question)
                            question->finish(1);
                    }));
                break;
            }
        }));
}
