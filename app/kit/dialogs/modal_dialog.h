#pragma once

#include <QFuture>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

class QPushButton;

// A modal dialog inside the window: a dimmed barrier covers the whole window and the dialog is a card
// centred on it. Its outcome comes as a future instead of a nested event loop.
//
//   auto* dialog = new ModalDialog(this, /*dismissible=*/false);
//   auto* layout = new QVBoxLayout(dialog);   ... build its content, call dialog->finish(value) ...
//   dialog->showModal().then(life_.context(), life_([](QVariant value) { ... }));
//
// Keyboard focus stays inside the card while it is on top. Enter presses the default button (the one
// marked setDefault(true), else a focused button, else the only button), except while the dialog's busy
// overlay shows. A dismissible dialog also
// closes on Escape and on a click on the barrier, with an invalid QVariant, except while its busy overlay
// shows; a non-dismissible one closes only through finish(). Dialogs stack: the newest is on top. The
// dialog deletes itself once closed.
//
// A dialog opened from a screen on the navigator (the screen, anything inside it, or a dialog of that
// screen) goes with that screen: when the screen is popped, replaced or deleted, the dialog closes and
// its future ends without a value, as a dismissal does, once the screen is gone (so no continuation runs
// on it). A screen covered by a pushed one keeps its dialogs; dialogs opened by the window stay.
class ModalDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int cornerRadius = 28;

    ModalDialog(QWidget* parent, bool dismissible);
    ~ModalDialog() override;

    QFuture<QVariant> showModal();
    void finish(const QVariant& value = {});
    // A page pushed over an open dialog covers it: the dialog steps aside (hidden, no longer on top,
    // its outcome still to come) and comes back on top when the page is left.
    void setSteppedAside(bool aside);
    bool isSteppedAside() const;
    bool isDismissible() const { return dismissible_; }

    // The modal dialog on top now (tests and the no-internet check use it); nullptr when none.
    static ModalDialog* topmost();
    // The window that dialogs without a parent open over; the root application sets it.
    static void setHost(QWidget* host);
    // The dimmed layer under the card; it covers the whole window.
    QWidget* barrier() const;
    // The inset of a dialog from the window's edges: 3 % of the width at the sides, 12 % of the
    // height at the top and the bottom.
    static QMargins insetIn(const QSize& window);

protected:
    // What Escape and a barrier click do: a dismissible dialog closes without a value.
    virtual void reject();
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class ModalBarrier;

    void complete(const QVariant& value);
    void takeDown(bool wasOpen);
    void followScreen();
    void leaveWithScreen();
    void place();
    void focusInside();
    QPushButton* defaultButton() const;

    struct State;
    std::unique_ptr<State> state_;
    bool dismissible_;
};
