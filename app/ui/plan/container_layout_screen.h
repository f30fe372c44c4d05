#pragma once

#include "platform/core/lifetime.h"
#include "ui/plan/container_layout_data_source.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>
#include <memory>

class ActionPanels;
class BayPlanView;
class ContainerLayoutScreenState;
class MainDrawer;
class ModalDialog;
class PortSummaryPanel;
class QLabel;
class QScrollArea;
class QVBoxLayout;
struct BayDisplayData;

// The home screen: the app bar with the drawer button, the welcome card, the two action panels, the
// port summary, the bay view and the imported-file lines, under the loading overlay. It holds its state,
// starts the start-up activities when made and answers the window's close request; each part redraws
// from the groups of the state it shows.
class ContainerLayoutScreen : public QWidget {
    Q_OBJECT
public:
    ContainerLayoutScreen(bool skipStartChecks, bool showDesktopInvitation,
        std::shared_ptr<ContainerLayoutDataSource> store = ContainerLayoutDataSource::mainStore(),
        QWidget* parent = nullptr);
    ~ContainerLayoutScreen() override;

    bool skipStartChecks() const;
    bool showDesktopInvitation() const;
    ContainerLayoutScreenState& state() const { return *state_; }

    // The seven start-up activities; the constructor runs them unless told not to (tests).
    static void setStartUpEnabled(bool enabled);
    void startUp();

    // The bay-cell tap, the two search buttons and the first-run import.
    void openContainer(const BayDisplayData* cell);
    void openSearch();
    void clearSearch();
    QFuture<void> showExampleFileIfNeeded();

    // The quit question; a second request while it is open gets the same answer.
    QFuture<bool> askToQuit();
    // The question's "Yes" without asking, for an end asked of the program (a signal, the session's
    // end): the work-data file is written, and the answer is true even when it cannot be (told in the
    // log), as nobody is there to answer an error.
    QFuture<bool> quitWithoutAsking();
    // Makes this screen the one that answers the window's close requests and the program's ends (start-up
    // activity 7).
    void answerCloseRequests();

    MainDrawer* drawer() const { return drawer_; }
    BayPlanView* bayView() const { return bayView_; }
    PortSummaryPanel* portSummary() const { return portSummary_; }
    ActionPanels* panels() const { return panels_; }
    ModalDialog* quitQuestion() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* appBar();
    QWidget* welcomeCard();
    void redrawFlags();
    void redrawFileLines();
    void openInvalidDataDialog();
    void startSaving();
    // The last first-run step; only its success ends the first run.
    QFuture<void> importPatrolSample(QPointer<ModalDialog> progress);

    ContainerLayoutScreenState* state_;
    QScrollArea* page_;
    QWidget* welcome_;
    ActionPanels* panels_;
    PortSummaryPanel* portSummary_;
    BayPlanView* bayView_;
    QLabel* ediLine_;
    QLabel* manifestLine_;
    MainDrawer* drawer_;
    QPointer<ModalDialog> quitQuestion_;
    QFuture<bool> quitAnswer_;
    bool endingWithoutAsking_ = false;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
