/*
 * Paints readings from one shared, constant list. The model answers cells from it, a delegate
 * fills the background of unstamped rows before their text is drawn, and a header class paints its
 * own sections. SyncReadingsTable joins these, and setReadings swaps the list as a model reset
 * before refitting the columns. The order of the columns is kept in two places, headers() and the
 * model's data(), which have to agree.
 */
#include "ui/reports/sync_readings_table.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <memory>

// Keeps a list pointer that is not null, so counts, cells and shading read through it without a
// check.
class SyncReadingsTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    using Rows = std::vector<ReadingTableRow>;

    void setReadings(std::shared_ptr<const Rows> readings)
    {
        beginResetModel();
        // Null stands for no readings and becomes an empty list. The swap lies between the reset's
        // begin and end, so the view drops what it knew of the former rows.
        readings_ = readings ? std::move(readings) : std::make_shared<const Rows>();
        endResetModel();
    }
    // The row is not range-checked; it has to be below rowCount().
    bool unstamped(int row) const { return !(*readings_)[std::size_t(row)].stamped; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(readings_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        // Two columns come from fields of their own, the rest from the packed texts. The 22
        // headers fit a packedCount of 20.
        return parent.isValid() ? 0 : int(ReadingTableRow::packedCount) + 2;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        const ReadingTableRow& reading = (*readings_)[std::size_t(index.row())];
        // A missing date or time becomes empty text but the space stays, so a reading with only a
        // time starts with a space.
        if (index.column() == 0)
            return QString::fromStdString(reading.reportDate.value_or("") + " " + reading.reportTime.value_or(""));
        if (index.column() == 1)
            return QString::fromStdString(reading.containerNo.value_or(""));
        // Column 2 reads packed text 0, and column 21, the last header, reads packed text 19.
        const std::string_view text = reading.packed(std::size_t(index.column()) - 2);
        // The length is passed along because a string_view need not end in a null character.
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // value() gives an empty string for a section outside the list, where plain indexing would
        // not be allowed.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return SyncReadingsTable::headers().value(section);
        return {};
    }

private:
    // Starts empty instead of null, since the view asks for counts as soon as the model is set,
    // before any readings arrive.
    std::shared_ptr<const Rows> readings_ = std::make_shared<const Rows>();
};

namespace {

class ShadedRowDelegate : public QStyledItemDelegate {
public:
    ShadedRowDelegate(SyncReadingsTableModel* model, QWidget* view)
        : QStyledItemDelegate(view)
        , model_(model)
        , view_(view)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (model_->unstamped(index.row())) {
            // Filled before the base class paints, or the shade would cover the text.
            painter->fillRect(option.rect, ColorConst::of(ColorRole::unstampedRowFill, view_));
        }
        QStyleOptionViewItem plain(option);
        // The option is const, so a copy loses the selected, focused and hovered states; no
        // highlight then hides the shade.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    SyncReadingsTableModel* model_;
    QWidget* view_;
};

// The header row on the theme's grey shade, with the table's lines between its cells.
class ShadedHeader : public QHeaderView {
public:
    explicit ShadedHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The same painter goes on to other sections, so its pen and font are put back at the end.
        painter->save();
        painter->fillRect(rect, ColorConst::greyShade(this));
        painter->setPen(ColorConst::tableBorderColor(this));
        // Only the right and bottom edges are drawn, which leaves a single line between
        // neighbouring sections.
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->setPen(ColorConst::textColor(this));
        painter->setFont(font());
        painter->drawText(rect.adjusted(6, 0, -6, 0), Qt::AlignCenter,
            model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString());
        painter->restore();
    }
};

} // namespace

SyncReadingsTable::SyncReadingsTable(QWidget* parent)
    : FittedTableView(rowHeight, maxVisibleRows, new ShadedHeader(nullptr), parent)
    , model_(new SyncReadingsTableModel(this))
{
    setObjectName("recentReport");
    // As wide as the column it sits in; the columns beyond scroll sideways.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The model was made in the initializer list, so the view and the delegate can both be given
    // it here.
    setModel(model_);
    setItemDelegate(new ShadedRowDelegate(model_, this));
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(false);
    fitHeight();
}

QStringList SyncReadingsTable::headers()
{
    // Looked up by section number: a change of order here needs the same change in the model's
    // data().
    return { "Report Date&Time", "ContainerNo", "stowagePosition", "POL", "POD", "commodity", "Set Temp",
        "Loading Temp", "DAT", "RAT", "Fresh Air", "CO2(set)", "CO2(actual)", "O2(set)", "O2(actual)", "CA", "CT",
        "Ambient", "Sea", "Remark", "Error code", "User Name" };
}

void SyncReadingsTable::setReadings(std::shared_ptr<const std::vector<ReadingTableRow>> readings)
{
    model_->setReadings(std::move(readings));
    // Runs after the reset so that the new rows are already in the model.
    fitColumns(24);
}

bool SyncReadingsTable::isShaded(int row) const
{
    // Asks the same method as the delegate, so the answer agrees with what is painted.
    return model_->unstamped(row);
}

#include "moc_sync_readings_table.cpp"
