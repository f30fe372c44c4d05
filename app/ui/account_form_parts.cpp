/*
 * Supplies the pieces from which account screens are put together: fields, columns, buttons, a
 * titled card, an offline popup and a date text. It also keeps three replaceable callbacks, one
 * that cleans patrol data and two that make the contact and terms screens, so this code can use
 * them without knowing who provides them. The setters fill these slots and the matching calls read
 * them at the time of use; an empty slot gives a harmless result instead of a call. The slots are
 * shared by the whole process and have no lock.
 */
#include "ui/account_form_parts.h"

#include "common/color_const.h"
#include "common/connection_check.h"
#include "platform/date_patterns.h"
#include "platform/modal_dialog.h"
#include "platform/navigator.h"

#include <QAction>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The slot is a function-local static, so it is built on first use and is ready even for a setter
// that runs during static initialisation. It is returned by reference so that the setter can
// assign to the same object that cleanPatrolDatabase() calls.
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

QLineEdit* AccountFormParts::addField(QVBoxLayout* layout, const QString& label, const QString& hint, bool password)
{
    auto* caption = new QLabel(label);
    caption->setStyleSheet("font-weight: 600;");
    auto* field = new QLineEdit;
    field->setPlaceholderText(hint);
    field->setMinimumHeight(40);
    // The caption is a separate label and not tied to the field, so the field carries the text
    // itself for screen readers.
    field->setAccessibleName(label);
    if (password)
        field->setEchoMode(QLineEdit::Password);
    layout->addWidget(caption);
    layout->addWidget(field);
    return field;
}

// Nests a scroll area, a page that follows the viewport's width, and a column of limited width
// inside the page. The returned layout belongs to that inner column, so what the caller adds
// scrolls. In a viewport 1000 pixels wide the column stops at 600 and stands in the middle.
QVBoxLayout* AccountFormParts::scrollColumn(QVBoxLayout* outer, int minimumWidth)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area, its viewport and the page each could paint over what lies behind, so all
    // three are kept from filling their background.
    scroll->setStyleSheet("QScrollArea { background: transparent; }");
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    scroll->setWidget(page);
    auto* centre = new QHBoxLayout(page);
    auto* column = new QWidget;
    // Zero or a negative value means no minimum, and the column may then shrink as far as its
    // contents allow.
    if (minimumWidth > 0)
        column->setMinimumWidth(minimumWidth);
    column->setMaximumWidth(600);
    centre->addWidget(column);
    return new QVBoxLayout(column);
}

QVBoxLayout* AccountFormParts::centredColumn(QHBoxLayout* centre)
{
    auto* column = new QWidget;
    column->setMinimumWidth(300);
    column->setMaximumWidth(600);
    centre->addWidget(column);
    return new QVBoxLayout(column);
}

QVBoxLayout* AccountFormParts::addTitledCard(QVBoxLayout* layout)
{
    auto* title = new QLabel("Vantrel");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 28px; font-weight: 700;");
    layout->addWidget(title);

    auto* card = new QFrame;
    card->setObjectName("card");
    // The `#card` selector keeps the border on this frame; a rule without it would pass down to
    // the widgets inside the card.
    card->setStyleSheet("#card { border-radius: 16px; border: 1px solid palette(mid); }");
    layout->addWidget(card);
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(24, 24, 24, 24);
    return form;
}

void AccountFormParts::addContactButton(QWidget* screen, QVBoxLayout* layout)
{
    auto* contact = textButton("Contact Us");
    contact->setIcon(screen->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // The factory is asked at the click, so it may be installed after the button is made. Without
    // one the click does nothing.
    QObject::connect(contact, &QPushButton::clicked, screen, [screen] {
        if (QWidget* next = contactScreen())
            Navigator::of(screen)->push(next);
    });
    layout->addWidget(contact, 0, Qt::AlignCenter);
}

QPushButton* AccountFormParts::backButton(QWidget* screen)
{
    auto* back = textButton("");
    back->setIcon(screen->style()->standardIcon(QStyle::SP_ArrowBack));
    QObject::connect(back, &QPushButton::clicked, screen, [screen] { Navigator::of(screen)->pop(); });
    return back;
}

void AccountFormParts::addBackBar(QWidget* screen, QVBoxLayout* outer)
{
    auto* bar = new QHBoxLayout;
    auto* back = backButton(screen);
    back->setToolTip("Back");
    bar->addWidget(back);
    bar->addStretch();
    outer->addLayout(bar);
}

// `obscured` is the caller's variable, held by reference and flipped on each click, so it must
// outlive the field. The eye starts struck through whatever the variable holds, so the caller
// should pass true with a field that is already masked. The first click then makes it false, shows
// the text and opens the eye.
QAction* AccountFormParts::addPasswordEye(QLineEdit* field, bool& obscured, bool toolTips)
{
    auto* eye = field->addAction(eyeIcon(true), QLineEdit::TrailingPosition);
    if (toolTips)
        eye->setToolTip("Show password");
    QObject::connect(eye, &QAction::triggered, field, [field, eye, &obscured, toolTips] {
        obscured = !obscured;
        field->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(eyeIcon(obscured));
        if (toolTips)
            eye->setToolTip(obscured ? "Show password" : "Hide password");
    });
    return eye;
}

QPushButton* AccountFormParts::textButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QPushButton { background: transparent; border: none; color: #0077B6; font-weight: 600;"
                          " padding: 4px 6px; } QPushButton:hover { text-decoration: underline; }");
    return button;
}

QPushButton* AccountFormParts::outlinedButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setStyleSheet("QPushButton { background: transparent; border: 2px solid #0077B6; color: #0077B6;"
                          " border-radius: 8px; font-weight: 600; padding: 8px 16px; }"
                          " QPushButton:hover { background: rgba(0, 119, 182, 30); }");
    return button;
}

// Draws on a 48 by 48 pixmap. The two curves meet at (4, 24) and (44, 24); their control points
// lie at heights 4 and 44, but a quadratic curve goes only halfway towards its control point, so
// the lids reach heights 14 and 34.
QIcon AccountFormParts::eyeIcon(bool struckThrough)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 3));
    QPainterPath outline;
    outline.moveTo(4, 24);
    outline.quadTo(24, 4, 44, 24);
    outline.quadTo(24, 44, 4, 24);
    painter.drawPath(outline);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawEllipse(QPointF(24, 24), 6, 6);
    if (struckThrough)
        painter.drawLine(8, 40, 40, 8);
    return QIcon(pixmap);
}

QFuture<QVariant> AccountFormParts::noInternetPopup(QWidget* parent, ConnectivityResult reason)
{
    auto* dialog = new ModalDialog(parent, false);
    dialog->setObjectName("noInternetPopup");
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QLabel(QString("No internet connection \nReason: ")
        + QString::fromStdString("ConnectivityResult." + connectivityResultName(reason)));
    text->setWordWrap(true);
    auto* ok = new QPushButton("OK");
    // finish() is called without a value, so the result says nothing beyond the popup having been
    // closed.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignRight);
    dialog->setMaximumWidth(600);
    return dialog->showModal();
}

// Returns false without waiting for the popup, whose future is dropped, so the caller must give up
// its action on false and not expect a second answer. A screen with no ConnectionCheck counts as
// offline.
bool AccountFormParts::onlineOrExplain(QWidget* screen)
{
    ConnectionCheck* check = ConnectionCheck::of(screen);
    if (check && check->isOnline)
        return true;
    // Only the first of several results is named. A missing check or an empty list is shown as
    // `none`, which also keeps front() from being called on an empty list.
    ConnectivityResult reason
        = check && !check->connectivityResults.empty() ? check->connectivityResults.front() : ConnectivityResult::none;
    noInternetPopup(screen, reason);
    return false;
}

QString AccountFormParts::accountDateText(const QDateTime& localTime)
{
    // Static, so the pattern is prepared once, on the first call.
    static const DatePattern pattern = DatePattern::stamp("dd MMMM yyyy hh:mm:ss");
    // Only the instant is passed on, as milliseconds since 1970 in UTC; the time zone set in
    // `localTime` does not travel with it.
    const DatePattern::TimePoint instant { std::chrono::milliseconds(localTime.toMSecsSinceEpoch()) };
    return QString::fromStdString(pattern.format(instant));
}

void AccountFormParts::setPatrolCleaner(PatrolCleaner cleaner)
{
    patrolCleaner() = std::move(cleaner);
}

// With no cleaner installed the future is already finished, so callers can chain on it either way.
QFuture<void> AccountFormParts::cleanPatrolDatabase(bool withRuns)
{
    if (patrolCleaner())
        return patrolCleaner()(withRuns);
    qDebug() << "patrol store not installed; nothing to clean";
    return QtFuture::makeReadyFuture();
}

// Setting an empty factory takes the screen away again, and contactScreen() then returns nullptr.
void AccountFormParts::setContactScreen(ScreenFactory factory)
{
    contactFactory() = std::move(factory);
}
void AccountFormParts::setTermsScreen(ScreenFactory factory)
{
    termsFactory() = std::move(factory);
}
// The factory runs on each call and nothing is cached here. Callers must test for nullptr, as the
// contact button does.
QWidget* AccountFormParts::contactScreen()
{
    return contactFactory() ? contactFactory()() : nullptr;
}
QWidget* AccountFormParts::termsScreen()
{
    return termsFactory() ? termsFactory()() : nullptr;
}

// The theme is read at the call, so after a change between dark and light the style has to be
// asked for and set again.
QString AccountFormParts::gradientStyle(const QWidget* context)
{
    return ColorConst::isDark(context)
        ? "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #0B1E2D, stop:1 #121212);"
        : "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #E3F2FD, stop:1 #FFFFFF);";
}
