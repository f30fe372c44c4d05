#pragma once

#include <QStackedWidget>

// A list's table, or the centred "No data found" in its place while the list has no rows, so an
// empty list says so instead of leaving a blank panel.
class TableOrEmpty : public QStackedWidget {
public:
    explicit TableOrEmpty(QWidget* table, QWidget* parent = nullptr);

    void showRows(bool hasRows);
};
