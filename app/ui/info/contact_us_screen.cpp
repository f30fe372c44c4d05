/*
 * Builds a feedback form with name, email and message fields, and passes a filled form to the mail
 * link opener. The constructor lays out the page, disables the send button when no support mailbox
 * is set, and fills in the user's details when they may be used. A click runs onSubmit, which
 * checks the fields, reads the mailbox setting again, joins the texts with mailBody and gives the
 * finished link to open. The button's width follows the window through resizeEvent, which finds
 * the button by its object name.
 */
#include "ui/info/contact_us_screen.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/line_icons.h"
#include "kit/widgets/common_widget.h"
#include "logic/info/mail_link.h"
#include "platform/services/link_opener.h"
#include "platform/settings/link_settings.h"
#include "ui/info/info_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Height of the message box in text lines; a longer message scrolls inside it.
constexpr int messageLines = 5;
constexpr int iconSize = 22;

// Repeats the font's pixel size and weight in the label's own style sheet, which wins over rules
// inherited from a parent. The font must therefore have its size set in pixels, because
// pixelSize() is -1 for a font sized in points.
QLabel* fieldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(FontConstStyle::contactLabelStyle());
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2;")
                             .arg(FontConstStyle::contactLabelStyle().pixelSize())
                             .arg(FontConstStyle::contactLabelStyle().weight()));
    return label;
}

} // namespace

ContactUsScreen::ContactUsScreen(std::optional<LoginUserDetail> user, bool fromLogin, QWidget* parent)
    : QWidget(parent)
    , nameController(new QLineEdit)
    , emailController(new QLineEdit)
    , messageController(new QPlainTextEdit)
{
    setObjectName("ContactUsScreen");
    QVBoxLayout* layout = buildInfoPage(this, "Contact Us", true);
    layout->setSpacing(8);

    auto* heading = new QLabel("We would love to hear from you!");
    heading->setFont(FontConstStyle::statusTitleStyle());
    heading->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2;")
                               .arg(FontConstStyle::statusTitleStyle().pixelSize())
                               .arg(FontConstStyle::statusTitleStyle().weight()));
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    layout->addSpacing(8);

    nameController->setPlaceholderText("Enter your name");
    nameController->setAccessibleName("Full Name");
    emailController->setPlaceholderText("Enter your email");
    emailController->setAccessibleName("Email");
    messageController->setPlaceholderText("Write your message...");
    messageController->setAccessibleName("Message");
    // Tab moves on to the next widget instead of putting a tab character into the message.
    messageController->setTabChangesFocus(true);
    const int lineHeight = messageController->fontMetrics().lineSpacing();
    // The 20 px cover the frame and padding around the text: with a line spacing of 16 px the box
    // is 5 * 16 + 20 = 100 px high.
    messageController->setFixedHeight(lineHeight * messageLines + 20);

    layout->addWidget(fieldLabel("Full Name"));
    // The icon travels as an int and is cast back in buildInputField, so the header need not know
    // LineIcons.
    layout->addWidget(buildInputField(nameController, static_cast<int>(LineIcons::Shape::person), false));
    layout->addWidget(fieldLabel("Email"));
    layout->addWidget(buildInputField(emailController, static_cast<int>(LineIcons::Shape::mail), false));
    layout->addWidget(fieldLabel("Message"));
    layout->addWidget(buildInputField(messageController, static_cast<int>(LineIcons::Shape::message), true));
    layout->addSpacing(12);

    auto* send = new QPushButton("Send Message");
    send->setObjectName("sendMessageButton");
    connect(send, &QPushButton::clicked, this, &ContactUsScreen::onSubmit);
    // The message goes to the support mailbox through the mail program: without a mailbox there is
    // nowhere to send it, and the page says so once instead of offering a button that does nothing.
    if (LinkSettings::current().supportMailbox.empty()) {
        send->setEnabled(false);
        auto* missing = new QLabel(missingMailboxText());
        missing->setObjectName("missingMailbox");
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        FontConstStyle::setRole(missing, TextRole::body);
        layout->addWidget(missing);
    }
    layout->addWidget(send, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // A missing name or email becomes empty text, which onSubmit refuses until the user fills it
    // in.
    if (!fromLogin && user) {
        nameController->setText(QString::fromStdString(user->name.value_or("")));
        emailController->setText(QString::fromStdString(user->email.value_or("")));
    }
}

QWidget* ContactUsScreen::buildInputField(QWidget* field, int icon, bool multiLine)
{
    auto* box = new QFrame;
    box->setObjectName("contactField");
    // The object name in the selectors keeps the border on this frame and strips the inner editor
    // of its own, so the two look like one field.
    box->setStyleSheet(
        QStringLiteral("#contactField { border: 1px solid %1; border-radius: 10px; background: %2; }"
                       " #contactField QLineEdit, #contactField QPlainTextEdit { border: none;"
                       " background: transparent; padding: 6px 4px; }")
            .arg(ColorConst::of(ColorRole::fieldOutline, this).name(), ColorConst::whiteColor(this).name()));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 8, 4);
    auto* symbol = new QLabel;
    symbol->setPixmap(LineIcons::pixmap(static_cast<LineIcons::Shape>(icon), iconSize, ColorConst::blueColor()));
    symbol->setFixedWidth(iconSize + 4);
    // With several lines the icon sits beside the first one.
    row->addWidget(symbol, 0, multiLine ? Qt::AlignTop : Qt::AlignVCenter);
    // Eight pixels above bring the top-aligned icon down towards the first text line.
    if (multiLine)
        symbol->setContentsMargins(0, 8, 0, 0);
    // The layout hands the field to the box as its child, and the stretch of 1 gives it the width
    // the icon leaves.
    row->addWidget(field, 1);
    return box;
}

std::string ContactUsScreen::mailBody(const QString& name, const QString& email, const QString& message)
{
    return ("UserName: " + name + "\nEmail: " + email + "\nMessage: " + message).toStdString();
}

// Checks for empty text and nothing else, so the form of the email is not examined. The mailbox is
// tested here as well as in the constructor because this method is public and can be called
// without the button.
void ContactUsScreen::onSubmit()
{
    const QString name = nameController->text();
    const QString email = emailController->text();
    const QString message = messageController->toPlainText();
    if (name.isEmpty() || email.isEmpty() || message.isEmpty()) {
        CommonWidget::commonToast("All fields are required");
        return;
    }
    const std::string mailbox = LinkSettings::current().supportMailbox;
    if (mailbox.empty())
        return; // the page already says that no mailbox is set
    // Handed over without waiting: the screen and its fields stay as they are.
    open(mailLink(mailbox, "Vantrel - Feedback", mailBody(name, email, message)));
}

QString ContactUsScreen::missingMailboxText()
{
    return QStringLiteral("Messages cannot be sent from this installation: no support mailbox is set "
                          "(\"supportMailbox\" in backend_options.json).");
}

QFuture<bool> ContactUsScreen::open(const std::string& link)
{
    return openLink(link);
}

void ContactUsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Must match the name set in the constructor; a resize that comes before the button exists
    // ends here.
    auto* send = findChild<QPushButton*>("sendMessageButton");
    if (!send)
        return;
    // Half the window, but never wider than the page's column (bounded on wide windows).
    const QWidget* column = send->parentWidget();
    const QMargins margins = column->layout()->contentsMargins();
    // With a column limit of 600 and margins of 20 on both sides, a 1000 px window leaves 560 of
    // room and the button gets 500; a 1400 px window wants 700 and gets 560.
    const int room = qMin(column->maximumWidth(), event->size().width()) - margins.left() - margins.right();
    send->setFixedWidth(qMin(qMax(160, event->size().width() / 2), room));
}

#include "moc_contact_us_screen.cpp"
