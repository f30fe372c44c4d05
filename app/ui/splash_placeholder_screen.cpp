/*
 * Shows the given title as a centred heading and uses the same text as the object name, so the
 * widget can be looked up by it.
 */
#include "ui/splash_placeholder_screen.h"

#include "kit/look/font_const_style.h"

#include <QLabel>
#include <QVBoxLayout>

SplashPlaceholderScreen::SplashPlaceholderScreen(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(title);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(title);
    label->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(label, TextRole::heading);
    layout->addWidget(label);
}

#include "moc_splash_placeholder_screen.cpp"
