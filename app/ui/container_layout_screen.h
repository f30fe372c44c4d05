#pragma once

#include "ui/container_layout_data_source.h"

#include <QWidget>
#include <memory>

class ContainerLayoutScreenState;
class QLabel;

// The home screen: holds its state and redraws from it. The bay views draw into it.
class ContainerLayoutScreen : public QWidget {
    Q_OBJECT
public:
    ContainerLayoutScreen(bool skipStartChecks, bool showDesktopInvitation,
        std::shared_ptr<ContainerLayoutDataSource> store = ContainerLayoutDataSource::mainStore(),
        QWidget* parent = nullptr);

    bool skipStartChecks() const;
    bool showDesktopInvitation() const;
    ContainerLayoutScreenState& state() const { return *state_; }

private:
    void redraw();
    void openInvalidDataDialog();

    ContainerLayoutScreenState* state_;
    QLabel* summary_;
    QLabel* loader_;
};
