/*
 * Shows one tile per destination port with its container counts and weights, and a line of totals
 * below. Each change of the plan calls refresh(), which hides the panel when there is no summary,
 * renews the totals and rebuilds the tiles if the plan's rows were replaced. A tap on a port's box
 * asks twice and then has the state delete that port's containers. The panel does not remove the
 * tile itself; it redraws when the plan reports a change.
 */
#include "ui/plan/home/port_summary_panel.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/home_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLabel* small(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(FontConstStyle::poppins(12));
    return label;
}

// The figures form a grid with a row for each size and columns for size, count and weight. The
// coloured box beside them carries the port's name and the tap.
QWidget* tile(const MappingDisplayData& line, const std::function<void()>& onTap)
{
    auto* frame = new QFrame;
    frame->setProperty("card", true);
    frame->setObjectName("portTile");
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(6);
    figures->setVerticalSpacing(0);
    figures->addWidget(small("20'"), 0, 0);
    figures->addWidget(small("40'"), 1, 0);
    figures->addWidget(small(QString::number(line.count20)), 0, 1);
    figures->addWidget(small(QString::number(line.count40)), 1, 1);
    figures->addWidget(small(QString::number(PortSummaryPanel::roundedTonnes(line.weight20))), 0, 2);
    figures->addWidget(small(QString::number(PortSummaryPanel::roundedTonnes(line.weight40))), 1, 2);
    layout->addLayout(figures);
    auto* box = new QPushButton;
    box->setObjectName("portBox");
    box->setAccessibleName(QString::fromStdString(line.destination));
    const QColor fill = QColor::fromRgba(line.color);
    // The fill comes from the plan's data and can be light or dark, so the text colour is worked
    // out from it.
    const QColor text = ColorConst::readableTextOn(fill);
    box->setStyleSheet(QStringLiteral("QPushButton#portBox { background-color: %1; color: %2; border-radius: 4px;"
                                      " min-width: 0; min-height: 30px; padding: 0 4px; font-size: 12px; }")
                           .arg(fill.name(), text.name()));
    // A long port name must not widen its column, so the width is ignored; the tooltip holds the
    // full name.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    box->setToolTip(QString::fromStdString(line.destination));
    const QString destination = QString::fromStdString(line.destination);
    box->setText(destination);
    QObject::connect(box, &QPushButton::clicked, box, onTap);
    layout->addWidget(box, 1);
    return frame;
}

} // namespace

PortSummaryPanel::PortSummaryPanel(ContainerLayoutScreenState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , tiles_(new QGridLayout)
    , totals_(new QLabel)
{
    setObjectName("portSummary");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    tiles_->setSpacing(6);
    // The outer layout takes ownership of the grid, which was created without a parent.
    layout->addLayout(tiles_);
    auto* scroller = new QScrollArea;
    scroller->setObjectName("portTotals");
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    totals_->setFont(FontConstStyle::poppins(13, 600));
    scroller->setWidget(totals_);
    // The font is set before this height is read, as the hint depends on it. A long totals line
    // then scrolls sideways in a strip of fixed height.
    scroller->setFixedHeight(totals_->sizeHint().height() + 16);
    layout->addWidget(scroller);
    connect(&state_.planGroup(), &HomePlan::changed, this, &PortSummaryPanel::refresh);
    refresh();
}

long long PortSummaryPanel::roundedTonnes(double weight)
{
    // Rounds halves away from zero and converts no unit: 12.5 gives 13 and 12.4 gives 12.
    return std::llround(weight);
}

QString PortSummaryPanel::totalsText(int count20, int count40, double weight)
{
    // Counts 3 and 2 with a weight of 61.5 end in "5 / 62MT", where 5 is the number of containers,
    // not a sum weighted by size.
    return QStringLiteral("Total   20'x %1   40'x %2   %3 / %4MT")
        .arg(count20)
        .arg(count40)
        .arg(count20 + count40)
        .arg(roundedTonnes(weight));
}

void PortSummaryPanel::refresh()
{
    const PlanView& plan = state_.plan();
    if (!plan.portSummary) {
        hide();
        return;
    }
    show();
    totals_->setText(totalsText(plan.total20Count, plan.total40Count, plan.totalWeight));
    // The tiles are kept while the rows' pointer and the number of ports are the same. New figures
    // in a tile therefore need a new planRows object, while the totals above are renewed each
    // time.
    if (builtFor_ == plan.planRows.get() && tiles_->count() == static_cast<int>(plan.portSummary->size()))
        return;
    builtFor_ = plan.planRows.get();
    // takeAt removes the item from the grid but leaves its widget alive, so both are deleted. It
    // returns null once the grid is empty, which ends the loop.
    while (QLayoutItem* item = tiles_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int index = 0;
    for (const MappingDisplayData& line : *plan.portSummary) {
        const QString port = QString::fromStdString(line.destination);
        // Two tiles to a row: the fifth port, index 4, lands in row 2, column 0. The tap keeps its
        // own copy of the name, independent of the summary.
        tiles_->addWidget(tile(line, [this, port] { deletePortContainerPopup(port); }), index / 2, index % 2);
        ++index;
    }
}

void PortSummaryPanel::deletePortContainerPopup(const QString& port)
{
    // Chosen before the questions, because deleteAllContainerOfPort() takes no port and works from
    // the state's choice.
    state_.choosePortToDelete(port.toStdString());
    HomeDialogs::ask(this, port, "Delete all containers and data of this port?", { "Cancel", "Ok" }, true)
        .then(life_.context(), life_([this, port](int first) {
            // The answer is the button's index, so 1 is "Ok"; any other answer ends here without a
            // second question.
            if (first != 1)
                return;
            HomeDialogs::ask(this, port, "Confirm delete all containers of this port?", { "Cancel", "Ok" }, true)
                .then(life_.context(), life_([this](int second) {
                    if (second != 1)
                        return;
                    // Success needs no message here; a false result brings up the toast.
                    state_.deleteAllContainerOfPort().then(life_.context(), life_([](bool deleted) {
                        if (!deleted)
                            CommonWidget::commonToast("The containers of this port could not be deleted");
                    }));
                }));
        }));
}

#include "moc_port_summary_panel.cpp"
