#pragma once

#include <QTableView>

class QLabel;

// A report table: centred cells under a sideways scrollbar that is always shown. The arrow keys and
// shift with the mouse wheel scroll it sideways, as the screen's hint line promises. An empty table
// gives way to the centred "No data found". Each column is at least as wide as its header's text, in
// the font and padding the look gives the header.
class ReportTableView : public QTableView {
    Q_OBJECT
public:
    explicit ReportTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Scrolls sideways by `steps` single steps (negative: to the left).
    void scrollSideways(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Widens every column whose header text would be cut; narrower headers keep the default width.
    void fitHeaders();
};
