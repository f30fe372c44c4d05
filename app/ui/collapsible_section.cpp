/*
 * Shows or hides a block of widgets under a checkable title button. The button's checked state is
 * the only record of open or closed; a click and a direct call both go through setOpen(), which
 * brings the arrow and the content into line with it.
 */
#include "ui/collapsible_section.h"

#include "common/font_const_style.h"

#include <QToolButton>
#include <QVBoxLayout>

CollapsibleSection::CollapsibleSection(const QString& title, QWidget* parent)
    : QWidget(parent)
    , title_(new QToolButton)
    , content_(new QWidget)
    , contentLayout_(new QVBoxLayout(content_))
{
    setObjectName("collapsibleSection");
    title_->setObjectName("sectionToggle");
    title_->setText(title);
    title_->setFont(FontConstStyle::titleStyle());
    title_->setCheckable(true);
    title_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    title_->setAutoRaise(true);
    title_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    title_->setMinimumHeight(48);
    title_->setStyleSheet("QToolButton { text-align: left; border: none; padding: 8px 4px; }");
    connect(title_, &QToolButton::toggled, this, &CollapsibleSection::setOpen);

    contentLayout_->setContentsMargins(4, 4, 4, 12);
    contentLayout_->setSpacing(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(content_);
    // The button starts unchecked, so no toggled signal comes; this call sets the first arrow and
    // hides the content.
    setOpen(false);
}

bool CollapsibleSection::isOpen() const
{
    return title_->isChecked();
}

void CollapsibleSection::setOpen(bool open)
{
    // setChecked() emits toggled, which calls setOpen() again with the same value; this test then
    // fails and ends the recursion.
    if (title_->isChecked() != open)
        title_->setChecked(open);
    title_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    content_->setVisible(open);
}
