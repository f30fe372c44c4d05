/*
 * Puts a header button above a content widget and lets the button's checked state record whether
 * the section is open. A click and setExpanded() both change that state, and the toggled handler
 * then turns the arrow and shows or hides the content. The colours and the title font are written
 * into a style sheet, which is built again when the palette changes.
 */
#include "kit/widgets/collapsible_section.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

CollapsibleSection::CollapsibleSection(const QString& title, QWidget* parent)
    : QWidget(parent)
    , header_(new QToolButton)
    , content_(new QWidget)
    , contentLayout_(new QVBoxLayout(content_))
{
    setObjectName("collapsibleSection");
    // A QWidget subclass does not paint a style sheet's background without this attribute, so the
    // rounded box would be missing.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_->setObjectName("collapsibleHeader");
    header_->setText(title);
    header_->setCheckable(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setArrowType(Qt::RightArrow);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setMinimumHeight(52);
    header_->setCursor(Qt::PointingHandCursor);
    header_->setFont(FontConstStyle::sectionTitleStyle());
    header_->setAccessibleName(title);
    contentLayout_->setContentsMargins(12, 4, 12, 16);
    // The button starts unchecked and toggled is not emitted for that, so the closed state is set
    // by hand here and must agree with the right arrow above.
    content_->setVisible(false);
    layout->addWidget(header_);
    layout->addWidget(content_);
    connect(header_, &QToolButton::toggled, this, [this](bool on) {
        header_->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        content_->setVisible(on);
    });
    applyStyle();
}

bool CollapsibleSection::isExpanded() const
{
    return header_->isChecked();
}

void CollapsibleSection::setExpanded(bool expanded)
{
    // setChecked() emits toggled when the value changes, so asking for the present state again
    // does nothing.
    header_->setChecked(expanded);
}

void CollapsibleSection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

void CollapsibleSection::applyStyle()
{
    const QString sheet
        = QStringLiteral("#collapsibleSection { background: %1; border-radius: 8px; }"
                         "#collapsibleHeader { border: none; background: transparent; padding: 8px 12px;"
                         " text-align: left; color: %2; font-size: %3px; font-weight: %4; }")
              .arg(ColorConst::whiteColor(this).name(), ColorConst::blackColor(this).name())
              .arg(FontConstStyle::sectionTitleStyle().pixelSize())
              .arg(FontConstStyle::sectionTitleStyle().weight());
    // Setting a sheet can itself bring further change events, so an equal sheet is not set again.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

#include "moc_collapsible_section.cpp"
