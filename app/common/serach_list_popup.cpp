/*
 * Shows containers as a list of tick boxes that a search text narrows, and stores the ticked ones
 * as a preference. The constructor sets every container's mark from the given filter list, then
 * builds one box per container. From then on three things move together: the container's mark, its
 * entry in the selected list and its box. Typing only hides or shows boxes, so ticks on hidden
 * rows stay. The list is written to the preferences by the Apply button alone; the close icon ends
 * the dialog without writing.
 */
#include "common/serach_list_popup.h"

#include "common/color_const.h"
#include "common/common_widget.h"
#include "platform/preferences_store.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QIcon paintedIcon(const QColor& color, bool magnifier)
{
    // Drawn at 40 pixels, twice the 20 the close button shows. A new pixmap's content is
    // undefined, so it is filled before painting.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap));
    if (magnifier) {
        painter.drawEllipse(QRectF(8, 8, 18, 18));
        painter.drawLine(QPointF(23.5, 23.5), QPointF(32, 32));
    } else {
        painter.drawLine(QPointF(11, 11), QPointF(29, 29));
        painter.drawLine(QPointF(29, 11), QPointF(11, 29));
    }
    return QIcon(pixmap);
}

// QString folds case for non-ASCII letters too, which a byte-wise conversion of the UTF-8 text
// would miss.
QString lowerText(const std::string& text)
{
    return QString::fromStdString(text).toLower();
}

} // namespace

// The entry is both the row's label and the key by which a container is found in the selected
// list, so a changed format would stop earlier entries from matching. Number "ABCU1234567" with
// position "010203" gives "ABCU1234567 - 010203"; a missing part is left empty.
std::string SearchListPopup::entryOf(const DataInfo& container)
{
    return container.containerNumber.value_or("") + " - " + container.baroti.value_or("");
}

// A container matches when the search text occurs anywhere in at least one of the ten listed
// fields, whatever the case. Absent fields are skipped, so a container with none of them matches
// nothing, not even an empty text.
bool SearchListPopup::matches(const DataInfo& container, const std::string& searchText)
{
    const QString needle = lowerText(searchText);
    const DataInfo::Text DataInfo::*searched[] = { &DataInfo::containerNumber, &DataInfo::containerType,
        &DataInfo::baroti, &DataInfo::temp, &DataInfo::cargoWeightMt, &DataInfo::nameOfCargo,
        &DataInfo::portOfDestination, &DataInfo::portOfOrigin, &DataInfo::c02, &DataInfo::o2 };
    return std::any_of(std::begin(searched), std::end(searched), [&](auto member) {
        const DataInfo::Text& value = container.*member;
        return value && lowerText(*value).contains(needle);
    });
}

SearchListPopup::SearchListPopup(
    std::vector<DataInfo>& containers, const std::vector<std::string>& filterList, QWidget* parent)
    : ModalDialog(parent, false)
    , containers_(containers)
    , selectedList_(filterList)
    , searchController_(new QLineEdit)
{
    setObjectName("SearchListPopup");
    setWindowTitle("Searched containers");
    // Overwrites marks left from before: a container whose entry is not in the filter list is
    // unmarked.
    for (DataInfo& container : containers_)
        container.selected
            = std::find(selectedList_.begin(), selectedList_.end(), entryOf(container)) != selectedList_.end();

    CommonWidget::applyContainerSize(this);
    const QWidget* window = parent ? parent->window() : nullptr;
    // Without a parent a window of 1280 by 720 is assumed. The height is the window's less the
    // dialog margins, but at least 360: margins of 40 above and below would give 720 - 80 = 640.
    const int windowHeight = window ? window->height() : 720;
    const QMargins padding = CommonWidget::dialogPadding(window ? window->width() : 1280, windowHeight);
    resize(CommonWidget::containerSize().maxWidth, qMax(360, windowHeight - padding.top() - padding.bottom()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 20);
    layout->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel("Searched containers");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 17px; font-weight: 600;");
    auto* close = new QToolButton;
    close->setObjectName("closeIcon");
    close->setIcon(paintedIcon(ColorConst::blackColor(this), false));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setToolTip("Close");
    connect(close, &QToolButton::clicked, this, [this] { finish(true); });
    // An empty space as wide as the close button balances it, so the title is centred on the
    // dialog and not on what the button leaves over.
    titleRow->addSpacing(close->sizeHint().width());
    titleRow->addWidget(title, 1);
    titleRow->addWidget(close);
    layout->addLayout(titleRow);

    searchController_->setPlaceholderText("Search...");
    searchController_->addAction(paintedIcon(QColor(0xFF0077B6), true), QLineEdit::LeadingPosition);
    QAction* clearAction
        = searchController_->addAction(paintedIcon(QColor(0xFF757575), false), QLineEdit::TrailingPosition);
    clearAction->setObjectName("clearSearch");
    connect(clearAction, &QAction::triggered, this, [this] {
        // Clearing the field emits textChanged, whose handler below brings back all rows; no
        // separate call to applyFilter is needed.
        searchController_->clear();
        searchController_->clearFocus();
    });
    connect(searchController_, &QLineEdit::textChanged, this, [this](const QString& text) {
        searchText_ = text.toStdString();
        applyFilter();
    });
    layout->addWidget(searchController_);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    list->setObjectName("searchRows");
    auto* rowsLayout = new QVBoxLayout(list);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(2);
    buildRows(rowsLayout);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* clearButton = new QPushButton("Clear");
    clearButton->setProperty("buttonStyle", "outlined");
    auto* applyButton = new QPushButton("Apply");
    connect(clearButton, &QPushButton::clicked, this, [this] { clear(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    buttons->addWidget(clearButton);
    buttons->addWidget(applyButton);
    layout->addLayout(buttons);
}

// Fills rows_ so that box i belongs to containers_[i]. The filter and the tick handler rely on
// this, so the containers must not be reordered, inserted or removed while the dialog is in use.
// With no containers a notice takes the place of the boxes and rows_ stays empty.
void SearchListPopup::buildRows(QVBoxLayout* layout)
{
    if (containers_.empty()) {
        auto* empty = new QLabel("No data available for this filter.");
        empty->setObjectName("emptyText");
        empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(empty, 1);
        return;
    }
    for (std::size_t i = 0; i < containers_.size(); ++i) {
        auto* box = new QCheckBox(QString::fromStdString(entryOf(containers_[i])));
        // Set before the signal is connected: otherwise the initial tick would reach toggle, which
        // would find the entry in the selected list and take it out.
        box->setChecked(containers_[i].selected);
        box->setStyleSheet("QCheckBox { padding: 8px 4px; font-size: 15px; }");
        connect(box, &QCheckBox::toggled, this, [this, i](bool checked) { toggle(i, checked); });
        rows_.push_back(box);
        layout->addWidget(box);
    }
    layout->addStretch(1);
}

// Gives null for an index past the last box, and so for every index when there are no containers.
QCheckBox* SearchListPopup::row(std::size_t index) const
{
    return index < rows_.size() ? rows_[index] : nullptr;
}

void SearchListPopup::applyFilter()
{
    // An empty text is handled here and not left to matches, which would hide a container that has
    // none of the searched fields. This test also guards the dereference of searchText_ below,
    // which is unset until the first change of the field.
    const bool showAll = !searchText_ || searchText_->empty();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setVisible(showAll || matches(containers_[i], *searchText_));
}

void SearchListPopup::toggle(std::size_t index, bool checked)
{
    containers_[index].selected = checked;
    const std::string entry = entryOf(containers_[index]);
    // An entry not yet in the list goes to its end; one already there is taken out.
    auto found = std::find(selectedList_.begin(), selectedList_.end(), entry);
    if (found != selectedList_.end())
        selectedList_.erase(found);
    else
        selectedList_.push_back(entry);
}

void SearchListPopup::clear()
{
    for (DataInfo& container : containers_)
        container.selected = false;
    selectedList_.clear();
    for (QCheckBox* box : rows_) {
        // Signals are held back because toggle would not find the entry in the list just emptied
        // and would add it again.
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
}

void SearchListPopup::apply()
{
    try {
        PreferencesStore::instance().setStringList(preferenceKey, selectedList_);
    } catch (const std::exception& e) {
        CommonWidget::commonToast(QString::fromUtf8(e.what()));
        // When storing fails, the dialog stays open with its ticks, so the user can try again.
        return;
    }
    finish(true);
}
