/*
 * Serves a table from a list of row ids and reads the full rows a page at a time, when a cell is
 * first asked for. A request for data goes through rowAt, which answers from the cached pages or
 * has the missing page queued; loadPage then reads the store, caches the rows and announces the
 * change so that the view asks again. The requested set keeps a page from being read twice, and
 * the generation number discards answers that belong to an earlier id list.
 */
#include "ui/reports/report_table_model.h"

#include "kit/look/color_const.h"
#include "common/store/sql_helper_voyage.h"

#include <QBrush>
#include <QTimer>

namespace {

// Enough pages for several screens of rows; older pages are read again when scrolled back to.
constexpr size_t keptPages = 40;

} // namespace

ReportTableModel::ReportTableModel(ReportTable table, QObject* parent)
    : QAbstractTableModel(parent)
    , table_(table)
    , columns_(reportColumns(table))
{
}

// Replaces the whole content and drops the cache. Raising the generation makes reads still under
// way for the old ids harmless when they answer.
void ReportTableModel::setIds(std::vector<int64_t> ids)
{
    beginResetModel();
    ids_ = std::move(ids);
    pages_.clear();
    requested_.clear();
    ++generation_;
    endResetModel();
    // The first rows are asked for now, not when the view first paints the new ids: they come in
    // before that paint, which then draws them at once.
    if (!ids_.empty()) {
        // Marked by hand because loadPage does not do it; without the mark, a paint before the
        // answer would queue the same page again.
        requested_.insert(0);
        loadPage(0,
            std::vector<int64_t>(ids_.begin(), ids_.begin() + std::ptrdiff_t(std::min(ids_.size(), size_t(pageSize)))));
    }
}

// Rules affect only the text colour, so just that role is announced and loaded pages stay. An
// empty table is skipped because it has no last row to name.
void ReportTableModel::setRules(std::vector<InputAlertModel> rules)
{
    rules_ = std::move(rules);
    if (!ids_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::ForegroundRole });
}

// Announces nothing; cells take the new colours the next time the view asks for them.
void ReportTableModel::setDark(bool dark)
{
    dark_ = dark;
}

bool ReportTableModel::isPageLoaded(int row) const
{
    return pages_.count(row / pageSize) > 0;
}

// Null means out of range or not loaded yet, and the latter also queues the page. Were pageSize
// 50, row 120 would be page 2, offset 20. The pointer lasts only until the cache is next cleared,
// so don't keep it.
const TempDataModel* ReportTableModel::rowAt(int row) const
{
    if (row < 0 || size_t(row) >= ids_.size())
        return nullptr;
    const int page = row / pageSize;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        requestPage(page);
        return nullptr;
    }
    const size_t offset = size_t(row % pageSize);
    return offset < it->second.size() ? &it->second[offset] : nullptr;
}

void ReportTableModel::requestPage(int page) const
{
    // A page already asked for is not queued again; a failed read removes its mark, so the next
    // paint can retry.
    if (!requested_.insert(page).second)
        return;
    const size_t first = size_t(page) * pageSize;
    const size_t last = std::min(ids_.size(), first + pageSize);
    std::vector<int64_t> ids(ids_.begin() + std::ptrdiff_t(first), ids_.begin() + std::ptrdiff_t(last));
    auto* self = const_cast<ReportTableModel*>(this);
    // Asked for while the view paints: the answer must not change the model under the painter.
    QTimer::singleShot(0, self, [self, page, ids = std::move(ids), generation = generation_] {
        // New ids may have been set between the paint and this call, which would make the copied
        // ids obsolete.
        if (generation == self->generation_)
            self->loadPage(page, ids);
    });
}

void ReportTableModel::loadPage(int page, const std::vector<int64_t>& ids)
{
    auto* self = this;
    SqlHelperVoyage::getTempReportDataIdsVise(ids)
        .then(
            life_.context(), life_([self, page, ids, generation = generation_](std::vector<TempDataModel> rows) {
                if (generation != self->generation_)
                    return;
                // A row deleted since keeps its place, empty, until the ids are set again.
                std::vector<TempDataModel> placed(ids.size());
                // One forward pass, which relies on rows arriving in the order of ids. For ids 7,
                // 8, 9 and rows 7, 9, the second slot stays empty and 9 lands in the third.
                size_t at = 0;
                for (size_t i = 0; i < ids.size() && at < rows.size(); ++i) {
                    if (rows[at].idReport == ids[i])
                        placed[i] = std::move(rows[at++]);
                }
                // A full cache is dropped whole, along with the marks, so that dropped pages can
                // be requested again. This page keeps its mark because it is stored next.
                if (self->pages_.size() >= keptPages) {
                    self->pages_.clear();
                    self->requested_.clear();
                    self->requested_.insert(page);
                }
                self->pages_[page] = std::move(placed);
                const int firstRow = page * pageSize;
                emit self->dataChanged(self->index(firstRow, 0),
                    self->index(std::min(self->rowCount(), firstRow + pageSize) - 1, self->columnCount() - 1));
            }))
        .onFailed(life_.context(), life_([self, page](const std::exception&) { self->requested_.erase(page); }));
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ids_.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Other roles leave before rowAt, so a tooltip or size query never causes a store read.
    if (role != Qt::DisplayRole && role != Qt::ForegroundRole && role != Qt::BackgroundRole)
        return {};
    const TempDataModel* row = rowAt(index.row());
    // Until its page arrives a cell shows blank text and the view's default colours.
    if (!row)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    const ReportColumn column = columns_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(reportCellText(*row, column));
    case Qt::ForegroundRole:
        return QBrush(ColorConst::of(
            reportCellIsRed(table_, column, *row, rules_) ? ColorRole::alertText : ColorRole::text, dark_));
    default:
        // Readings from an exchange or the loading-information form carry no creation stamp.
        if (table_ == ReportTable::Filter || row->createdTempReportDate)
            return {};
        return QBrush(ColorConst::of(ColorRole::unstampedRowFill, dark_));
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(reportColumnHeader(table_, columns_[size_t(section)]));
}

#include "moc_report_table_model.cpp"
