#pragma once

#include "ship/widgets/patrol_card_list.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace ship {

class CustomButton;
class ListHolder;

// What the route and patrol editors share: the title bar, an optional note, the name field under its
// label, the list of items to pick and "Save". A picked item's card shows the round check and the picked
// look; tapping a card or its check picks or drops the item. The holder's overlay flag drives the
// editor's busy overlay.
struct PatrolEditorFrame {
    QLineEdit* name = nullptr;
    PatrolCardList* list = nullptr;
    CustomButton* save = nullptr;

    struct Texts {
        QString title;
        QString note; // none when empty
        QString nameLabel;
        QString namePlaceholder;
        QString emptyList;
    };

    static PatrolEditorFrame build(QWidget* screen, const Texts& texts, const QString& name);
    // Wires the list to `toggle(row)` and "Save" to `save`, and the overlay to the holder.
    void connect(
        QWidget* screen, ListHolder& holder, std::function<void(int)> toggle, std::function<void()> save) const;

    static PatrolCard card(const QString& title, const QStringList& lines, bool picked);

    template <class Item> static bool isPicked(const std::vector<Item>& picks, const Item& item)
    {
        return std::find(picks.begin(), picks.end(), item) != picks.end();
    }
    // Adds `item` to the picks, or takes it out when it is there.
    template <class Item> static void toggle(std::vector<Item>& picks, const Item& item)
    {
        auto found = std::find(picks.begin(), picks.end(), item);
        if (found == picks.end())
            picks.push_back(item);
        else
            picks.erase(found);
    }
};

} // namespace ship
