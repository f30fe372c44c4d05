/*
 * Turns the different ways a dialog can end into one result on a promise. Buttons, Escape, closing
 * and destruction all lead to complete(), which lets only the first value through, so a waiting
 * future is finished even if the dialog is deleted without being closed.
 */
#include "platform/modal_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPromise>

struct ModalDialog::State {
    QPromise<QVariant> promise;
    bool completed = false;
};

ModalDialog::ModalDialog(QWidget* parent, bool dismissible)
    : QDialog(parent ? parent->window() : nullptr)
    , state_(std::make_unique<State>())
    , dismissible_(dismissible)
{
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    state_->promise.start();
}

ModalDialog::~ModalDialog()
{
    complete(QVariant());
}

QFuture<QVariant> ModalDialog::showModal()
{
    QFuture<QVariant> future = state_->promise.future();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    return future;
}

void ModalDialog::complete(const QVariant& value)
{
    if (std::exchange(state_->completed, true))
        return;
    state_->promise.addResult(value);
    state_->promise.finish();
}

void ModalDialog::finish(const QVariant& value)
{
    // The value goes in before the dialog closes, because closing and destruction offer an invalid
    // one that would otherwise win.
    complete(value);
    QDialog::done(QDialog::Accepted);
}

void ModalDialog::reject()
{
    if (dismissible_)
        finish(QVariant());
}

void ModalDialog::closeEvent(QCloseEvent* event)
{
    // Once a result is in, even a non-dismissible dialog lets the close event through.
    if (!dismissible_ && !state_->completed) {
        event->ignore();
        return;
    }
    complete(QVariant());
    QDialog::closeEvent(event);
}

ModalDialog* ModalDialog::topmost()
{
    if (auto* dialog = qobject_cast<ModalDialog*>(QApplication::activeModalWidget()))
        return dialog;
    // The active modal widget may be absent or of another kind; then the last visible ModalDialog
    // in Qt's list is given.
    ModalDialog* last = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ModalDialog*>(widget); dialog && dialog->isVisible())
            last = dialog;
    }
    return last;
}
