/*
 * Shows the plan's rows without a container number and those with an invalid position, in one
 * table for each list that has rows. The constructor builds the tables over lists shared with the
 * plan, so long lists need no widget per row. OK then runs confirm: it closes at once when no
 * positions are listed, or waits for the state to handle them and closes with its result.
 */
#include "ui/plan/container_layout_screen_invalid_data_dialog.h"

#include "models/data_info.h"
#include "ui/plan/container_layout_screen_state.h"

#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "ui/plan/invalid_rows_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLabel* sectionTitle(const QString& text)
{
    auto* line = new QLabel(text);
    line->setWordWrap(true);
    FontConstStyle::setRole(line, TextRole::formLabel);
    return line;
}

// One section's rows behind a table view; the column titles are the view's header. The view is as tall
// as its rows up to a limit, then scrolls. Every row is as tall as the first: measuring each one held the
// window for seconds over tens of thousands of rows.
QTableView* tableOf(QAbstractItemModel* model, const char* name)
{
    auto* view = new QTableView;
    view->setObjectName(name);
    view->setModel(model);
    // A view does not own the model it is given; the parent makes the model go with the view.
    model->setParent(view);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->horizontalHeader()->setHighlightSections(false);
    FontConstStyle::setRole(view->horizontalHeader(), TextRole::formLabel);
    view->setShowGrid(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The columns are stretched to the width of the view, so there is nothing to scroll sideways.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Enter stays with the OK button.
    view->setFocusPolicy(Qt::NoFocus);
    // Measured while rows can still be resized; the fixed mode set below then gives this height to
    // the others without looking at them.
    if (model->rowCount() > 0)
        view->resizeRowToContents(0);
    const int rowHeight = model->rowCount() > 0 ? view->rowHeight(0) : 0;
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    if (rowHeight > 0)
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int rows = std::min(model->rowCount(), 8);
    // With a header of 28, rows of 30 and a frame of 1, three rows give 28 + 90 + 2 = 120, and
    // twenty rows count as eight: 28 + 240 + 2 = 270.
    view->setFixedHeight(view->horizontalHeader()->sizeHint().height() + rows * rowHeight + 2 * view->frameWidth());
    // A fixed height sets both limits. Beyond eight rows the upper one is lifted, so the table
    // starts at eight rows and grows with the dialog.
    if (model->rowCount() > 8)
        view->setMaximumHeight(QWIDGETSIZE_MAX);
    return view;
}

} // namespace

InvalidDataDialog::InvalidDataDialog(ContainerLayoutScreenState& state, QWidget* parent)
    : ModalDialog(parent, false)
    , state_(state)
{
    setObjectName("invalidDataDialog");
    setWindowTitle("Invalid Data");
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);

    auto* title = new QLabel("Invalid Data");
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName("invalidDataTitle");
    title->setProperty("dialogStrip", true);
    layout->addWidget(title);

    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(16, 8, 16, 8);
    lines->setSpacing(6);
    // An empty list gets neither title nor table.
    if (!state.plan().invalidNumberList.empty()) {
        lines->addWidget(sectionTitle(
            QString::number(state.plan().invalidNumberList.size()) + " Containers missing Container Number"));
        lines->addWidget(
            tableOf(new InvalidRowsModel(state.plan().invalidNumberList.shared(), InvalidRowsModel::Columns::number),
                "invalidNumberList"),
            1);
    }
    if (!state.plan().invalidPositionList.empty()) {
        // The gap separates two sections; without the first one it would be blank space at the
        // top.
        if (!state.plan().invalidNumberList.empty())
            lines->addSpacing(12);
        lines->addWidget(sectionTitle("These Containers have invalid baroti value"));
        lines->addWidget(tableOf(new InvalidRowsModel(state.plan().invalidPositionList.shared(),
                                     InvalidRowsModel::Columns::numberAndPosition),
                             "invalidPositionList"),
            1);
    }
    layout->addLayout(lines, 1);

    okButton_ = new QPushButton("OK");
    // Enter presses OK, as the tables take no focus.
    okButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    layout->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, &InvalidDataDialog::confirm);
}

// Missing numbers are only reported, so they alone need no work from the state, and the dialog
// closes with true.
void InvalidDataDialog::confirm()
{
    if (state_.plan().invalidPositionList.empty()) {
        finish(true);
        return;
    }
    // Disabled before the work starts, so a second click or Enter cannot ask for it again.
    okButton_->setEnabled(false);
    CommonWidget::loadingWidget(this, true);
    QPointer<InvalidDataDialog> self(this);
    state_.confirmInvalidData().then(life_.context(), life_([self](bool deleted) {
        if (!self)
            return;
        CommonWidget::loadingWidget(self, false);
        // Passes on what the state reports: whoever opened the dialog can tell false from true.
        self->finish(deleted);
    }));
}

#include "moc_container_layout_screen_invalid_data_dialog.cpp"
