/*
 * Gathers small helpers for screens, with no state between calls. The toast and busy-layer helpers
 * pass straight on to the dialog classes, while the size and colour helpers compute a value or set
 * bounds. The no-internet dialog is built here: its sentence is chosen from the connection kind,
 * and the returned future completes once the dialog is finished.
 */
#include "kit/widgets/common_widget.h"

#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/toast.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

void CommonWidget::commonToast(const QString& message)
{
    Toast::show(message);
}

void CommonWidget::withdrawToast(const QString& message)
{
    Toast::withdraw(message);
}

void CommonWidget::loadingWidget(QWidget* screen, bool isLoading, const QString& message)
{
    // There is a card to write on only when setBusy() gives an overlay back; on a null result the
    // message is dropped.
    if (LoadingOverlay* overlay = LoadingOverlay::setBusy(screen, isLoading))
        overlay->setMessage(message);
}

void CommonWidget::applyContainerSize(QWidget* widget)
{
    widget->setMinimumWidth(containerSize().minWidth);
    widget->setMaximumWidth(containerSize().maxWidth);
}

QMargins CommonWidget::dialogPadding(int windowWidth, int windowHeight)
{
    return ModalDialog::insetIn(QSize(windowWidth, windowHeight));
}

QColor CommonWidget::getDataRowColor(int rowStates)
{
    // The states are bits, so the mask is 1 + 2 + 4 = 7. Selected alone (8) gives no fill, while
    // selected and hovered (10) does.
    if (rowStates & (pressed | hovered | focused))
        return ColorConst::of(ColorRole::selectedFill, false);
    return Qt::transparent;
}

QString CommonWidget::noInternetText(ConnectivityResult reason)
{
    // The user reads what to do; the connection kind is named only when there is one.
    static const std::map<ConnectivityResult, const char*> connections {
        { ConnectivityResult::wifi, "The Wi-Fi connection" },
        { ConnectivityResult::mobile, "The mobile data connection" },
        { ConnectivityResult::ethernet, "The wired network connection" },
        { ConnectivityResult::vpn, "The VPN connection" },
        { ConnectivityResult::bluetooth, "The Bluetooth connection" },
        { ConnectivityResult::other, "The network connection" },
    };
    // A reason that is not in the table gets the general sentence, so a new enum value needs an
    // entry here to be named.
    const auto found = connections.find(reason);
    if (found == connections.end())
        return QStringLiteral("No internet connection. Please connect to the internet and try again.");
    return QStringLiteral("No internet connection. %1 does not reach the internet; please check it and try again.")
        .arg(QString::fromLatin1(found->second));
}

QFuture<void> CommonWidget::noInternetPopup(ConnectivityResult reason, QWidget* context)
{
    auto* dialog = new ModalDialog(context, false);
    dialog->setObjectName("noInternetPopup");
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(20);
    // The label and the button are made without a parent; adding them to the layout hands them to
    // the dialog.
    auto* text = new QLabel(noInternetText(reason));
    FontConstStyle::setRole(text, TextRole::dialogContent);
    text->setWordWrap(true);
    auto* ok = new QPushButton("OK");
    ok->setProperty("buttonStyle", "text");
    ok->setDefault(true);
    // The dialog is the context object, so the connection ends with it.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The dialog's result value is dropped, because callers wait for the closing and not for an
    // answer.
    return dialog->showModal().then([](const QVariant&) {});
}
