#pragma once

#include "common/store/reading_table_row.h"
#include "ui/alarms_spares/fitted_table_view.h"

#include <memory>
#include <vector>

class SyncReadingsTableModel;

// The readings table of the "Sync temp & spares" screen: 22 centred columns, rows of one height, the
// header shaded, a row without a creation stamp (an imported one) shaded, no selection, and a
// horizontal scroll bar that stays.
class SyncReadingsTable : public FittedTableView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 44;
    // The table grows with its rows up to this many, then scrolls.
    static constexpr int maxVisibleRows = 10;

    explicit SyncReadingsTable(QWidget* parent = nullptr);

    // Shared with the screen, not copied: an import may show hundreds of thousands of readings.
    void setReadings(std::shared_ptr<const std::vector<ReadingTableRow>> readings);
    // Whether the row is drawn shaded.
    bool isShaded(int row) const;

    static QStringList headers();

private:
    SyncReadingsTableModel* model_;
};
