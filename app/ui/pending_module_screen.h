#pragma once

#include <QWidget>

// Stands in, with a back arrow, for a screen of a module that has not registered it yet.
class PendingModuleScreen : public QWidget {
    Q_OBJECT
public:
    explicit PendingModuleScreen(const QString& screenName, QWidget* parent = nullptr);
    QString screenName() const { return screenName_; }

private:
    QString screenName_;
};
