/*
 * Builds two dialogs from shared pieces: a card under a title band and a row of buttons pushed to
 * the right. The first shows itself and returns a future of the chosen option. The second lists
 * the rows already present through a model over the shared list and is returned unshown, so its
 * caller has to show it. Its Add button runs the caller's work, then closes the dialog on success
 * or lets the user try again after a failure.
 */
#include "ui/reports/sync_temp_data_dialogs.h"

#include "kit/dialogs/modal_dialog.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "platform/core/lifetime.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int sidePadding = 24;
constexpr int listRowHeight = 32;

// The dialog's title on the brand blue, across the card's whole width.
QLabel* titleBand(const QString& title)
{
    auto* band = new QLabel(title);
    band->setObjectName("dialogBand");
    band->setFont(FontConstStyle::titleStyle());
    band->setContentsMargins(sidePadding, 14, sidePadding, 14);
    // A colour of the window's style sheet outranks a palette: the band names its own.
    band->setStyleSheet(QString("QLabel#dialogBand { background-color: %1; color: %2; }")
                            .arg(ColorConst::blueColor().name(), ColorConst::onBlueColor().name()));
    return band;
}

// The layout made here is a QVBoxLayout, which both callers rely on when they cast
// dialog->layout(). Its side margins are zero so that the band reaches the card's edges; content
// added later brings its own side padding.
ModalDialog* bandedDialog(QWidget* parent, const QString& title, const QString& name)
{
    auto* dialog = new ModalDialog(parent, true);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    CommonWidget::applyContainerSize(dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(14);
    layout->addWidget(titleBand(title));
    return dialog;
}

QHBoxLayout* buttonRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    row->setSpacing(12);
    // The stretch comes first and takes the spare width, which leaves the buttons at the right.
    row->addStretch(1);
    return row;
}

// The present rows as two columns, container number left and user name right, read from the shared
// rows only for the lines shown.
class SameReportListModel : public QAbstractTableModel {
public:
    // The list must not be null, as the row count reads it without a check. The model keeps a
    // share of it for as long as it lives.
    SameReportListModel(std::shared_ptr<const std::vector<TempDataModel>> rows, QObject* parent)
        : QAbstractTableModel(parent)
        , rows_(std::move(rows))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_->size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole)
            return alignment(index.column());
        if (role != Qt::DisplayRole)
            return {};
        const TempDataModel& reading = (*rows_)[std::size_t(index.row())];
        // The field is chosen first, so a missing container number and a missing user name both
        // end as an empty cell.
        return QString::fromStdString((index.column() == 0 ? reading.containerNo : reading.userName).value_or(""));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        // Headings use the alignment of their cells, so each stands over its own texts.
        if (role == Qt::TextAlignmentRole)
            return alignment(section);
        if (role == Qt::DisplayRole)
            return section == 0 ? QStringLiteral("Container Number") : QStringLiteral("Username");
        return {};
    }

private:
    static int alignment(int column) { return int((column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter); }

    std::shared_ptr<const std::vector<TempDataModel>> rows_;
};

QTableView* sameReportList(std::shared_ptr<const std::vector<TempDataModel>> rows)
{
    auto* list = new QTableView;
    list->setObjectName("sameReportList");
    // A view does not take ownership of its model. Making the list the parent lets the model, and
    // its share of the rows, go when the list goes.
    list->setModel(new SameReportListModel(std::move(rows), list));
    list->setShowGrid(false);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFont(FontConstStyle::referenceBodyStyle());
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The dialog's height is worked out from this same row height, so the two have to stay equal.
    list->verticalHeader()->setDefaultSectionSize(listRowHeight);
    QHeaderView* header = list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setFont(FontConstStyle::referenceSectionTitleStyle());
    return list;
}

} // namespace

QFuture<int> SyncTempDataDialogs::syncDataOptionPopup(QWidget* parent)
{
    ModalDialog* dialog = bandedDialog(parent, "Sync Temp Data", "syncDataOptionDialog");
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    auto* question = new QLabel("Sync ongoing temp report only??");
    question->setObjectName("dialogContent");
    question->setWordWrap(true);
    question->setContentsMargins(sidePadding, 4, sidePadding, 4);
    layout->addWidget(question);
    QHBoxLayout* row = buttonRow();
    const std::pair<const char*, Choice> buttons[]
        = { { "Sync all days", syncAllDays }, { "Sync ongoing only", syncOngoingOnly } };
    for (const auto& [text, choice] : buttons) {
        auto* button = new QPushButton(text);
        // The object names differ by choice, which lets each button be found apart from its text.
        button->setObjectName(choice == syncAllDays ? "syncAllDaysButton" : "syncOngoingOnlyButton");
        // Keeps Enter from pressing a button merely because it has the focus or comes first.
        button->setAutoDefault(false);
        // The choice is copied into the handler, which outlives the local array it was read from.
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, choice = choice] { dialog->finish(choice); });
        row->addWidget(button);
    }
    layout->addLayout(row);
    // Comes after the rows are added, so that the size hint counts them.
    dialog->resize(CommonWidget::containerSize().maxWidth - 120, dialog->sizeHint().height());
    // Closing without a choice gives an invalid value. It needs its own case because toInt() would
    // turn it into 0, which is syncAllDays.
    return dialog->showModal().then(
        [](const QVariant& choice) { return choice.isValid() ? choice.toInt() : int(dismissed); });
}

// The rows must not be null. The Add handler holds the Lifetime by reference, so that object has
// to exist for as long as the button can be tapped.
ModalDialog* SyncTempDataDialogs::sameReportDateAndTimeDataPopup(QWidget* parent, const Lifetime& life,
    std::shared_ptr<const std::vector<TempDataModel>> rows, std::function<QFuture<void>()> add)
{
    // Taken before the rows are moved into the list; the count line and the list height both need
    // it.
    const int rowCount = int(rows->size());
    ModalDialog* dialog = bandedDialog(parent, "Same Temp Report", "sameTempReportDialog");
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    auto* count = new QLabel(QString::number(rowCount) + " Containers have same temp report");
    count->setObjectName("dialogContent");
    count->setWordWrap(true);
    count->setContentsMargins(sidePadding, 0, sidePadding, 0);
    layout->addWidget(count);
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(sidePadding, 0, sidePadding, 0);
    QTableView* list = sameReportList(std::move(rows));
    listRow->addWidget(list);
    layout->addLayout(listRow);

    QHBoxLayout* row = buttonRow();
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("cancelButton");
    cancel->setProperty("buttonStyle", "text");
    cancel->setAutoDefault(false);
    // Finishes without a value, so nothing is added.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    auto* addButton = new QPushButton("Add");
    addButton->setObjectName("addButton");
    addButton->setAutoDefault(false);
    // Shared because the click handler and the failure continuation both use it after this
    // function has returned.
    auto busy = std::make_shared<bool>(false);
    QObject::connect(addButton, &QPushButton::clicked, dialog, [dialog, &life, add = std::move(add), busy] {
        // A second tap while the work runs is ignored, so the same rows are not added twice. The
        // flag falls again only on failure, since success closes the dialog.
        if (*busy)
            return;
        *busy = true;
        CommonWidget::loadingWidget(dialog, true);
        // The dialog closes with its screen, and may close before it.
        QPointer<ModalDialog> open(dialog);
        add()
            .then(life.context(), life([open] {
                // The dialog may be gone by the time the work ends; the pointer is then null and
                // nothing is left to close.
                if (!open)
                    return;
                CommonWidget::loadingWidget(open, false);
                open->finish();
            }))
            .onFailed(life.context(), life([open, busy](const std::exception& e) {
                *busy = false;
                if (open)
                    CommonWidget::loadingWidget(open, false);
                // Shown even when the dialog is gone, so a failed addition does not pass
                // unnoticed.
                CommonWidget::commonToast(QString::fromUtf8(e.what()));
            }));
    });
    row->addWidget(cancel);
    row->addWidget(addButton);
    layout->addLayout(row);

    // Up to eight rows are shown in full and the rest scroll: 3 rows take 96 pixels, 20 rows take
    // 256, plus the header and 4 more.
    const int listHeight = list->horizontalHeader()->sizeHint().height() + qMin(rowCount, 8) * listRowHeight + 4;
    list->setFixedHeight(listHeight);
    // Follows the fixed list height, which the dialog's size hint has to include.
    dialog->resize(CommonWidget::containerSize().maxWidth - 60, dialog->sizeHint().height());
    return dialog;
}
