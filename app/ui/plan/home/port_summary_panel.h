#pragma once

#include "platform/core/lifetime.h"

#include <QWidget>

class ContainerLayoutScreenState;
class QGridLayout;
class QLabel;

// The ports of discharge of the plan, two tiles a row (20'/40' counts and rounded weights beside the
// port's coloured box), then the totals line. A tap on a box asks twice before every stowage row of
// that port is deleted. It redraws from the plan group.
class PortSummaryPanel : public QWidget {
    Q_OBJECT
public:
    explicit PortSummaryPanel(ContainerLayoutScreenState& state, QWidget* parent = nullptr);

    void refresh();
    // "Total  20'x  3  40'x  1  4 / 75MT"
    static QString totalsText(int count20, int count40, double weight);
    // Half away from zero, as the tiles and the totals show weights.
    static long long roundedTonnes(double weight);

    // The two confirmations for `port`, then the deletion.
    void deletePortContainerPopup(const QString& port);

private:
    ContainerLayoutScreenState& state_;
    QGridLayout* tiles_;
    QLabel* totals_;
    const void* builtFor_ = nullptr;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
