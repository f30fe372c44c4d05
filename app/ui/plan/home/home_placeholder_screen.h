#pragma once

#include <QWidget>

class ModalDialog;

// Stands in for a screen another module has not plugged into the home screen's routes yet: a page
// with a back bar that names the screen and says it is not available yet.
class HomePlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomePlaceholderScreen(const QString& name, QWidget* parent = nullptr);

    // The same for a dialog: its title and an "Ok" that closes it.
    static ModalDialog* dialog(const QString& title);

    static QString notAvailableText(const QString& name);
};
