#pragma once

#include "platform/services/connectivity_client.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QVariant>
#include <functional>

class QAction;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// What the sign-in, registration, verification, password-reset and profile screens share: their
// labelled fields, the no-internet dialog, the account date stamp, the patrol-store clean-up and the
// screens they open that live elsewhere.
class AccountFormParts {
public:
    // The least height of an account screen's line edit.
    static constexpr int fieldHeight = 48;

    // A label above a filled field of the text-field family; the field's line edit is returned (owned by
    // the layout's widget; TextField::of() gives the field). The Material icon `iconName` leads the field,
    // in the brand blue, or with `blueWhenFilled` in the hint colour until it holds text.
    static QLineEdit* addField(QVBoxLayout* layout, const QString& label, const QString& hint, const QString& iconName,
        bool password = false, bool blueWhenFilled = false);

    // The screen's page: a frameless scroll area in `outer` holding a column at most 600 wide (and at
    // least `minimumWidth`, when given), centred; the column's layout is returned.
    static QVBoxLayout* scrollColumn(QVBoxLayout* outer, int minimumWidth = 0);
    // A column 300 to 600 wide added to `centre`; its layout is returned.
    static QVBoxLayout* centredColumn(QHBoxLayout* centre);
    // The logo (`logoHeight` high), the product title and a rounded card in the card colour, all added
    // to `layout`; the card's layout is returned.
    static QVBoxLayout* addTitledCard(QVBoxLayout* layout, int logoHeight = 100);
    // "Contact Us", centred in `layout`, pushing the contact screen over `screen`.
    static void addContactButton(QWidget* screen, QVBoxLayout* layout);
    // A back arrow (the Material "arrow_back") that pops `screen`.
    static class QPushButton* backButton(QWidget* screen);
    // A bar holding only a back arrow (tool tip "Back") for `screen`, added to `outer`.
    static void addBackBar(QWidget* screen, QVBoxLayout* outer);
    // The password eye on `field`: each tap flips `obscured` (which must outlive the field) and
    // shows or hides the text; with `toolTips` the eye says what a tap will do.
    static QAction* addPasswordEye(QLineEdit* field, bool& obscured, bool toolTips);

    // A button that reads as a link (the theme fills ordinary buttons).
    static class QPushButton* textButton(const QString& text);
    // An outlined button in the brand blue, beside a filled one.
    static class QPushButton* outlinedButton(const QString& text);

    // The shared no-internet dialog (CommonWidget::noInternetPopup).
    static QFuture<QVariant> noInternetPopup(QWidget* parent, ConnectivityResult reason);
    // Whether an account action may go on: always with the embedded service, which needs no network;
    // with the hosted one, the online state handed down to `screen` (offline shows the dialog over
    // `screen` and gives false).
    static bool onlineOrExplain(QWidget* screen);

    // "dd MMMM yyyy hh:mm:ss" with the 24-hour hour ("HH") and English month names, in local time.
    static QString accountDateText(const QDateTime& localTime);

    // The patrol store's clean-up (all checkpoints, routes, patrols and, with the flag, patrol runs).
    // The patrol module installs it; until then it does nothing.
    using PatrolCleaner = std::function<QFuture<void>(bool withRuns)>;
    static void setPatrolCleaner(PatrolCleaner cleaner);
    static QFuture<void> cleanPatrolDatabase(bool withRuns);

    // Screens of other modules, pushed from here; until installed the buttons do nothing.
    using ScreenFactory = std::function<QWidget*()>;
    static void setContactScreen(ScreenFactory factory);
    static void setTermsScreen(ScreenFactory factory);
    static QWidget* contactScreen();
    static QWidget* termsScreen();
};
