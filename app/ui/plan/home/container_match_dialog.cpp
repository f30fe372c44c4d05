/*
 * Builds a modal summary of how the reefer manifest matched the bay plan, from counts and a list
 * of differences read out of the screen state while the constructor runs. The counts become lines
 * of text; a list that is not empty adds a table and an export button. The table works on the
 * dialog's own copy of the rows, while the export reads the state again when it is clicked, so the
 * two can differ if the state changes while the dialog is open. A click on a table row opens that
 * row's information page over the dialog.
 */
#include "ui/plan/home/container_match_dialog.h"
#include "ui/plan/home/container_match_opener.h"

#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/reefer_container_information.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Used for the rows' fixed height and for the table's total height; both must use the same value
// or the last row is cut off or followed by a gap.
constexpr int differenceRowHeight = 32;
constexpr int maximumShownRows = 8;

// The differences as the dialog's table shows them: number, the two set temperatures, the difference.
class DifferencesModel final : public QAbstractTableModel {
public:
    // The rows come by value and are moved in, so later changes to the list they came from cannot
    // invalidate the model's indexes.
    explicit DifferencesModel(std::vector<DataInfo> rows, QObject* parent)
        : QAbstractTableModel(parent)
        , rows_(std::move(rows))
    {
    }

    // The index is not checked: it must lie between 0 and rowCount() - 1. The reference is good
    // for as long as the model lives.
    const DataInfo& row(int index) const { return rows_[static_cast<size_t>(index)]; }

    int rowCount(const QModelIndex& parent) const override
    {
        // Qt asks this for children of a cell too; a flat table must answer 0 there, or the rows
        // would seem to nest.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole)
            return Qt::AlignCenter;
        if (role != Qt::DisplayRole)
            return {};
        const DataInfo& entry = row(index.row());
        // The column order must match the headings in headerData(): `temp` is the reefer side and
        // `setTempBaplie` the baplie side. A value that is absent shows as an empty cell.
        switch (index.column()) {
        case 0:
            return QString::fromStdString(entry.containerNumber.value_or(""));
        case 1:
            return QString::fromStdString(entry.temp.value_or(""));
        case 2:
            return QString::fromStdString(entry.setTempBaplie.value_or(""));
        default:
            return QString::fromStdString(entry.setPointDiff);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        // One heading for each of the four columns columnCount() reports. The section indexes the
        // array unchecked, so a new column needs a heading here, a case in data() and a higher
        // count.
        static const char* const headings[]
            = { "Container No.", "Set Temp\n(reefer)", "Set Temp\n(baplie)", "Set point\ndifference" };
        return QString::fromLatin1(headings[section]);
    }

private:
    std::vector<DataInfo> rows_;
};

// The label is made without a parent; the caller must put it in a layout, which hands it to the
// dialog.
QLabel* line(const QString& text, TextRole role, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    FontConstStyle::setRole(label, role);
    return label;
}

} // namespace

ContainerMatchDialog::ContainerMatchDialog(ContainerLayoutScreenState& state, QWidget* parent)
    : ModalDialog(parent, false)
{
    setObjectName("containerMatchDialog");
    setWindowTitle("Match Container");
    CommonWidget::applyContainerSize(this);
    // A copy, not a reference: it decides the width and whether the table appears, and then fills
    // the model.
    const std::vector<DataInfo> differences = state.manifest().manifestDifferences;
    resize(differences.empty() ? 420 : CommonWidget::containerSize().maxWidth, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(0);
    auto* title = new QLabel("Match Container");
    title->setObjectName("title");
    title->setProperty("dialogStrip", true);
    FontConstStyle::setRole(title, TextRole::dialogTitle);
    layout->addWidget(title);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(24, 16, 24, 8);
    content->setSpacing(10);
    content->addWidget(line(QStringLiteral("Match container count: %1").arg(state.manifest().manifestMatchCount),
        TextRole::dialogContent, "count"));
    // A count of zero points the user to the manifest's format; any other count explains the blue
    // outline on the plan.
    content->addWidget(line(state.manifest().manifestMatchCount != 0
            ? "See blue container box outline if baplie matched with reefer manifest"
            : "Check correct reefer manifest format imported, see instructions",
        TextRole::body, "countNote"));
    if (state.manifest().manifestInvalidTempCount != 0)
        content->addWidget(
            line(QStringLiteral("Invalid temp data count: %1").arg(state.manifest().manifestInvalidTempCount),
                TextRole::body, "invalidCount"));
    if (!differences.empty()) {
        content->addWidget(line("Containers with more that 0.1 deg temp difference between Baplie and Ref manifest",
            TextRole::body, "differencesNote"));
        auto* exportButton = new QPushButton("Export To Excel");
        exportButton->setObjectName("exportDifferences");
        // Keeps this button from becoming the default when it gets the focus; Ok holds that role.
        exportButton->setAutoDefault(false);
        // The dialog may outlive the state. The guarded pointer turns null when the state is
        // destroyed, and a click then does nothing.
        QPointer<ContainerLayoutScreenState> owner(&state);
        connect(exportButton, &QPushButton::clicked, this, [owner] {
            if (owner)
                owner->manifestImport().exportDifferencesData(owner->manifest().manifestDifferences);
        });
        auto* exportRow = new QHBoxLayout;
        exportRow->addWidget(exportButton);
        exportRow->addStretch(1);
        content->addLayout(exportRow);

        auto* table = new QTableView;
        table->setObjectName("differencesTable");
        // setModel() does not take ownership, so the table is made the model's parent and deletes
        // it.
        auto* model = new DifferencesModel(differences, table);
        table->setModel(model);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(differenceRowHeight);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tall enough for the rows, up to eight; a longer list scrolls.
        const int shownRows = std::min(model->rowCount({}), maximumShownRows);
        // Needs the model set first, as the row count and the header's height come from it. Three
        // rows give 3 * 32 = 96 pixels and twelve give 8 * 32 = 256, plus the header and the
        // frame's top and bottom edges.
        table->setFixedHeight(
            table->horizontalHeader()->sizeHint().height() + shownRows * differenceRowHeight + 2 * table->frameWidth());
        // The view shows the model directly, without a sorting proxy, so the clicked row number is
        // also the index into the rows.
        connect(table, &QTableView::clicked, this, [this, model](const QModelIndex& index) {
            ReeferContainerInformation::present(model->row(index.row()), this);
        });
        content->addWidget(table);
    }
    // Joining the outer layout is what gives the labels, button and table added so far the dialog
    // as their parent.
    layout->addLayout(content, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->addStretch(1);
    auto* ok = new QPushButton("Ok");
    ok->setObjectName("okButton");
    ok->setProperty("buttonStyle", "text");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { finish(); });
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

void presentContainerMatchDialog(ContainerLayoutScreenState& state, QWidget* parent)
{
    (new ContainerMatchDialog(state, parent))->showModal();
}

#include "moc_container_match_dialog.cpp"
