/*
 * Lays out a back arrow and a title in a bar of fixed height and paints the bar itself. A click on
 * the arrow runs the action given to setBackAction(), or else asks the navigator found from this
 * widget to go back. Further controls are appended to the same row.
 */
#include "kit/widgets/common_widget_app_bar.h"

#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/look/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

CommonWidgetAppBar::CommonWidgetAppBar(const QString& title, bool centerTitle, QWidget* parent)
    : QWidget(parent)
    , title_(new QLabel(title))
    , back_(new QToolButton)
{
    setObjectName("appBar");
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(56);
    title_->setObjectName("appBarTitle");
    back_->setIcon(MaterialIcons::icon("arrow_back", ColorConst::onBlueColor()));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setToolTip("Back");
    connect(back_, &QToolButton::clicked, this, [this] {
        // Both the action and the navigator are looked up at the click, so the action may be set,
        // and the bar placed in its page, after construction.
        if (backAction_)
            backAction_();
        else if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 16, 0);
    layout->addWidget(back_);
    if (centerTitle) {
        title_->setAlignment(Qt::AlignCenter);
        layout->addWidget(title_, 1);
        // Balances the arrow's width on the other side, so the title is not pushed off centre by
        // it.
        layout->addSpacing(back_->sizeHint().width());
    } else {
        layout->addWidget(title_, 1);
    }
}

void CommonWidgetAppBar::addAction(QWidget* action)
{
    // The title takes all the stretch, so controls gather at the right end in the order they are
    // added.
    layout()->addWidget(action);
}

void CommonWidgetAppBar::setBackAction(std::function<void()> action)
{
    backAction_ = std::move(action);
}

void CommonWidgetAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill covers the whole bar, so it must come before the shadow line, which is drawn over
    // its last pixel row.
    painter.fillRect(rect(), ColorConst::blueColor());
    // The elevation-1 shadow line under the bar.
    painter.fillRect(QRect(0, height() - 1, width(), 1), ColorConst::of(ColorRole::appBarShadow, this));
}

#include "moc_common_widget_app_bar.cpp"
