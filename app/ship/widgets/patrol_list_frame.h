#pragma once

#include "models/record_fields.h"

#include <QFuture>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Lifetime;
class QVBoxLayout;
class QWidget;

namespace ship {

class CustomButton;
class ListHolder;
class PatrolCardList;

// What the checkpoint, route and patrol list screens share: the title bar, the add button, the card
// list and the import and export buttons under it. Export writes the list as the module's text file;
// import lets the officer pick a file and hands its path on. The holder's overlay flag drives the
// screen's busy overlay, and every change of the holder redraws the screen.
struct PatrolListFrame {
    QVBoxLayout* column = nullptr;
    CustomButton* add = nullptr;
    PatrolCardList* list = nullptr;
    CustomButton* importButton = nullptr;
    CustomButton* exportButton = nullptr;

    struct Texts {
        QString title;
        QString add;
        QString empty; // shown by the card list when it holds no card
        QString importText;
        QString exportText;
    };

    // A list's records as the text file's array, each by its own toJson.
    template <class Record> static OrderedJson asJsonList(const std::vector<Record>& records)
    {
        OrderedJson list = OrderedJson::array();
        for (const Record& record : records)
            list.push_back(record.toJson());
        return list;
    }

    // `note`, when given, stands between the title bar and the add button.
    static PatrolListFrame build(QWidget* screen, const Texts& texts, QWidget* note = nullptr);

    // Wires export and import and ties the screen to its holder; `redraw` runs after every change and
    // after an import, while the screen's `life` lasts.
    // `exportName` is the text file's name part ("CheckPoints", ...).
    void connect(QWidget* screen, const Lifetime& life, const std::string& exportName,
        std::function<OrderedJson()> listAsJson, std::function<QFuture<void>(const std::string&)> importFile,
        ListHolder& holder, std::function<void()> redraw) const;
};

} // namespace ship
