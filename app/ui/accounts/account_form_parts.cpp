/*
 * Supplies the parts of account screens on top of the kit's text fields, icons, text roles and
 * button styles. Most looks are not written here: widgets get a role or a dynamic property, and
 * the styling is left to whatever reads it. Patrol cleaning and the contact and terms screens come
 * from callbacks in process-wide slots, filled by the setters and read when needed, with a
 * fallback while they are empty. The online check passes at once when the account service needs no
 * network, and otherwise explains a refusal in a popup.
 */
#include "ui/accounts/account_form_parts.h"

#include "common/accounts/account_service.h"
#include "common/accounts/connection_check.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/app_logo.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/text_field.h"
#include "platform/core/date_patterns.h"

#include <QAction>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Built on first use, so a setter may run as early as static initialisation. Setter and caller
// share this one object through the reference.
AccountFormParts::PatrolCleaner& patrolCleaner()
{
    static AccountFormParts::PatrolCleaner cleaner;
    return cleaner;
}

AccountFormParts::ScreenFactory& contactFactory()
{
    static AccountFormParts::ScreenFactory factory;
    return factory;
}

AccountFormParts::ScreenFactory& termsFactory()
{
    static AccountFormParts::ScreenFactory factory;
    return factory;
}

} // namespace

// Builds a TextField but returns the QLineEdit inside it, which is what callers read and connect
// to. addPasswordEye() finds its way back from that edit to the TextField.
QLineEdit* AccountFormParts::addField(QVBoxLayout* layout, const QString& label, const QString& hint,
    const QString& iconName, bool password, bool blueWhenFilled)
{
    auto* caption = new QLabel(label);
    FontConstStyle::setRole(caption, TextRole::formLabel);
    TextFieldOptions options;
    // The keyboard follows from the label's wording, and the match is case-sensitive: "Email
    // address" gets the e-mail keyboard, "email" does not. A reworded or translated label can
    // therefore change it. The options must be complete before the TextField is constructed with
    // them.
    if (label.contains("Email"))
        options.keyboardType = TextFieldKeyboard::emailAddress;
    auto* field = new TextField(TextField::Look::filled, true, options);
    field->setPlaceholderText(hint);
    QLineEdit* edit = field->lineEdit();
    edit->setMinimumHeight(fieldHeight);
    edit->setAccessibleName(label);
    // Without an icon name no icon is set, and `blueWhenFilled` then has no effect.
    if (!iconName.isEmpty())
        field->setLeadingIcon(
            iconName, blueWhenFilled ? TextField::IconTint::brandWhenFilled : TextField::IconTint::brand);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    layout->addWidget(caption);
    layout->addWidget(field);
    return edit;
}

// The page follows the viewport's width while the column inside stops at the container's maximum,
// so a wide window leaves room on both sides of it. The caller fills the returned layout, which
// belongs to the column.
QVBoxLayout* AccountFormParts::scrollColumn(QVBoxLayout* outer, int minimumWidth)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    scroll->setWidget(page);
    auto* centre = new QHBoxLayout(page);
    auto* column = new QWidget;
    // Zero or less leaves the column without a minimum width.
    if (minimumWidth > 0)
        column->setMinimumWidth(minimumWidth);
    column->setMaximumWidth(CommonWidget::containerSize().maxWidth);
    centre->addWidget(column);
    return new QVBoxLayout(column);
}

QVBoxLayout* AccountFormParts::centredColumn(QHBoxLayout* centre)
{
    auto* column = new QWidget;
    CommonWidget::applyContainerSize(column);
    centre->addWidget(column);
    return new QVBoxLayout(column);
}

QVBoxLayout* AccountFormParts::addTitledCard(QVBoxLayout* layout, int logoHeight)
{
    layout->addWidget(new AppLogo(logoHeight), 0, Qt::AlignHCenter);
    auto* title = new QLabel("Vantrel");
    title->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(title, TextRole::productTitle);
    layout->addWidget(title);

    auto* card = new QFrame;
    card->setObjectName("card");
    // Properties like this one are set while the widget is being built because a Qt style sheet
    // does not restyle a widget by itself when a property it selects on changes later.
    card->setProperty("card", true);
    layout->addWidget(card);
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(24, 24, 24, 24);
    form->setSpacing(8);
    return form;
}

void AccountFormParts::addContactButton(QWidget* screen, QVBoxLayout* layout)
{
    auto* contact = new QPushButton("Contact Us");
    contact->setProperty("buttonStyle", "text");
    contact->setCursor(Qt::PointingHandCursor);
    // The caption's colour: the brand blue stands out too little from the dark gradient.
    contact->setIcon(MaterialIcons::icon("support_agent", ColorConst::of(ColorRole::accentText, screen)));
    contact->setIconSize(QSize(22, 22));
    // contactScreen() is called at the click, so a factory installed after the button was made
    // still counts; with none, the click does nothing.
    QObject::connect(contact, &QPushButton::clicked, screen, [screen] {
        if (QWidget* next = contactScreen())
            Navigator::of(screen)->push(next);
    });
    layout->addWidget(contact, 0, Qt::AlignCenter);
}

QPushButton* AccountFormParts::backButton(QWidget* screen)
{
    auto* back = new QPushButton;
    back->setObjectName("backButton");
    back->setProperty("buttonStyle", "icon");
    back->setCursor(Qt::PointingHandCursor);
    // The colour is resolved here, once, so this code does not recolour the icon when the theme
    // changes later.
    back->setIcon(MaterialIcons::icon("arrow_back", ColorConst::textColor(screen)));
    back->setIconSize(QSize(24, 24));
    back->setToolTip("Back");
    // The button shows no text, so this name is what a screen reader has to announce.
    back->setAccessibleName("Back");
    QObject::connect(back, &QPushButton::clicked, screen, [screen] { Navigator::of(screen)->goBack(); });
    return back;
}

void AccountFormParts::addBackBar(QWidget* screen, QVBoxLayout* outer)
{
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 0);
    bar->addWidget(backButton(screen));
    bar->addStretch();
    outer->addLayout(bar);
}

// Works only for an edit that belongs to a TextField, such as one from addField(). For others it
// returns nullptr, so callers must test the action before using it.
QAction* AccountFormParts::addPasswordEye(QLineEdit* field, bool& obscured, bool toolTips)
{
    TextField* owner = TextField::of(field);
    return owner ? owner->addPasswordEye(obscured, toolTips) : nullptr;
}

QPushButton* AccountFormParts::textButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setProperty("buttonStyle", "link");
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* AccountFormParts::outlinedButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setProperty("buttonStyle", "outlined");
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The continuation replaces the popup's own result with an empty QVariant, so callers can wait for
// the popup but learn nothing from its value.
QFuture<QVariant> AccountFormParts::noInternetPopup(QWidget* parent, ConnectivityResult reason)
{
    return CommonWidget::noInternetPopup(reason, parent).then([] { return QVariant(); });
}

// The network question comes first, so an account service that works without one is never held
// back by a missing or offline ConnectionCheck. Past that, a missing check counts as offline. On
// false the popup may still be open, since its future is not awaited, and the caller has to drop
// its action.
bool AccountFormParts::onlineOrExplain(QWidget* screen)
{
    if (!AccountService::needsNetwork())
        return true;
    ConnectionCheck* check = ConnectionCheck::of(screen);
    if (check && check->isOnline)
        return true;
    // Names the first result only, and falls back to `none` when there is no check or its list is
    // empty, so front() always has an element.
    ConnectivityResult reason
        = check && !check->connectivityResults.empty() ? check->connectivityResults.front() : ConnectivityResult::none;
    noInternetPopup(screen, reason);
    return false;
}

QString AccountFormParts::accountDateText(const QDateTime& localTime)
{
    static const DatePattern pattern = DatePattern::stamp("dd MMMM yyyy hh:mm:ss");
    // The date goes on as an instant, in milliseconds since 1970 in UTC, without the zone that
    // `localTime` carried.
    const DatePattern::TimePoint instant { std::chrono::milliseconds(localTime.toMSecsSinceEpoch()) };
    return QString::fromStdString(pattern.format(instant));
}

// A later call replaces the earlier cleaner, and an empty one brings back the log-only behaviour
// of cleanPatrolDatabase().
void AccountFormParts::setPatrolCleaner(PatrolCleaner cleaner)
{
    patrolCleaner() = std::move(cleaner);
}

// `withRuns` is handed to the cleaner unchanged. Without a cleaner the returned future is already
// finished, so a chain built on it still goes on.
QFuture<void> AccountFormParts::cleanPatrolDatabase(bool withRuns)
{
    if (patrolCleaner())
        return patrolCleaner()(withRuns);
    qDebug() << "patrol store not installed; nothing to clean";
    return QtFuture::makeReadyFuture();
}

void AccountFormParts::setContactScreen(ScreenFactory factory)
{
    contactFactory() = std::move(factory);
}
void AccountFormParts::setTermsScreen(ScreenFactory factory)
{
    termsFactory() = std::move(factory);
}
// Calls the factory anew each time and keeps no pointer to the widget. nullptr means that no
// factory is set or that the factory itself returned none.
QWidget* AccountFormParts::contactScreen()
{
    return contactFactory() ? contactFactory()() : nullptr;
}
QWidget* AccountFormParts::termsScreen()
{
    return termsFactory() ? termsFactory()() : nullptr;
}
