/*
 * Lays out the home screen's title, plan summary and loading text, and fills the last two from
 * ContainerLayoutScreenState. The state announces a change by signal, and redraw() then rewrites
 * both texts in full. A second signal opens the invalid-data dialog, which works on the same state
 * object.
 */
#include "ui/container_layout_screen.h"

#include "ui/container_layout_screen_invalid_data_dialog.h"
#include "ui/container_layout_screen_state.h"

#include <QLabel>
#include <QVBoxLayout>

ContainerLayoutScreen::ContainerLayoutScreen(
    bool skipStartChecks, bool showDesktopInvitation, std::shared_ptr<ContainerLayoutDataSource> store, QWidget* parent)
    : QWidget(parent)
    , state_(new ContainerLayoutScreenState(skipStartChecks, showDesktopInvitation, std::move(store), this))
    , summary_(new QLabel)
    , loader_(new QLabel)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Vantrel");
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    summary_->setWordWrap(true);
    summary_->setObjectName("planSummary");
    layout->addWidget(summary_);
    loader_->setAlignment(Qt::AlignCenter);
    loader_->setObjectName("loadingText");
    layout->addWidget(loader_, 1);
    layout->addStretch();

    connect(state_, &ContainerLayoutScreenState::changed, this, &ContainerLayoutScreen::redraw);
    connect(
        state_, &ContainerLayoutScreenState::invalidDataRequested, this, &ContainerLayoutScreen::openInvalidDataDialog);
    // The signals are connected only after the state is built, so this call is what shows its
    // starting values.
    redraw();
}

bool ContainerLayoutScreen::skipStartChecks() const
{
    return state_->skipStartChecks;
}

bool ContainerLayoutScreen::showDesktopInvitation() const
{
    return state_->showDesktopInvitation;
}

void ContainerLayoutScreen::redraw()
{
    const ContainerLayoutScreenState& state = *state_;
    // Tests whether a plan exists, not whether it has bays: an empty one shows "Bay groups: 0".
    // Missing placedCells also count as 0.
    if (state.bayGroups) {
        // Each arg() fills the lowest-numbered marker left, so the calls must keep the order of %1
        // to %7. The weight gets one decimal: 1234.56 shows as 1234.6.
        summary_->setText(QString("Bay groups: %1, placed containers: %2\n(%3) R = Temp data provided\n"
                                  "(%4) I = IMDG cargo\n20': %5   40': %6   Weight: %7 t")
                              .arg(state.bayGroups->size())
                              .arg(state.placedCells ? state.placedCells->size() : 0)
                              .arg(state.reeferCount)
                              .arg(state.imdgCount)
                              .arg(state.total20Count)
                              .arg(state.total40Count)
                              .arg(state.totalWeight, 0, 'f', 1));
    } else {
        summary_->setText("No bay plan imported");
    }
    loader_->setVisible(state.loaderVisible);
    loader_->setText(state.longLoad ? "Please wait...\nmay take up to 1 minute for large vessels" : "Loading....");
    update();
}

void ContainerLayoutScreen::openInvalidDataDialog()
{
    // The dialog can change the state, so the screen redraws when it ends, whatever the answer.
    // With the screen as context, the redraw is dropped if the screen has gone.
    auto* dialog = new InvalidDataDialog(*state_, this);
    dialog->showModal().then(this, [this](const QVariant&) { redraw(); });
}
