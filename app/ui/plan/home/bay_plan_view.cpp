/*
 * Lays out the bay view and keeps its strips in step with the shared screen state. Changes in the
 * plan, marks or manifest lead to refresh, which compares the state with what the strips were last
 * built for and does the least it can: rebuild, restyle or repaint. Taps and search presses go out
 * as signals, while zoom and bay choice go straight to the state and come back as a change. The
 * built values must be updated with the strips, or the next refresh picks the wrong path.
 */
#include "ui/plan/home/bay_plan_view.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "ui/plan/container_layout_screen_scroll_controller.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/bay_strip.h"
#include "ui/plan/home/home_icons.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The label line's height in the single-bay view. The all-bays view passes 0, which leaves the
// strip its own default.
constexpr int singleLabelLineHeight = 30;

QToolButton* zoomButton(HomeIcons::Shape shape, const QString& tip)
{
    auto* button = new QToolButton;
    button->setIcon(HomeIcons::drawn(shape, ColorConst::blueColor(), 28));
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    return button;
}

} // namespace

BayPlanView::BayPlanView(ContainerLayoutScreenState& state, QScrollArea* page, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , page_(page)
    , singleTitle_(new QLabel("Select bay to view bayplan"))
    , chooser_(new QComboBox)
    , reeferLegend_(new QLabel)
    , imdgLegend_(new QLabel)
    , alertLegend_(new QLabel)
    , stripsLayout_(new QVBoxLayout)
{
    setObjectName("bayPlanView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);

    singleTitle_->setFont(FontConstStyle::poppins(16, 600));
    // The widgets made without a parent in the initializer list get this view as parent when they
    // enter its layout, and it then owns them.
    layout->addWidget(singleTitle_);
    chooser_->setObjectName("bayChooser");
    chooser_->setPlaceholderText("select bay to view bayplan");
    // activated fires on the user's choice, not when refresh sets the index, so showing the
    // state's selection does not choose it again.
    connect(chooser_, &QComboBox::activated, this, [this](int index) { state_.chooseBayGroup(index); });
    layout->addWidget(chooser_);

    auto* header = new QHBoxLayout;
    auto* legend = new QVBoxLayout;
    legend->setSpacing(2);
    for (QLabel* line : { reeferLegend_, imdgLegend_, alertLegend_ }) {
        line->setFont(FontConstStyle::poppins(13));
        line->setWordWrap(true);
        // Ignored keeps a long legend line from forcing a minimum width on the view. It wraps in
        // the space left beside the zoom control.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        legend->addWidget(line);
    }
    header->addLayout(legend, 1);
    auto* zoom = new QFrame;
    zoom->setObjectName("zoomControl");
    // The selector by object name confines the border to this frame, so the caption and buttons
    // inside do not get one too.
    zoom->setStyleSheet(QStringLiteral("#zoomControl { border: 1px solid %1; border-radius: 8px; }")
                            .arg(ColorConst::blueColor().name()));
    auto* zoomLayout = new QHBoxLayout(zoom);
    zoomLayout->setContentsMargins(8, 2, 4, 2);
    auto* caption = new QLabel("Zoom\nBayview");
    caption->setFont(FontConstStyle::poppins(11, 500));
    zoomLayout->addWidget(caption);
    auto* plus = zoomButton(HomeIcons::Shape::zoomIn, "Zoom in");
    auto* minus = zoomButton(HomeIcons::Shape::zoomOut, "Zoom out");
    plus->setObjectName("zoomIn");
    minus->setObjectName("zoomOut");
    // Out by 3 in the all-bays view and by 2 in the single-bay view.
    connect(plus, &QToolButton::clicked, this, [this] { state_.zoomIn(); });
    connect(minus, &QToolButton::clicked, this,
        [this] { state_.zoomOut(state_.plan().singleBayView.value_or(false) ? 2 : 3); });
    zoomLayout->addWidget(plus);
    zoomLayout->addWidget(minus);
    header->addWidget(zoom, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto* buttons = new QHBoxLayout;
    auto* search = new QPushButton("Search");
    search->setObjectName("searchButton");
    search->setIcon(HomeIcons::drawn(HomeIcons::Shape::search, ColorConst::onBlueColor(), 18));
    auto* clear = new QPushButton("Clear Search");
    clear->setObjectName("clearSearchButton");
    for (QPushButton* button : { search, clear }) {
        button->setStyleSheet("QPushButton { min-width: 0px; min-height: 40px; }");
        buttons->addWidget(button, 1);
    }
    connect(search, &QPushButton::clicked, this, &BayPlanView::searchRequested);
    connect(clear, &QPushButton::clicked, this, &BayPlanView::clearSearchRequested);
    layout->addLayout(buttons);

    stripsLayout_->setSpacing(12);
    stripsLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(stripsLayout_);
    // All three groups share one slot, because refresh works out by itself how much has to be
    // redone.
    connect(&state_.planGroup(), &HomePlan::changed, this, &BayPlanView::refresh);
    connect(&state_.marksGroup(), &HomeMarks::changed, this, &BayPlanView::refresh);
    connect(&state_.manifestGroup(), &HomeManifest::changed, this, &BayPlanView::refresh);
    // The state may already hold a plan, and no signal would come for it.
    refresh();
}

// A group with key 1 and label "(2)3" becomes "1/2/3": the opening bracket goes, the closing one
// turns into a slash, and the key is put in front.
QString BayPlanView::chooserEntry(const BayListData& group)
{
    QString label = QString::fromStdString(group.bayLabel);
    label.remove('(');
    label.replace(')', '/');
    return QString::number(group.bayKey) + "/" + label;
}

void BayPlanView::refresh()
{
    const PlanView& plan = state_.plan();
    const MarksView& marks = state_.marks();
    // Without a plan the view hides and drops its strips. rebuildStrips records the current rows,
    // so builtRows_ is cleared after it, which makes the next plan's rows count as new.
    if (!plan.bayGroups) {
        hide();
        rebuildStrips(false);
        builtRows_ = nullptr;
        return;
    }
    const bool single = plan.singleBayView.value_or(false);
    singleTitle_->setVisible(single);
    chooser_->setVisible(single);
    // The entries are filled only in the single-bay view and only for rows not yet listed, so a
    // mark change or a zoom leaves the list alone.
    if (single && chooserRows_ != plan.planRows.get()) {
        const QSignalBlocker blocker(chooser_);
        chooser_->clear();
        for (const BayListData& group : *plan.bayGroups)
            chooser_->addItem(chooserEntry(group));
        chooserRows_ = plan.planRows.get();
    }
    if (single) {
        const QSignalBlocker blocker(chooser_);
        int index = -1;
        // The index is the distance from the first group, so selectedBayGroup must point into
        // bayGroups itself and not at a copy. Without a selection, -1 shows the placeholder.
        if (plan.selectedBayGroup)
            index = static_cast<int>(plan.selectedBayGroup - plan.bayGroups->data());
        chooser_->setCurrentIndex(index);
    }
    reeferLegend_->setText(QStringLiteral("(%1) R = Temp data provided").arg(plan.reeferCount));
    imdgLegend_->setText(QStringLiteral("(%1) I = IMDG cargo").arg(plan.imdgCount));
    alertLegend_->setText(QStringLiteral("(%1) A = Input Alerts").arg(marks.inputAlertList.size()));
    alertLegend_->setVisible(!marks.inputAlertList.empty());
    show();

    const bool dark = ColorConst::isDark(this);
    // In the all-bays view the group counts as null, so a change of the selected group rebuilds
    // nothing there.
    const void* group = single ? static_cast<const void*>(plan.selectedBayGroup) : nullptr;
    // New rows, a switch of view or another single group need new strips. Cell size and theme
    // change only how existing strips look, so those are restyled in place.
    if (builtRows_ != plan.planRows.get() || builtSingle_ != single || builtGroup_ != group) {
        rebuildStrips(single);
    } else if (builtWidth_ != plan.cellWidth || builtHeight_ != plan.cellHeight || builtDark_ != dark) {
        restyleStrips();
    }
    // This runs on each refresh, also after a rebuild, and before the strips are asked to repaint,
    // so that they paint with the new marks.
    const bool marksChanged
        = marks_.update({ &marks.faultList, &state_.manifest().manifestMatchList, &marks.reportedStampedList,
            &marks.inputAlertList, &marks.reportedUnstampedList, &marks.highlightList, &marks.searchHits });
    for (BayStrip* strip : strips_) {
        // setSelected repaints by itself when the selection moved. The extra update covers marks
        // that changed while the selection stayed.
        strip->grid()->setSelected(plan.selectedCell);
        if (marksChanged)
            strip->grid()->update();
    }
}

void BayPlanView::rebuildStrips(bool single)
{
    const PlanView& plan = state_.plan();
    // The scroll bar belongs to the strip and goes with it, so the controller has to let go of it
    // first.
    for (BayStrip* strip : strips_) {
        state_.bayScrollController->detach(strip->horizontalScrollBar());
        delete strip;
    }
    strips_.clear();
    // Recorded before the early return, so that the record is also right when no strips follow.
    // restyleStrips reads builtSingle_ below.
    builtRows_ = plan.planRows.get();
    builtSingle_ = single;
    builtGroup_ = single ? static_cast<const void*>(plan.selectedBayGroup) : nullptr;
    if (!plan.bayGroups)
        return;
    auto add = [this](const BayListData& group, bool hint, int lineHeight) {
        auto* strip = new BayStrip(group, marks_, hint, lineHeight, page_);
        connect(strip, &BayStrip::cellTapped, this, &BayPlanView::cellTapped);
        stripsLayout_->addWidget(strip);
        state_.bayScrollController->attach(strip->horizontalScrollBar());
        strips_.push_back(strip);
    };
    // Without a chosen group the single-bay view shows no strip, just its title and chooser.
    if (single) {
        if (plan.selectedBayGroup)
            add(*plan.selectedBayGroup, true, singleLabelLineHeight);
    } else {
        // Only the first strip carries the hint, so it is not repeated down the page.
        bool first = true;
        for (const BayListData& group : *plan.bayGroups) {
            add(group, first, 0);
            first = false;
        }
    }
    // New strips have no cell size or look until this call gives them one.
    restyleStrips();
}

void BayPlanView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A theme change reaches the cells at once, not at the next zoom or reload.
    const bool lookChanged = event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange;
    // A palette or style event that leaves the look as dark or as light as before is passed over.
    // restyleStrips records the new value, so further events from the same change do no more work.
    if (lookChanged && builtDark_ != ColorConst::isDark(this))
        restyleStrips();
}

void BayPlanView::restyleStrips()
{
    const PlanView& plan = state_.plan();
    BayCellPainter::Style style;
    style.dark = ColorConst::isDark(this);
    style.cellWidth = plan.cellWidth;
    style.cellHeight = plan.cellHeight;
    style.faintReeferLetter = builtSingle_;
    style.text = ColorConst::blackColor(this);
    // These are the values refresh compares next time, so they must be exactly what the strips
    // receive below.
    builtWidth_ = style.cellWidth;
    builtHeight_ = style.cellHeight;
    builtDark_ = style.dark;
    for (BayStrip* strip : strips_)
        strip->setStyle(style, plan.selectedCell);
}

#include "moc_bay_plan_view.cpp"
