#pragma once

#include "models/temp_data_model.h"

#include <QTableView>
#include <vector>

class SyncReadingsTableModel;

// The readings table of the "Sync temp & spares" screen: 22 centred columns, rows of one height, the
// header shaded, a row without a creation stamp (an imported one) shaded, no selection, and a
// horizontal scroll bar that stays.
class SyncReadingsTable : public QTableView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 44;
    // The table grows with its rows up to this many, then scrolls.
    static constexpr int maxVisibleRows = 10;

    explicit SyncReadingsTable(QWidget* parent = nullptr);

    void setReadings(std::vector<TempDataModel> readings);
    int rowCountShown() const;
    QString cellText(int row, int column) const;
    // Whether the row is drawn shaded.
    bool isShaded(int row) const;

    static QStringList headers();

    QSize sizeHint() const override;

private:
    void fitHeight();

    SyncReadingsTableModel* model_;
};
