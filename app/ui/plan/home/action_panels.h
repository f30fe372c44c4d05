#pragma once

#include "logic/stowage/voyage_replacement.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <optional>

class ContainerLayoutScreenState;
class QLabel;
class QPushButton;

// The import panel ("Baplie / EDI file / Container excel list") and the reefer-management panel.
// They hold no state: each press reads the home screen's state and shows a toast, asks a question or
// opens a screen through the home routes. The voyage and report boxes redraw from the report and
// session groups.
class ActionPanels : public QWidget {
    Q_OBJECT
public:
    ActionPanels(ContainerLayoutScreenState& state, QWidget* parent = nullptr);

    void refresh();

    // The clear-data questions before a stowage import over an existing plan; the import then replaces
    // the voyage once it has taken the picked file.
    void selectEdiFilePopup(bool baplie);
    void keepTempHistoryPopup(bool baplie);
    // The question before a new report abandons the open one.
    void createNewReportPopup();

private:
    QWidget* importPanel();
    QWidget* reeferPanel();
    // The stowage-file import, or the container-list import.
    void startImport(bool baplie, std::optional<VoyageReplacement> replacing = std::nullopt);
    void pushNewReportForm();

    ContainerLayoutScreenState& state_;
    QPushButton* viewReport_ = nullptr;
    QLabel* voyageBox_ = nullptr;
    QLabel* reportBox_ = nullptr;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
