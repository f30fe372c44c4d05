#pragma once

#include "kit/dialogs/modal_dialog.h"

class QAbstractItemModel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The frame of the search pop-ups that tick rows of a list: the title centred with a close icon at its
// right, a search field with a clear icon, the rows (each a check box before its text, all one height)
// or a message when there are none, and "Clear" and "Apply" at the bottom right. The owner fills in the
// rows and decides what each control does; a click on a row, or Space on the current one, reports the
// row.
class CheckListPopup : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int rowHeight = 40;

    QLineEdit* searchField() const { return searchField_; }
    // The list of rows; nullptr when the dialog was given none.
    QListView* listView() const { return list_; }
    QToolButton* closeButton() const { return close_; }
    // nullptr when the dialog offers no buttons.
    QPushButton* clearButton() const { return clear_; }
    QPushButton* applyButton() const { return apply_; }

signals:
    void rowClicked(int row);

protected:
    CheckListPopup(const QString& title, QWidget* parent);
    // The rows come from `rows` (its display text and check state; the popup takes no ownership). With no
    // rows the message "No data available for this filter." stands in their place, and the buttons stay
    // only when `buttonsWithoutRows`.
    void setRows(QAbstractItemModel* rows, bool buttonsWithoutRows);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* layout_;
    QLineEdit* searchField_;
    QToolButton* close_;
    QListView* list_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* apply_ = nullptr;
};
