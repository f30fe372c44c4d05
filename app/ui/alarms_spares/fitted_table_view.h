#pragma once

#include <QTableView>

class QHeaderView;

// A table of the sync and spares screens: rows of one height, the table growing with them up to a
// number of rows and scrolling beyond, columns as wide as their texts, no selection, no editing and a
// sideways scroll bar that stays.
class FittedTableView : public QTableView {
    Q_OBJECT
public:
    int rowCountShown() const;
    QString cellText(int row, int column) const;

    QSize sizeHint() const override;

protected:
    // `header`, when given, replaces the standard one before the look is set on it.
    FittedTableView(int rowHeight, int maxVisibleRows, QHeaderView* header, QWidget* parent);

    // Widths from the texts plus `padding`, at least 90 each, then the height for the rows.
    void fitColumns(int padding);
    void fitHeight();

private:
    int rowHeight_;
    int maxVisibleRows_;
};
