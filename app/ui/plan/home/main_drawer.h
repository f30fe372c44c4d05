#pragma once

#include "platform/core/lifetime.h"

#include <QFuture>
#include <QWidget>
#include <vector>

class ContainerLayoutScreenState;
class QLabel;
class QPushButton;

// The home screen's side panel: who is signed in, the nineteen tiles (screens are pushed over the home
// screen with the drawer left open), logout and account deletion, and the version footer. It covers its
// parent with a dimming layer; a tap on the layer closes it.
class MainDrawer : public QWidget {
    Q_OBJECT
public:
    MainDrawer(ContainerLayoutScreenState& state, QWidget* parent);

    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    void refresh();

    // The tile titles in order.
    static const QStringList& tileTitles();
    QPushButton* tile(const QString& title) const;

    void logoutPopup();
    void deleteAccountPopup();
    static QFuture<void> getWindowsAppPopUp(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Tile;
    static const std::vector<Tile>& tileTable();
    void refreshIcons();
    void logout(class ModalDialog* dialog);
    void deleteAccount(class ModalDialog* dialog);
    void toSignIn();

    ContainerLayoutScreenState& state_;
    QWidget* panel_;
    QLabel* name_;
    QLabel* email_;
    QLabel* footer_;
    std::vector<QPushButton*> tiles_;
    bool busy_ = false;
    QColor iconColor_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
