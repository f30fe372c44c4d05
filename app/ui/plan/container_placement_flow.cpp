/*
 * Saves one container in up to three steps: look for a row at the position, look for another row
 * with the same number, then delete the agreed rows and write the record. The rows that the user
 * agrees to remove are passed along as `occupant` and `holder`, and nothing is changed in the
 * store before the last step. The busy state is on during store calls and off while a dialog
 * waits. Paths that stop early, by refusal, cancel or failure, report false through `done`.
 */
#include "ui/plan/container_placement_flow.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/widgets/common_widget.h"
#include "logic/plan/container_placement.h"
#include "platform/core/lifetime.h"
#include "platform/core/trimmed_text.h"
#include "ui/containers/container_form_parts.h"

namespace {

// Names the row in the way by its number and position, so the user sees what a "Yes" would remove.
QStringList holderLines(const DataInfo& row, const char* question)
{
    return { QString::fromStdString(ContainerPlacement::dialogLine("Container No.: ", row.containerNumber)),
        QString::fromStdString(ContainerPlacement::dialogLine("Baroti: ", row.baroti)), question };
}

// The common end of the three store calls when they fail: the busy state goes off first, so that
// the screen is usable again when the message appears.
void fail(
    const ContainerPlacementFlow::BusyChange& setBusy, const ContainerPlacementFlow::Done& done, const QString& message)
{
    setBusy(false);
    CommonWidget::commonToast(message);
    done(false);
}

} // namespace

void ContainerPlacementFlow::run(QWidget* screen, const Lifetime& life, Request request, BusyChange setBusy, Done done)
{
    // The callbacks of all steps share this one request instead of each carrying a copy of the
    // record.
    auto shared = std::make_shared<Request>(std::move(request));
    setBusy(true);
    if (!shared->checkPosition) {
        // No occupant is passed when the position is not checked, so this save can remove only a
        // holder of the number.
        checkNumber(screen, life, shared, std::nullopt, setBusy, done);
        return;
    }
    SqlHelperVoyage::getBaplieContainerBarotiWise(trimmedText(shared->record.baroti.value_or("")))
        .then(life.context(), life([screen, &life, shared, setBusy, done](std::optional<DataInfo> occupant) {
            // `life` is captured by reference; that holds because the callback is itself wrapped
            // in `life` and runs only while it lasts.
            if (!occupant) {
                checkNumber(screen, life, shared, std::nullopt, setBusy, done);
                return;
            }
            // The user has to be able to answer the dialog, so busy ends here; checkNumber sets it
            // again after a "Yes".
            setBusy(false);
            if (shared->hasVoyage) {
                CommonWidget::commonToast(ContainerPlacement::barotiExistsMessage);
                done(false);
                return;
            }
            ContainerFormParts::messageDialog(screen, "barotiDialog", "Update Container Position",
                holderLines(*occupant, "Overwrite position with this container?"),
                { { "Cancel", false }, { "Yes", true } })
                .then(life.context(), life([screen, &life, shared, occupant, setBusy, done](QVariant yes) {
                    if (!yes.toBool()) {
                        done(false);
                        return;
                    }
                    checkNumber(screen, life, shared, occupant, setBusy, done);
                }));
        }))
        .onFailed(life.context(), life([setBusy, done](const std::exception& error) {
            fail(setBusy, done, QString::fromUtf8(error.what()));
        }));
}

void ContainerPlacementFlow::checkNumber(QWidget* screen, const Lifetime& life, std::shared_ptr<Request> request,
    std::optional<DataInfo> occupant, BusyChange setBusy, Done done)
{
    setBusy(true);
    SqlHelperVoyage::getBaplieDataContainerWise(request->record.containerNumber)
        .then(life.context(), life([screen, &life, request, occupant, setBusy, done](std::optional<DataInfo> found) {
            // The edited row's id goes along because that row may carry the number already without
            // being a conflict with itself.
            const auto holder = ContainerPlacement::otherRow(found, request->editedId);
            if (!holder) {
                commit(life, request, occupant, std::nullopt, setBusy, done);
                return;
            }
            setBusy(false);
            if (request->hasVoyage) {
                CommonWidget::commonToast(ContainerPlacement::numberExistsMessage);
                done(false);
                return;
            }
            ContainerFormParts::messageDialog(screen, "containerDialog", "Update Container",
                holderLines(*holder, "You want to move this container to another position?"),
                { { "Cancel", false }, { "Yes", true } })
                .then(life.context(), life([&life, request, occupant, holder, setBusy, done](QVariant yes) {
                    if (!yes.toBool()) {
                        // Cancelling here also gives up an overwrite agreed to in the position
                        // dialog, as no row has been deleted yet.
                        done(false);
                        return;
                    }
                    commit(life, request, occupant, holder, setBusy, done);
                }));
        }))
        .onFailed(life.context(), life([setBusy, done](const std::exception& error) {
            fail(setBusy, done, QString::fromUtf8(error.what()));
        }));
}

void ContainerPlacementFlow::commit(const Lifetime& life, std::shared_ptr<Request> request,
    std::optional<DataInfo> occupant, std::optional<DataInfo> holder, BusyChange setBusy, Done done)
{
    setBusy(true);
    // If A stands at the position and B elsewhere has the number, and both dialogs were confirmed,
    // both rows go in here; a row that was not found is passed as nullopt.
    SqlHelperVoyage::replaceBaplieContainers(ContainerPlacement::rowsToDelete(occupant, holder), request->record)
        .then(life.context(), life([setBusy, done](int64_t) {
            setBusy(false);
            done(true);
        }))
        .onFailed(life.context(), life([setBusy, done](const std::exception& error) {
            fail(setBusy, done, QString::fromUtf8(error.what()));
        }));
}
