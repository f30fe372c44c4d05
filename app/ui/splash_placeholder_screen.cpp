#include "ui/splash_placeholder_screen.h"

#include <QLabel>
#include <QVBoxLayout>

SplashPlaceholderScreen::SplashPlaceholderScreen(const QString& title, QWidget* parent)
    : QWidget(parent)
    , title_(title)
{
    setObjectName(title);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(title);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("font-size: 22px; font-weight: 600;");
    layout->addWidget(label);
}
