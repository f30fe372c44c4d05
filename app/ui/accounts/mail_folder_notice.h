#pragma once

#include "platform/core/lifetime.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The embedded account service's mail folder as the account screens show it: its path, which the
// user can select and copy, and "Open mail folder", which hands the folder to the system's opener.
// When no opener takes it, a toast says so and the path stays to copy.
class MailFolderNotice : public QWidget {
    Q_OBJECT
public:
    explicit MailFolderNotice(QWidget* parent = nullptr);

    // A notice added to `layout` when the service this run uses saves its mails as files; else none.
    static MailFolderNotice* addIfMailsAreFiles(QVBoxLayout* layout);

    QPushButton* openButton() const { return open_; }
    void openFolder();

private:
    QLabel* path_;
    QPushButton* open_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
