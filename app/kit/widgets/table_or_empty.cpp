/*
 * Stacks a "No data found" label and the given table as two pages, of which showRows() picks one.
 */
#include "kit/widgets/table_or_empty.h"

#include "kit/look/font_const_style.h"

#include <QLabel>

namespace {

constexpr int emptyIndex = 0;
constexpr int tableIndex = 1;

} // namespace

TableOrEmpty::TableOrEmpty(QWidget* table, QWidget* parent)
    : QStackedWidget(parent)
{
    auto* empty = new QLabel("No data found");
    empty->setObjectName("noDataFound");
    empty->setAlignment(Qt::AlignCenter);
    empty->setMinimumHeight(48);
    FontConstStyle::setRole(empty, TextRole::body);
    // The first page added becomes the current one, so the label shows until showRows(true) is
    // called.
    insertWidget(emptyIndex, empty);
    insertWidget(tableIndex, table);
}

void TableOrEmpty::showRows(bool hasRows)
{
    setCurrentIndex(hasRows ? tableIndex : emptyIndex);
}
