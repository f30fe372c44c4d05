#include "kit/dialogs/wrapping_label.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {

// Narrow enough for any card, wide enough that a line holds a few characters.
constexpr int minimumTextWidth = 80;
// The width a wrapping label asks for at most, as Qt's labels do.
constexpr int widestLineInCharacters = 80;

} // namespace

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize WrappingLabel::chrome() const
{
    const int margins = 2 * margin();
    return QSize(width() - contentsRect().width() + margins, height() - contentsRect().height() + margins);
}

QStringList WrappingLabel::linesFor(int textWidth) const
{
    QStringList lines;
    const int lineWidth = std::max(1, textWidth);
    for (const QString& paragraph : text().split('\n')) {
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            // The blank a line breaks at is not drawn.
            QString shown = paragraph.mid(line.textStart(), line.textLength());
            while (shown.endsWith(' '))
                shown.chop(1);
            lines << shown;
            any = true;
        }
        layout.endLayout();
        if (!any)
            lines << QString();
    }
    return lines;
}

QStringList WrappingLabel::shownLines() const
{
    return linesFor(contentsRect().width() - 2 * margin());
}

int WrappingLabel::heightForWidth(int width) const
{
    const QSize extra = chrome();
    const int lines = static_cast<int>(linesFor(width - extra.width()).size());
    return lines * fontMetrics().lineSpacing() + extra.height();
}

int WrappingLabel::widestWidth() const
{
    return fontMetrics().averageCharWidth() * widestLineInCharacters + chrome().width();
}

QSize WrappingLabel::sizeHint() const
{
    // The text on as few lines as the widest line a label asks for allows; a long word no longer
    // widens the label.
    int longest = 0;
    for (const QString& paragraph : text().split('\n'))
        longest = std::max(longest, fontMetrics().horizontalAdvance(paragraph) + 1);
    const int width = std::min(longest + chrome().width(), widestWidth());
    return QSize(width, heightForWidth(width));
}

QSize WrappingLabel::minimumSizeHint() const
{
    // A layout takes the height for the width it gives from heightForWidth; the height at the narrowest
    // width would make it reserve room for lines that are never there.
    const QSize hint = sizeHint();
    return QSize(std::min(hint.width(), minimumTextWidth + chrome().width()), heightForWidth(widestWidth()));
}

void WrappingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QStringList lines = linesFor(area.width());
    const int lineHeight = fontMetrics().lineSpacing();
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;
    int top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - textHeight) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - textHeight;
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const int horizontal = static_cast<int>(alignment() & Qt::AlignHorizontal_Mask);
    for (const QString& line : lines) {
        painter.drawText(QRect(area.left(), top, area.width(), lineHeight),
            horizontal | Qt::AlignVCenter | Qt::TextSingleLine, line);
        top += lineHeight;
    }
}

#include "moc_wrapping_label.cpp"
