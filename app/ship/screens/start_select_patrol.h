#pragma once

#include "platform/core/lifetime.h"
#include "ship/models/patrol_data_list.h"
#include "ship/models/view_patrol_modal.h"

#include <QWidget>
#include <map>

class QLabel;
class QPushButton;

namespace ship {

class PatrolCardList;

// Runs a patrol: pick the run's start, scan checkpoint tags, exchange the ongoing run with other
// devices, clear it or save and close it. Only an active patrol picks a start and scans.
class StartSelectPatrol : public QWidget {
    Q_OBJECT
public:
    // The pause after every poll before the reader is released.
    static constexpr int windUpMs = 1000;

    explicit StartSelectPatrol(PatrolDataList patrol, QWidget* parent = nullptr);
    ~StartSelectPatrol() override;

    const std::string& runTime() const { return runTime_; }
    bool isScanning() const { return scanning_; }
    const std::map<std::string, std::string>& stamps() const { return stamps_; }
    QPushButton* scanButton() const { return scan_; }
    PatrolCardList* list() const { return list_; }

    void selectDate();
    // The one gate of every poll start: ignored while one is being started or a poll waits for a tag;
    // put off while a read tag's exchange or the reader's pause runs, and started when they end.
    void checkNFCAvailability();
    void exportTextViewPatrols();
    void importViewPatrols();
    void importTextViewPatrolFromFile(const std::string& path);
    void resetPatrolForPage();
    void showAlertDialog();

signals:
    // After every reload of the stamps (tests wait for it).
    void loaded();

private:
    void loadCheckpointData(std::function<void()> then = {});
    void selectTime(const QDate& date);
    void readNfcTag();
    void pollEnded();
    void windUpEnded();
    void showSuceesDialog();
    void redraw();
    // Ends this screen's use of the reader (awaited), then runs `then`.
    void endScanning(std::function<void()> then);
    bool holdsReader() const { return polling_ || scanning_ || windingUp_; }

    PatrolDataList patrol_;
    std::string runTime_;
    bool scanning_ = false;
    // The availability question of a start is out.
    bool asking_ = false;
    // From a poll's start to the end of its tag's exchange; `tagRead_` once the tag came.
    bool polling_ = false;
    bool tagRead_ = false;
    bool windingUp_ = false;
    bool startDeferred_ = false;
    // Set once the screen is on its way out: a poll's late answer is then dropped.
    bool leaving_ = false;
    std::string lastTagId_;
    std::map<std::string, std::string> stamps_;
    QPushButton* scan_ = nullptr;
    QLabel* selectedTime_ = nullptr;
    QPushButton* pickTime_ = nullptr;
    PatrolCardList* list_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
