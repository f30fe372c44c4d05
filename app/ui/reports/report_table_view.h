#pragma once

#include <QTableView>

class QLabel;

// A report table: centred cells under a sideways scrollbar that is always shown. The arrow keys and
// shift with the mouse wheel scroll it sideways, as the screen's hint line promises. An empty table
// gives way to the centred "No data found".
class ReportTableView : public QTableView {
    Q_OBJECT
public:
    explicit ReportTableView(QWidget* parent = nullptr);

    // Scrolls sideways by `steps` single steps (negative: to the left).
    void scrollSideways(int steps);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
