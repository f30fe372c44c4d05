#pragma once

#include "kit/look/painted_content.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <optional>
#include <vector>

class QLabel;

namespace ship {

// One card of a patrol list: a bold title, muted lines under it, and icon actions at the right.
struct PatrolCard {
    enum Action { edit, remove, forward, checkOn, checkOff };
    // A line with a text at the right and, when set, a dot (green when on, grey when off).
    struct Row {
        QString left;
        QString right;
        std::optional<bool> dot;
    };
    QString title;
    QStringList lines;
    std::vector<Action> actions;
    bool selected = false;
    // Drawn in a green that reads on the card (an active patrol's name).
    bool titleHighlighted = false;
    std::vector<Row> rows = {};
};

class PatrolCardModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setCards(std::vector<PatrolCard> cards);
    const PatrolCard& card(int row) const { return cards_.at(size_t(row)); }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cards_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<PatrolCard> cards_;
};

// A scrolling list of cards over a model; an empty list shows its empty text in the middle.
class PatrolCardList : public QListView, public PaintedContent {
    Q_OBJECT
public:
    explicit PatrolCardList(const QString& emptyText, QWidget* parent = nullptr);
    void setCards(std::vector<PatrolCard> cards);
    PatrolCardModel* cards() const { return model_; }
    // The icons and round checks of the cards in view.
    std::vector<QRect> paintedMarks() const override;

signals:
    void actionTriggered(int row, PatrolCard::Action action);
    void cardClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PatrolCardModel* model_;
    QLabel* empty_;
};

class PatrolCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PatrolCardDelegate(PatrolCardList* list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    static QRect actionRect(const QRect& card, int actionIndex, int actionCount);
    static QRect cardRect(const QRect& item) { return item.adjusted(0, 4, 0, -4); }

private:
    const QWidget* theme() const;
    PatrolCardList* list_;
};

} // namespace ship
