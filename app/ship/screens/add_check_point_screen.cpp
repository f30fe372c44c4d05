/*
 * Edits one checkpoint and fills its tag number from an NFC scan. A scan runs from
 * initPlatformState, which asks whether a reader is available, to readNfcTag, which polls for a
 * tag, shows its id and then exchanges data with it; a failed poll or exchange ends in scanEnded.
 * scanning_ is held from the click until one of these paths finishes. validation builds a fresh
 * row from the location field and tag_ and hands it to HomeController, as an update when the
 * opened checkpoint has a nonzero id and otherwise as an insert.
 */
#include "ship/screens/add_check_point_screen.h"

#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "platform/nfc/nfc_reader_service.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/utils/tag_exchange.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_dialogs.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace ship {

// previousTag_ keeps the tag number the checkpoint was opened with, because a scan overwrites tag_
// and the update needs the old number as well.
AddCheckPointScreen::AddCheckPointScreen(
    CheckPointDataList checkPoint, std::optional<LoginUserDetail> user, QWidget* parent)
    : QWidget(parent)
    , checkPoint_(std::move(checkPoint))
    , user_(std::move(user))
    , tag_(QString::fromStdString(checkPoint_.tagNumber.value_or("")))
    , previousTag_(checkPoint_.tagNumber.value_or(""))
{
    setObjectName("AddCheckPointScreen");
    // A missing id and an id of 0 both mean a checkpoint that is not stored yet.
    const bool existing = checkPoint_.checkPointId.value_or(0) != 0;
    QVBoxLayout* column
        = PatrolPage::build(this, new CustomAppBar(existing ? "Update Check Point" : "Add Check Point"));
    column->addWidget(PatrolPage::label("Location", PatrolText::label(this)));
    location_ = Utils::showEditField("Location", QString::fromStdString(checkPoint_.location.value_or("")));
    column->addWidget(location_);
    column->addWidget(PatrolPage::label("Tag Id", PatrolText::label(this)));
    tagBox_ = PatrolPage::label(tag_, PatrolText::tagBox(this));
    tagBox_->setObjectName("patrolTagBox");
    tagBox_->setAlignment(Qt::AlignCenter);
    tagBox_->setMinimumHeight(56);
    tagBox_->setStyleSheet(tagBox_->styleSheet()
        + QStringLiteral(" border: 1px solid %1; border-radius: 8px; background: %2;")
              .arg(ColorConst::of(ColorRole::patrolDetailText, this).name(),
                  ColorConst::of(ColorRole::patrolCard, this).name()));
    column->addWidget(tagBox_);
    auto* buttons = new QHBoxLayout;
    scan_ = new CustomButton("Scan Tag", ButtonTxtStyle::buttonTextStyle());
    save_ = new CustomButton(existing ? "Update" : "Save", ButtonTxtStyle::buttonTextStyle());
    buttons->addWidget(scan_);
    buttons->addWidget(save_);
    column->addLayout(buttons);
    column->addStretch();

    connect(scan_, &QPushButton::clicked, this, &AddCheckPointScreen::initPlatformState);
    connect(save_, &QPushButton::clicked, this, &AddCheckPointScreen::validation);
    HomeController& home = HomeController::to();
    // The listener follows later changes of loader2; the call after it sets the overlay from the
    // value held now.
    home.loader2.listen(this, [this](const bool& busy) { ::CommonWidget::loadingWidget(this, busy); });
    ::CommonWidget::loadingWidget(this, home.loader2.get());
}

void AddCheckPointScreen::setTag(const QString& tag)
{
    tag_ = tag;
    tagBox_->setText(tag);
}

void AddCheckPointScreen::initPlatformState()
{
    if (scanning_)
        return;
    // Set before the availability query, so a second click while the answer is pending is ignored
    // too.
    scanning_ = true;
    NfcReaderService::instance()
        .availability()
        .onFailed(life_.context(),
            life_(
                [](const std::exception&) {
                    ::CommonWidget::commonToast("NFC : Unavailable");
                    // A failed query is turned into an ordinary answer, so the handler below still
                    // runs, clears scanning_ and shows the no-reader dialog.
                    return NfcAvailability::notSupported;
                },
                [] { return NfcAvailability::notSupported; }))
        .then(life_.context(), life_([this](NfcAvailability availability) {
            availability_ = availability;
            if (availability == NfcAvailability::available) {
                PatrolDialogs::showScanning(this);
                readNfcTag();
                return;
            }
            scanning_ = false;
            PatrolDialogs::noReader(this);
        }));
}

void AddCheckPointScreen::readNfcTag()
{
    NfcReaderService& reader = NfcReaderService::instance();
    QPointer<AddCheckPointScreen> self(this);
    reader.poll(4 * scanTimeUnit)
        .then(life_.context(), life_([this, &reader](NfcTag tag) {
            // Taken before the exchange, so the id stays in the box even when the exchange fails.
            setTag(QString::fromStdString(tag.id));
            PatrolDialogs::closeScanning();
            reader.setProgressMessage("Working on it...");
            // Exchange failures are handled on this inner future, so they do not also reach the
            // outer handler, which is for a failed poll.
            return exchangeWithTag(reader, tag)
                .then(life_.context(), life_([this] { scanning_ = false; }))
                .onFailed(life_.context(), life_([this](const std::exception& e) {
                    qDebug() << "tag exchange failed:" << e.what();
                    scanEnded(e, false);
                }));
        }))
        .unwrap()
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            qDebug() << "tag poll failed:" << e.what();
            scanEnded(e, true);
        }));
}

// Common end of a failed scan. closeScanningDialog is true after a failed poll, when that dialog
// is still open, and false after a failed exchange, since readNfcTag has closed it by then.
void AddCheckPointScreen::scanEnded(const std::exception& error, bool closeScanningDialog)
{
    NfcReaderService::instance().finish(std::nullopt);
    scanning_ = false;
    // Closed first: the no-reader dialog may follow and must not sit below it.
    if (closeScanningDialog)
        PatrolDialogs::closeScanning();
    PatrolDialogs::scanFailed(this, error);
}

void AddCheckPointScreen::validation()
{
    HomeController& home = HomeController::to();
    // Starts empty: of the opened checkpoint just the id and name are carried over, while user,
    // location and tag come from the page's present state.
    CheckPointDataList checkPoint;
    const bool existing = checkPoint_.checkPointId.value_or(0) != 0;
    if (existing) {
        checkPoint.checkPointId = checkPoint_.checkPointId;
        checkPoint.checkPointName = checkPoint_.checkPointName;
    } else {
        // The number follows the count of listed checkpoints: with 4 listed, the new one is named
        // "Checkpoint 5".
        checkPoint.checkPointName = "Checkpoint " + std::to_string(home.checkPoints.size() + 1);
    }
    checkPoint.userName = user_ ? user_->email.value_or("") : "";
    checkPoint.location = location_->text().trimmed().toStdString();
    checkPoint.tagNumber = tag_.toStdString();
    if (location_->text().isEmpty()) {
        ::CommonWidget::commonToast("Please enter location and checkpoint name");
        return;
    }
    if (tag_.isEmpty()) {
        ::CommonWidget::commonToast("Please scan NFC Card");
        return;
    }
    // Started after both input checks, so a refused save does not turn the overlay on.
    home.startLoader2();
    if (existing) {
        // Routes and patrols are passed along with the old tag number because they hold copies of
        // the checkpoint.
        home.updateCheckPointData(
                checkPoint, previousTag_, PatrolController::to().patrols, RouteController::to().routes)
            .then(life_.context(), life_([this](bool written) {
                HomeController::to()
                    .getCheckPointData(1)
                    .then(life_.context(), life_([] { return RouteController::to().getRouteDataFromDatabase(1); }))
                    .unwrap()
                    .then(life_.context(), life_([] { return PatrolController::to().getPatrolDataFromDatabase(1); }))
                    .unwrap();
                // A reload is started whatever the result, but the page stays open with its input
                // when the update reports false.
                if (written)
                    Navigator::closePage(this, true);
            }));
        return;
    }
    // Here just the checkpoint list is reloaded; an update also reloads routes and patrols, whose
    // copies it may have changed.
    home.insertCheckPointData(checkPoint).then(life_.context(), life_([this] {
        HomeController::to().getCheckPointData(1);
        Navigator::closePage(this, true);
    }));
}

} // namespace ship

#include "moc_add_check_point_screen.cpp"
