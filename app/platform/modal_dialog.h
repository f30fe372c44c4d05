#pragma once

#include <QDialog>
#include <QFuture>
#include <QVariant>

// A modal dialog that gives its outcome as a future instead of blocking in a nested event loop.
//
//   auto* dialog = new ModalDialog(this, /*dismissible=*/false);
//   ... build its content, call dialog->finish(value) from its buttons ...
//   dialog->showModal().then(this, [](QVariant value) { ... });
//
// A dismissible dialog also closes on Escape or the window's close button, with an invalid QVariant;
// a non-dismissible one closes only through finish(). The dialog deletes itself once closed.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    ModalDialog(QWidget* parent, bool dismissible);
    ~ModalDialog() override;

    QFuture<QVariant> showModal();
    void finish(const QVariant& value = {});
    bool isDismissible() const { return dismissible_; }

    // The modal dialog on top now (tests and the no-internet check use it); nullptr when none.
    static ModalDialog* topmost();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void complete(const QVariant& value);

    struct State;
    std::unique_ptr<State> state_;
    bool dismissible_;
};
