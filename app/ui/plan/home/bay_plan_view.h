#pragma once

#include "ui/plan/home/bay_mark_sets.h"

#include <QWidget>
#include <vector>

class BayStrip;
class ContainerLayoutScreenState;
class QComboBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;
struct BayDisplayData;
struct BayListData;

// The bay view of the home screen: every group one under another (up to 500 placed cells), or one
// group at a time chosen from a list (the single-bay view), with the legend, the zoom control and the
// two search buttons. Nothing at all while there is no plan. It redraws from the plan, the marks and the
// manifest's outlines as they announce their changes. Strips are rebuilt only when the plan, the shown
// group or the cell size changed; mark changes only repaint.
class BayPlanView : public QWidget {
    Q_OBJECT
public:
    BayPlanView(ContainerLayoutScreenState& state, QScrollArea* page, QWidget* parent = nullptr);

    void refresh();

    // "1/2/3" for the group with key 1.
    static QString chooserEntry(const BayListData& group);

    const std::vector<BayStrip*>& strips() const { return strips_; }
    QComboBox* chooser() const { return chooser_; }

signals:
    void cellTapped(const BayDisplayData* cell);
    void searchRequested();
    void clearSearchRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuildStrips(bool single);
    void restyleStrips();

    ContainerLayoutScreenState& state_;
    QScrollArea* page_;
    BayMarkSets marks_;
    QLabel* singleTitle_;
    QComboBox* chooser_;
    QLabel* reeferLegend_;
    QLabel* imdgLegend_;
    QLabel* alertLegend_;
    QVBoxLayout* stripsLayout_;
    std::vector<BayStrip*> strips_;

    // What the strips were built for.
    const void* builtRows_ = nullptr;
    const void* builtGroup_ = nullptr;
    bool builtSingle_ = false;
    double builtWidth_ = 0;
    double builtHeight_ = 0;
    bool builtDark_ = false;
    const void* chooserRows_ = nullptr;
};
