/*
 * Turns header lines and blocks into a column of word-wrapped labels that can be selected with the
 * mouse. Empty headings and bodies produce no label, so a block may carry just one of them.
 */
#include "ui/info/legal_text.h"

#include "kit/look/font_const_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* textLabel(const QString& text, QFont font, Qt::Alignment alignment)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    // A Qt style sheet font wins over setFont, so size and weight are repeated here to hold
    // against an inherited rule. pixelSize() is -1 for a font sized in points, so callers must
    // pass pixel-sized fonts.
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2;").arg(font.pixelSize()).arg(font.weight()));
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

void addLegalText(
    QVBoxLayout* layout, const std::vector<LegalHeaderLine>& header, const std::vector<LegalBlock>& blocks)
{
    layout->setSpacing(6);
    for (const LegalHeaderLine& line : header) {
        QFont font = FontConstStyle::titleLineStyle();
        font.setWeight(line.medium ? QFont::Medium : QFont::Normal);
        layout->addWidget(textLabel(line.text, font, Qt::AlignHCenter));
    }
    layout->addSpacing(12);
    for (const LegalBlock& block : blocks) {
        if (!block.heading.isEmpty()) {
            layout->addSpacing(6);
            auto* heading = textLabel(block.heading, FontConstStyle::subtitleStyle(), Qt::AlignLeft);
            heading->setObjectName("legalHeading");
            layout->addWidget(heading);
        }
        if (!block.body.isEmpty()) {
            auto* body = textLabel(block.body, FontConstStyle::bodyTextStyle(), Qt::AlignLeft);
            body->setObjectName("legalBody");
            layout->addWidget(body);
        }
    }
    // Takes up spare height, so a short text stays at the top.
    layout->addStretch(1);
}
