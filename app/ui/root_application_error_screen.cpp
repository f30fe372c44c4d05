/*
 * Builds the page that tells the user why start-up failed: a heading, a text made of the caller's
 * reason and advice that fits the cause, and a Close button. Equal stretches above and below keep
 * the block in the middle. Nothing here retries; the button closes the window.
 */
#include "ui/root_application_error_screen.h"

#include "kit/look/font_const_style.h"
#include "platform/services/window_close_handler.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RootApplicationErrorScreen::RootApplicationErrorScreen(const QString& reason, Cause cause, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("RootApplicationErrorScreen");
    setWindowTitle("Vantrel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addStretch(1);
    auto* title = new QLabel("Vantrel could not start");
    title->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(title, TextRole::heading);
    // Each cause sets its own advice. A new Cause needs a case here, since without one the text
    // stays empty and the reason is lost.
    QString told;
    switch (cause) {
    case Cause::dataFolder:
        told = QStringLiteral("%1\n\nClose Vantrel, mend the folder and start it again.").arg(reason);
        break;
    case Cause::accountFile:
        told = QStringLiteral("%1\n\nThe file is left as it is. Close Vantrel, make the path lead to an account file "
                              "of your own (or move what is there aside), and start it again.")
                   .arg(reason);
        break;
    // Only this text puts a line of its own before the reason; the other two open with the reason
    // itself, which must therefore read as a full sentence.
    case Cause::accountService:
        told = QStringLiteral("The account service did not start:\n%1\n\nClose Vantrel and start it again. "
                              "If this keeps happening, check the backend settings.")
                   .arg(reason);
        break;
    }
    auto* text = new QLabel(told);
    text->setObjectName("startupErrorText");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // Selectable, so the user can copy a path or an error message out of the window.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FontConstStyle::setRole(text, TextRole::body);
    auto* close = new QPushButton("Close");
    connect(close, &QPushButton::clicked, this, [] { WindowCloseHandler::closeWindow(); });
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(text);
    layout->addSpacing(20);
    layout->addWidget(close, 0, Qt::AlignCenter);
    layout->addStretch(1);
}

#include "moc_root_application_error_screen.cpp"
