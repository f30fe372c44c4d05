/*
 * Shows patrol cards as rows of a list view: the model holds them, the delegate measures and
 * paints them, and the view adds the empty text. Nothing on a card is a widget of its own, so
 * painting, clicks and paintedMarks all get their places from cardRect and actionRect. A click
 * goes from the delegate out through the view's signals with the row number. The height from
 * sizeHint has to follow the same steps as paint, or text is cut off or leaves gaps.
 */
#include "ship/widgets/patrol_card_list.h"

#include "kit/look/color_const.h"
#include "ship/constant/patrol_styles.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_icons.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ship {

namespace {
constexpr int padding = 12;
constexpr int actionSize = 32;
constexpr int lineGap = 2;
constexpr int rowGap = 8;
constexpr int dotSize = 12;

// The part of a card left for text, inside the padding and clear of the action column. A card 300
// wide with two actions leaves 300 - 24 - 64 = 212.
QRect textArea(const QRect& card, int actionCount)
{
    return card.adjusted(padding, padding, -padding - actionCount * actionSize, -padding);
}
} // namespace

void PatrolCardModel::setCards(std::vector<PatrolCard> cards)
{
    // The reset tells the view to forget its rows and measure the new cards. Indexes and card
    // references taken before it are no longer valid.
    beginResetModel();
    cards_ = std::move(cards);
    endResetModel();
}

QVariant PatrolCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(cards_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return cards_[size_t(index.row())].title;
    if (role == Qt::AccessibleDescriptionRole)
        return cards_[size_t(index.row())].lines.join("\n");
    // Only a highlighted title has a colour here. For other cards the role falls through to an
    // empty value, which paint reads as the normal title colour.
    if (role == Qt::ForegroundRole && cards_[size_t(index.row())].titleHighlighted)
        return QBrush(ColorConst::successColor(nullptr)); // a green that reads on the card in both looks
    return {};
}

// The model and the delegate are children of the list and go with it. The empty text is a child of
// the viewport, so it lies over the area where the cards would be.
PatrolCardList::PatrolCardList(const QString& emptyText, QWidget* parent)
    : QListView(parent)
    , model_(new PatrolCardModel(this))
    , empty_(new QLabel(emptyText, viewport()))
{
    setModel(model_);
    setItemDelegate(new PatrolCardDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Cards take the viewport's width: when the scroll bar comes or goes they are measured again,
    // never cut at the right behind a sideways scroll bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet("QListView { background: transparent; }");
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setStyleSheet(PatrolText::body(this).styleSheet());
    empty_->setObjectName("patrolEmptyText");
}

void PatrolCardList::setCards(std::vector<PatrolCard> cards)
{
    // The emptiness is read before the move on the next line, which leaves the vector without
    // dependable contents.
    empty_->setVisible(cards.empty());
    model_->setCards(std::move(cards));
}

std::vector<QRect> PatrolCardList::paintedMarks() const
{
    std::vector<QRect> marks;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QRect item = visualRect(model_->index(row, 0));
        // Rows scrolled out of view are left out; a row that is partly visible counts with all its
        // actions.
        if (!item.intersects(viewport()->rect()))
            continue;
        const QRect box = PatrolCardDelegate::cardRect(item);
        const int count = int(model_->card(row).actions.size());
        // visualRect works in viewport coordinates, so the viewport's position is added to give
        // places within the list widget itself.
        for (int i = 0; i < count; ++i)
            marks.push_back(PatrolCardDelegate::actionRect(box, i, count).translated(viewport()->pos()));
    }
    return marks;
}

void PatrolCardList::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, as it lays out the list; the empty text then takes the viewport's
    // area and stays centred.
    QListView::resizeEvent(event);
    empty_->setGeometry(viewport()->rect());
}

// The list's own palette is see-through (its style sheet), so colours follow the window's look.
const QWidget* PatrolCardDelegate::theme() const
{
    return list_->window();
}

PatrolCardDelegate::PatrolCardDelegate(PatrolCardList* list)
    : QStyledItemDelegate(list)
    , list_(list)
{
}

// Actions stand in a row that ends at the card's right padding, the last one rightmost, centred in
// height. For a card from x 0, 300 wide, with two actions, the right edge is 299 - 12 + 1 = 288,
// so they start at 224 and 256. The + 1 is there because QRect::right() is the last pixel inside.
QRect PatrolCardDelegate::actionRect(const QRect& card, int actionIndex, int actionCount)
{
    const int right = card.right() - padding + 1;
    const int left = right - (actionCount - actionIndex) * actionSize;
    return QRect(left, card.center().y() - actionSize / 2, actionSize, actionSize);
}

QSize PatrolCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const PatrolCard& card = list_->cards()->card(index.row());
    // The option may come without a width, and then the viewport's is used. Below 200 the text is
    // measured as if the card were 200 wide.
    const int width = std::max(200, option.rect.width() > 0 ? option.rect.width() : list_->viewport()->width());
    // Only the width matters for wrapping; the height of 1000 is just room to measure in.
    const QRect text = textArea(QRect(0, 0, width, 1000), int(card.actions.size()));
    // An empty title is measured as a space, so it still takes one line, as it does in paint.
    int height = QFontMetrics(PatrolText::cardTitle(theme()).font)
                     .boundingRect(text, Qt::TextWordWrap, card.title.isEmpty() ? " " : card.title)
                     .height();
    const QFontMetrics detail(PatrolText::cardDetail(theme()).font);
    for (const QString& line : card.lines)
        height += lineGap + detail.boundingRect(text, Qt::TextWordWrap, line.isEmpty() ? " " : line).height();
    const QFontMetrics body(PatrolText::body(theme()).font);
    // Rows are never wrapped, so each one adds a fixed height, the same step paint takes.
    height += int(card.rows.size()) * (body.height() + rowGap);
    // A card is at least as high as one action with its padding; the last 8 are the 4 above and 4
    // below that cardRect takes off. With a title 20 high and nothing else, that is max(44, 56) +
    // 8 = 64.
    return QSize(width, std::max(height + 2 * padding, actionSize + 2 * padding) + 8);
}

void PatrolCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const PatrolCard& card = list_->cards()->card(index.row());
    const QRect box = cardRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Drawn one pixel inside the box, so the two-pixel border of a selected card is not cut at the
    // edge.
    path.addRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 10, 10);
    painter->fillPath(path,
        card.selected ? ColorConst::of(ColorRole::patrolSelectedCard, theme())
                      : ColorConst::of(ColorRole::patrolCard, theme()));
    if (card.selected) {
        painter->setPen(QPen(ColorConst::of(ColorRole::patrolChecked, theme()), 2));
        painter->drawPath(path);
    }
    QRect text = textArea(box, int(card.actions.size()));
    const TextStyle title = PatrolText::cardTitle(theme());
    painter->setFont(title.font);
    const QVariant highlighted = index.data(Qt::ForegroundRole);
    painter->setPen(highlighted.isValid() ? highlighted.value<QBrush>().color() : title.color);
    QRect drawn;
    painter->drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, card.title, &drawn);
    // Moves down by what was really drawn, but by no less than one line, so an empty text keeps
    // the place sizeHint gave it.
    text.setTop(text.top() + std::max(drawn.height(), QFontMetrics(title.font).height()));
    const TextStyle detail = PatrolText::cardDetail(theme());
    painter->setFont(detail.font);
    painter->setPen(detail.color);
    for (const QString& line : card.lines) {
        text.setTop(text.top() + lineGap);
        painter->drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line, &drawn);
        text.setTop(text.top() + std::max(drawn.height(), QFontMetrics(detail.font).height()));
    }
    const TextStyle body = PatrolText::body(theme());
    painter->setFont(body.font);
    const int rowHeight = QFontMetrics(body.font).height();
    for (const PatrolCard::Row& row : card.rows) {
        text.setTop(text.top() + rowGap);
        QRect line(text.left(), text.top(), text.width(), rowHeight);
        // A row without a dot value gets no dot and keeps its full width; a value of false still
        // draws one, in the off colour.
        if (row.dot) {
            const QRect dot(line.right() - dotSize, line.center().y() - dotSize / 2, dotSize, dotSize);
            painter->setPen(Qt::NoPen);
            painter->setBrush(
                ColorConst::of(*row.dot ? ColorRole::patrolChecked : ColorRole::patrolCheckBorder, theme()));
            painter->drawEllipse(dot);
            line.setRight(dot.left() - 8);
        }
        painter->setPen(body.color);
        painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter, row.right);
        const int rightWidth = QFontMetrics(body.font).horizontalAdvance(row.right) + 12;
        painter->drawText(line.adjusted(0, 0, -rightWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(body.font).elidedText(row.left, Qt::ElideRight, std::max(0, line.width() - rightWidth)));
        text.setTop(text.top() + rowHeight);
    }
    for (size_t i = 0; i < card.actions.size(); ++i) {
        // The icon is drawn 4 pixels inside its area, so 24 across, while editorEvent takes clicks
        // on the full 32.
        const QRect area = actionRect(box, int(i), int(card.actions.size())).adjusted(4, 4, -4, -4);
        switch (card.actions[i]) {
        case PatrolCard::edit:
            PatrolIcons::icon(PatrolIcons::edit, ColorConst::of(ColorRole::patrolEdit, theme())).paint(painter, area);
            break;
        case PatrolCard::remove:
            PatrolIcons::icon(PatrolIcons::remove, ColorConst::of(ColorRole::patrolDelete, theme()))
                .paint(painter, area);
            break;
        case PatrolCard::forward:
            PatrolIcons::icon(PatrolIcons::forward, ColorConst::of(ColorRole::patrolDetailText, theme()))
                .paint(painter, area);
            break;
        case PatrolCard::checkOn:
        case PatrolCard::checkOff: {
            paintRoundCheck(*painter, QRectF(area.center() - QPointF(11, 11), QSizeF(22, 22)),
                card.actions[i] == PatrolCard::checkOn);
            break;
        }
        }
    }
    painter->restore();
}

bool PatrolCardDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Acts on the release alone. Other events are reported as not handled and stay with the view.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const PatrolCard& card = list_->cards()->card(index.row());
    const QRect box = cardRect(option.rect);
    for (size_t i = 0; i < card.actions.size(); ++i) {
        // Uses the same rectangles as paint, so what is clicked is what is seen. Actions are
        // tested before the card, and a click on one does not count as a card click too.
        if (actionRect(box, int(i), int(card.actions.size())).contains(at)) {
            // A slot may call setCards, which replaces the vector that card refers to, so nothing
            // reads card after this signal.
            emit list_->actionTriggered(index.row(), card.actions[i]);
            return true;
        }
    }
    // The gap between two cards belongs to the item but not to the box, so a release there sends
    // no signal.
    if (box.contains(at))
        emit list_->cardClicked(index.row());
    return true;
}

} // namespace ship

#include "moc_patrol_card_list.cpp"
