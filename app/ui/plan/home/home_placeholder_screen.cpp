/*
 * Shows one sentence built from a given name, either as a page under an app bar or as a dialog
 * with an Ok button.
 */
#include "ui/plan/home/home_placeholder_screen.h"

#include "kit/widgets/common_widget_app_bar.h"
#include "ui/plan/home/home_dialogs.h"

#include <QLabel>
#include <QVBoxLayout>

HomePlaceholderScreen::HomePlaceholderScreen(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CommonWidgetAppBar(name, false));
    auto* text = new QLabel(notAvailableText(name));
    text->setObjectName("dialogContent");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // The stretch gives the label all the height below the bar, so its text sits centred there.
    layout->addWidget(text, 1);
}

QString HomePlaceholderScreen::notAvailableText(const QString& name)
{
    return name + " is not available yet.";
}

ModalDialog* HomePlaceholderScreen::dialog(const QString& title)
{
    // Returned unshown and without a parent; HomeRoutes::showHelp() moves its barrier over a
    // window before showing it.
    return HomeDialogs::message(nullptr, title, notAvailableText(title), "Ok", true);
}

#include "moc_home_placeholder_screen.cpp"
