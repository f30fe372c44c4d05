#include "support/text_contrast.h"

#include "kit/look/color_const.h"
#include "kit/look/painted_content.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr double bodyTextRatio = 4.5;
constexpr double largeTextRatio = 3.0;
constexpr double edgeRatio = 3.0;
// Fewer pixels than this hold no glyph worth reading (a text cut off at a scroll edge).
constexpr int fewestPixels = 24;

struct Reading {
    QColor back;
    QColor fore;
};

// The most common colour of `pixels` is what lies behind; the one farthest from it is the glyph's core
// (anti-aliased edges lie between the two and are never taken).
std::optional<Reading> readColours(const QHash<QRgb, int>& pixels)
{
    int total = 0;
    QRgb back = 0;
    int most = -1;
    for (auto it = pixels.begin(); it != pixels.end(); ++it) {
        total += it.value();
        if (it.value() > most) {
            most = it.value();
            back = it.key();
        }
    }
    if (total < fewestPixels)
        return std::nullopt;
    const QColor behind = QColor::fromRgb(back);
    QColor farthest = behind;
    double best = 1.0;
    for (auto it = pixels.begin(); it != pixels.end(); ++it) {
        const double ratio = ColorConst::contrastRatio(QColor::fromRgb(it.key()), behind);
        if (ratio > best) {
            best = ratio;
            farthest = QColor::fromRgb(it.key());
        }
    }
    return Reading { behind, farthest };
}

// The rows of `area` that hold no glyph: every pixel of the row close to its first one (a gentle
// gradient passes), and the rows beside it as well, away from the glyphs' anti-aliased fringe. Their
// pixels are what lies behind the text.
QHash<QRgb, int> blankRowPixels(const QImage& image, const QRect& area, const QRegion& skip)
{
    constexpr double nearRow = 1.5;
    const QRect inside = area & image.rect();
    std::vector<bool> blank(size_t(std::max(0, inside.height())), true);
    QHash<quint64, bool> near;
    auto isNear = [&](QRgb a, QRgb b) {
        const quint64 key = (quint64(a & 0xFFFFFF) << 24) | (b & 0xFFFFFF);
        auto found = near.find(key);
        if (found == near.end())
            found = near.insert(key, ColorConst::contrastRatio(QColor::fromRgb(a), QColor::fromRgb(b)) <= nearRow);
        return found.value();
    };
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRgb first = image.pixel(inside.left(), y) | 0xFF000000;
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((skip.isEmpty() || !skip.contains(QPoint(x, y))) && !isNear(image.pixel(x, y) | 0xFF000000, first)) {
                blank[size_t(y - inside.top())] = false;
                break;
            }
    }
    QHash<QRgb, int> pixels;
    for (int row = 1; row + 1 < int(blank.size()); ++row) {
        if (!blank[size_t(row - 1)] || !blank[size_t(row)] || !blank[size_t(row + 1)])
            continue;
        const int y = inside.top() + row;
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (skip.isEmpty() || !skip.contains(QPoint(x, y)))
                ++pixels[image.pixel(x, y) | 0xFF000000];
    }
    return pixels;
}

// On a gradient a text must read against the point of it nearest to the text's own colour.
QColor hardestBack(const QHash<QRgb, int>& behind, const Reading& reading)
{
    QColor hardest = reading.back;
    double worst = ColorConst::contrastRatio(reading.fore, reading.back);
    for (auto it = behind.begin(); it != behind.end(); ++it) {
        const double ratio = ColorConst::contrastRatio(reading.fore, QColor::fromRgb(it.key()));
        if (ratio < worst) {
            worst = ratio;
            hardest = QColor::fromRgb(it.key());
        }
    }
    return hardest;
}

// The glyph's core: the pixel farthest from `back`.
QColor farthestFrom(const QHash<QRgb, int>& pixels, const QColor& back)
{
    QColor farthest = back;
    double best = 1.0;
    for (auto it = pixels.begin(); it != pixels.end(); ++it) {
        const double ratio = ColorConst::contrastRatio(QColor::fromRgb(it.key()), back);
        if (ratio > best) {
            best = ratio;
            farthest = QColor::fromRgb(it.key());
        }
    }
    return farthest;
}

void countPixels(const QImage& image, const QRect& area, QHash<QRgb, int>& pixels, const QRegion& skip = {})
{
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (skip.isEmpty() || !skip.contains(QPoint(x, y)))
                ++pixels[image.pixel(x, y) | 0xFF000000];
}

// Whether `ink` is drawn among `pixels`: a few pixels at its colour (anti-aliasing moves the rest).
bool isDrawn(const QHash<QRgb, int>& pixels, const QColor& ink)
{
    constexpr int tolerance = 10;
    constexpr int fewestInkPixels = 3;
    int found = 0;
    for (auto it = pixels.begin(); it != pixels.end(); ++it) {
        const QColor colour = QColor::fromRgb(it.key());
        if (std::abs(colour.red() - ink.red()) <= tolerance && std::abs(colour.green() - ink.green()) <= tolerance
            && std::abs(colour.blue() - ink.blue()) <= tolerance)
            found += it.value();
    }
    return found >= fewestInkPixels;
}

// The colours a rich text names for its runs: its links (`link`) and its coloured spans.
std::vector<std::pair<QColor, QString>> inksOf(const QString& richText, const QColor& link)
{
    QTextDocument document;
    document.setHtml(richText);
    std::vector<std::pair<QColor, QString>> inks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const QTextCharFormat format = run.fragment().charFormat();
            if (format.foreground().style() != Qt::NoBrush)
                inks.emplace_back(format.foreground().color(), run.fragment().text());
            else if (format.isAnchor())
                inks.emplace_back(link, run.fragment().text());
        }
    return inks;
}

QString pathOf(const QWidget* widget, const QWidget* root)
{
    QStringList parts;
    for (const QWidget* at = widget; at && at != root->parentWidget(); at = at->parentWidget()) {
        QString part = at->metaObject()->className();
        if (!at->objectName().isEmpty() && !at->objectName().startsWith("qt_"))
            part += "#" + at->objectName();
        parts.prepend(part);
        if (at == root)
            break;
    }
    return parts.join('/');
}

bool isIconFont(const QFont& font)
{
    return QFontInfo(font).family().contains("Material", Qt::CaseInsensitive);
}

double neededFor(const QFont& font)
{
    if (isIconFont(font))
        return largeTextRatio; // a symbol drawn with the icon font is a picture, not words
    const int pixels = QFontInfo(font).pixelSize();
    const bool bold = font.weight() >= QFont::Bold;
    return pixels >= 24 || (bold && pixels >= 19) ? largeTextRatio : bodyTextRatio;
}

class ContrastWalk {
public:
    ContrastWalk(QWidget* root, const QImage& image)
        : root_(root)
        , image_(image)
        , scale_(image.devicePixelRatio())
    {
    }

    std::vector<ContrastFault> run()
    {
        QList<QWidget*> widgets = root_->findChildren<QWidget*>();
        widgets.prepend(root_);
        for (QWidget* widget : widgets) {
            if (!isReadable(widget))
                continue;
            readWidget(widget);
            if (isField(widget))
                readFieldEdge(widget);
        }
        return std::move(faults_);
    }

private:
    bool isReadable(QWidget* widget) const
    {
        if (!(widget == root_ || widget->isVisibleTo(root_)) || !widget->isEnabled())
            return false;
        for (QWidget* at = widget; at; at = at->parentWidget()) {
            if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(at->graphicsEffect()); fade && fade->opacity() < 1)
                return false;
            if (at == root_)
                break;
        }
        return true;
    }

    static bool isField(const QWidget* widget)
    {
        if (auto* edit = qobject_cast<const QLineEdit*>(widget))
            return edit->hasFrame() && !qobject_cast<QComboBox*>(edit->parentWidget())
                && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget());
        if (auto* edit = qobject_cast<const QTextEdit*>(widget))
            return !edit->isReadOnly();
        if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
            return !edit->isReadOnly();
        return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
    }

    // The part of `widget` its parents up to the grabbed window leave visible, in the window's pixels.
    QRect visibleRect(const QWidget* widget, const QRect& local) const
    {
        QRect area = local & widget->rect();
        QPoint offset;
        for (const QWidget* at = widget; at != root_ && at->parentWidget(); at = at->parentWidget()) {
            offset += at->pos();
            area &= at->parentWidget()->rect().translated(-offset);
        }
        const QRect inRoot = area.translated(widget->mapTo(root_, QPoint(0, 0)));
        return QRect((inRoot.topLeft() * scale_), inRoot.size() * scale_) & image_.rect();
    }

    // Something drawn over `widget` (a dialog's barrier, an overlay, a passing toast) hides what it
    // shows there.
    bool isCovered(const QWidget* widget, const QRect& inImage) const
    {
        for (const QWidget* toast : root_->findChildren<QWidget*>("toast"))
            if (toast != widget && toast->isVisibleTo(root_)
                && QRect(toast->mapTo(root_, QPoint(0, 0)) * scale_, toast->size() * scale_).intersects(inImage))
                return true;
        const QPoint centre = inImage.center() / scale_;
        const QWidget* hit = root_->childAt(centre);
        if (!hit)
            return widget != root_;
        // A cell's text is covered by any widget set over it, the view's own editors included.
        if (auto* view = qobject_cast<const QAbstractItemView*>(widget);
            view && !qobject_cast<const QHeaderView*>(view))
            return hit != view && hit != view->viewport();
        return !(hit == widget || widget->isAncestorOf(hit) || hit->isAncestorOf(widget));
    }

    // `inks`: colours the widget says some of its runs have; each one drawn is read on its own, as the
    // farthest pixel speaks only for the run that stands out most.
    void readText(const QWidget* widget, const QRect& local, const QString& text, const QFont& font,
        const QRegion& skipLocal = {}, const std::vector<std::pair<QColor, QString>>& inks = {},
        std::optional<QColor> declared = {})
    {
        if (!declared)
            declared = widget->palette().color(widget->foregroundRole());
        const QRect area = visibleRect(widget, local);
        // A line cut off at a scroll edge shows too little of its glyphs to read.
        const int lineHeight = int(QFontMetrics(font).ascent() * 0.8 * scale_);
        if (area.width() < 4 || area.height() < std::max(4, lineHeight) || isCovered(widget, area))
            return;
        QRegion skip;
        for (const QRect& rect : skipLocal)
            skip += visibleRect(widget, rect);
        QHash<QRgb, int> pixels;
        countPixels(image_, area, pixels, skip);
        std::optional<Reading> reading = readColours(pixels);
        // Only the background there: the text is drawn elsewhere (a widget set over a cell, a label
        // outside its own rectangle), not in a colour that hides it.
        if (!reading || reading->fore == reading->back)
            return;
        // Rows above and below the glyphs tell the background better than the most common colour, which
        // on a gradient may be the glyphs' own.
        const QHash<QRgb, int> behind = blankRowPixels(image_, area, skip);
        if (!behind.isEmpty()) {
            reading->back = readColours(behind).value_or(*reading).back;
            reading->fore = farthestFrom(pixels, reading->back);
        }
        reading = settled(*reading, declared);
        reading->back = hardestBack(behind, *reading);
        // Only shades of the background there (a card cut off at a scroll edge): no text to read.
        constexpr double shadesOnly = 1.05;
        if (ColorConst::contrastRatio(reading->fore, reading->back) < shadesOnly)
            return;
        report(widget, text, *reading, neededFor(font));
        for (const auto& [ink, run] : inks)
            if (isDrawn(pixels, ink))
                report(widget, run, { reading->back, ink }, neededFor(font));
    }

    // An icon or the edge of a check: its farthest pixel against the most common one of its box.
    void readMark(const QWidget* widget, const QRect& local, const QString& what)
    {
        const QRect area = visibleRect(widget, local);
        if (area.width() < 4 || area.height() < 4 || isCovered(widget, area))
            return;
        QHash<QRgb, int> pixels;
        countPixels(image_, area, pixels);
        const std::optional<Reading> reading = readColours(pixels);
        if (reading && reading->fore != reading->back)
            report(widget, what, *reading, edgeRatio);
    }

    // A filled button changes its fill under the pointer and while held down: each state is drawn
    // again in place, with whatever lies around the button, and its caption read.
    void readButtonStates(QPushButton* button)
    {
        const QRect inRoot(button->mapTo(root_, QPoint(0, 0)), button->size());
        const QRect whole = visibleRect(button, button->rect());
        if (button->text().trimmed().isEmpty() || whole.size() != button->size() * scale_ || isCovered(button, whole))
            return;
        for (const bool pressed : { false, true }) {
            // Drawn by the button's own style over what the window shows there, in the state asked for.
            QImage shot = root_->grab(inRoot).toImage();
            {
                QPainter painter(&shot);
                painter.setFont(button->font());
                QStyleOptionButton option;
                option.initFrom(button);
                option.rect = button->rect();
                option.text = button->text();
                option.icon = button->icon();
                option.iconSize = button->iconSize();
                option.state |= QStyle::State_MouseOver | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
                button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
            }
            const qreal scale = shot.devicePixelRatio();
            const QRect inner = button->rect().adjusted(4, 4, -4, -4);
            const QRect area(inner.topLeft() * scale, inner.size() * scale);
            QHash<QRgb, int> pixels;
            countPixels(shot, area, pixels);
            std::optional<Reading> reading = readColours(pixels);
            if (!reading || reading->fore == reading->back)
                continue;
            reading = settled(*reading, button->palette().color(button->foregroundRole()));
            report(button, button->text() + (pressed ? " (pressed)" : " (under the pointer)"), *reading,
                neededFor(button->font()));
        }
    }

    // Thin glyphs of a small text may not reach their full colour in any pixel; when the darkest or
    // lightest pixel found is close to the colour the widget paints its text with, that colour counts.
    static Reading settled(Reading reading, std::optional<QColor> declared)
    {
        constexpr int antiAliasing = 40;
        if (!declared || !declared->isValid())
            return reading;
        const QColor ink = *declared;
        const bool near = std::abs(ink.red() - reading.fore.red()) <= antiAliasing
            && std::abs(ink.green() - reading.fore.green()) <= antiAliasing
            && std::abs(ink.blue() - reading.fore.blue()) <= antiAliasing;
        if (near
            && ColorConst::contrastRatio(ink, reading.back) > ColorConst::contrastRatio(reading.fore, reading.back))
            reading.fore = ink;
        return reading;
    }

    void report(const QWidget* widget, const QString& text, const Reading& reading, double needed)
    {
        const double ratio = ColorConst::contrastRatio(reading.fore, reading.back);
        if (ratio + 0.005 < needed)
            faults_.push_back({ pathOf(widget, root_), text, reading.fore, reading.back, ratio, needed });
    }

    void readWidget(QWidget* widget)
    {
        if (const auto* painted = dynamic_cast<const PaintedContent*>(widget)) {
            for (const PaintedContent::Text& text : painted->paintedTexts())
                readText(widget, text.rect, text.text, text.font, {}, {}, QColor());
            for (const QRect& mark : painted->paintedMarks())
                readMark(widget, mark, QStringLiteral("mark"));
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A small picture is an icon; larger ones (the logo, the guide's pictures) are not marks.
            constexpr int iconSize = 64;
            const QSize picture = label->pixmap().deviceIndependentSize().toSize();
            if (!label->pixmap().isNull() && picture.width() <= iconSize && picture.height() <= iconSize) {
                const QRect box
                    = QStyle::alignedRect(label->layoutDirection(), label->alignment(), picture, label->contentsRect());
                readMark(label, box.adjusted(-2, -2, 2, 2), QStringLiteral("icon"));
            }
            if (!label->text().trimmed().isEmpty() && label->pixmap().isNull()) {
                const bool rich = label->textFormat() == Qt::RichText
                    || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                readText(label, label->contentsRect(), label->text(), label->font(), {},
                    rich ? inksOf(label->text(), label->palette().color(QPalette::Link))
                         : std::vector<std::pair<QColor, QString>> {});
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            readHeader(header);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            readRows(view);
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            readChoice(check, QStyle::SE_CheckBoxContents);
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            readChoice(radio, QStyle::SE_RadioButtonContents);
        } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
            if (!tool->text().trimmed().isEmpty() && tool->toolButtonStyle() != Qt::ToolButtonIconOnly
                && (tool->icon().isNull() || tool->toolButtonStyle() == Qt::ToolButtonTextOnly))
                readText(tool, tool->rect().adjusted(3, 3, -3, -3), tool->text(), tool->font());
            else
                readIcon(tool);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Inside the line and the focus ring.
            if (!button->text().trimmed().isEmpty())
                readText(button, button->rect().adjusted(4, 4, -4, -4), button->text(), button->font());
            else
                readIcon(button);
            if (auto* push = qobject_cast<QPushButton*>(button))
                readButtonStates(push);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            readLineEdit(edit);
        } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
            readTextBox(edit, edit->toPlainText(), edit->placeholderText(), edit->viewport()->geometry());
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            readTextBox(edit, edit->toPlainText(), edit->placeholderText(), edit->viewport()->geometry());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            const bool hint = combo->currentIndex() < 0 && !combo->placeholderText().trimmed().isEmpty();
            if (!combo->isEditable() && (hint || !combo->currentText().trimmed().isEmpty())) {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                const QRect field
                    = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
                if (hint)
                    readText(combo, field, combo->placeholderText(), combo->font(), {}, {},
                        combo->palette().color(QPalette::PlaceholderText));
                else
                    readText(combo, field, combo->currentText(), combo->font());
            }
        }
    }

    // A button that shows only a picture: its icon, centred, against the button's own surface.
    void readIcon(QAbstractButton* button)
    {
        if (button->icon().isNull())
            return;
        QRect box(QPoint(0, 0), button->iconSize());
        box.moveCenter(button->rect().center());
        readMark(button, box.adjusted(-2, -2, 2, 2) & button->rect(), QStringLiteral("icon"));
    }

    // A text box shows its text, or its hint while empty.
    void readTextBox(QWidget* edit, const QString& text, const QString& hint, const QRect& port)
    {
        if (!text.trimmed().isEmpty())
            readText(edit, port, text.left(40), edit->font());
        else if (!hint.trimmed().isEmpty())
            readText(edit, port, hint.left(40), edit->font(), {}, {}, edit->palette().color(QPalette::PlaceholderText));
    }

    // The box or ring of a check needs 3:1 as an edge, its caption as a text.
    void readChoice(QAbstractButton* button, QStyle::SubElement contents)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement indicator
            = contents == QStyle::SE_CheckBoxContents ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
        const QRect box = button->style()->subElementRect(indicator, &option, button);
        if (box.isValid())
            readMark(button, box.adjusted(-2, -2, 2, 2), QStringLiteral("box edge"));
        if (button->text().trimmed().isEmpty())
            return;
        readText(button, button->style()->subElementRect(contents, &option, button), button->text(), button->font());
    }

    // The typed text, or the hint of an empty field, between the field's frame and the icons of its
    // actions (child buttons, read as icons).
    void readLineEdit(QLineEdit* edit)
    {
        const bool hint = edit->text().isEmpty();
        if (hint && edit->placeholderText().trimmed().isEmpty())
            return;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth
            = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QMargins margins = edit->textMargins();
        QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        contents = contents.marginsRemoved(margins);
        QRegion icons;
        for (const QWidget* child : edit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(edit))
                icons += child->geometry();
        if (hint) {
            readText(edit, contents, edit->placeholderText(), edit->font(), icons, {},
                edit->palette().color(QPalette::PlaceholderText));
            return;
        }
        const QString shown = edit->echoMode() == QLineEdit::Normal ? edit->text() : QStringLiteral("(hidden)");
        readText(edit, contents, shown, edit->font(), icons);
    }

    void readHeader(QHeaderView* header)
    {
        QAbstractItemModel* model = header->model();
        if (!model)
            return;
        const QRect port = header->viewport()->geometry();
        for (int logical = 0; logical < header->count(); ++logical) {
            if (header->isSectionHidden(logical))
                continue;
            const QString text = model->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            const int at = header->sectionViewportPosition(logical);
            const int size = header->sectionSize(logical);
            QRect section = header->orientation() == Qt::Horizontal ? QRect(at, 0, size, port.height())
                                                                    : QRect(0, at, port.width(), size);
            section = section.translated(port.topLeft()).adjusted(2, 2, -2, -2) & port;
            const QVariant font = model->headerData(logical, header->orientation(), Qt::FontRole);
            readText(header, section, text, font.isValid() ? font.value<QFont>() : header->font());
        }
    }

    void readRows(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QRect port = view->viewport()->geometry();
        auto* tree = qobject_cast<QTreeView*>(view);
        std::function<void(const QModelIndex&)> readLevel = [&](const QModelIndex& parent) {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                if (isRowHidden(view, row, parent))
                    continue;
                for (int column = 0; column < model->columnCount(parent); ++column)
                    readCell(view, model->index(row, column, parent), port);
                const QModelIndex first = model->index(row, 0, parent);
                if (tree && tree->isExpanded(first))
                    readLevel(first);
            }
        };
        readLevel(view->rootIndex());
    }

    static bool isRowHidden(QAbstractItemView* view, int row, const QModelIndex& parent)
    {
        if (auto* list = qobject_cast<QListView*>(view))
            return list->isRowHidden(row);
        if (auto* table = qobject_cast<QTableView*>(view))
            return table->isRowHidden(row);
        if (auto* tree = qobject_cast<QTreeView*>(view))
            return tree->isRowHidden(row, parent);
        return false;
    }

    void readCell(QAbstractItemView* view, const QModelIndex& index, const QRect& port)
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty() || !(index.flags() & Qt::ItemIsEnabled))
            return;
        const QRect cell = view->visualRect(index);
        if (!cell.intersects(QRect(QPoint(0, 0), port.size())))
            return;
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = cell;
        option.text = text;
        const QVariant font = index.data(Qt::FontRole);
        option.font = font.isValid() ? font.value<QFont>() : view->font();
        option.features = QStyleOptionViewItem::HasDisplay;
        if (index.data(Qt::CheckStateRole).isValid())
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
        if (index.data(Qt::DecorationRole).isValid()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
        }
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        if (alignment.isValid())
            option.displayAlignment = Qt::Alignment(alignment.toInt());
        // A delegate of the view's own paints where it likes: its whole cell is read.
        const bool styled = view->itemDelegateForIndex(index)->metaObject() == &QStyledItemDelegate::staticMetaObject;
        QRect textArea = styled ? view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view) : cell;
        if (!textArea.isValid())
            textArea = cell;
        // A painted cell that names its text colour is read by it: the farthest pixel may be an icon.
        std::vector<std::pair<QColor, QString>> inks;
        if (const QVariant foreground = index.data(Qt::ForegroundRole); foreground.isValid())
            inks.emplace_back(foreground.value<QBrush>().color(), text);
        const bool selected = view->selectionModel() && view->selectionModel()->isSelected(index);
        const QColor declared = view->palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
        readText(view, (textArea & cell).translated(port.topLeft()) & port, text, option.font, {}, inks, declared);
    }

    // A field without a line of its own may sit in a box that draws it (a frame a little larger).
    void readFieldEdge(QWidget* field)
    {
        constexpr int boxWidthMargin = 64; // room for an icon beside the field
        constexpr int boxHeightMargin = 24;
        std::optional<ContrastFault> own = edgeFault(field);
        QWidget* box = field->parentWidget();
        if (own && box && box != root_ && box->width() <= field->width() + boxWidthMargin
            && box->height() <= field->height() + boxHeightMargin && !edgeFault(box))
            return;
        if (own)
            faults_.push_back(*own);
    }

    // A field's line or fill against the surface around it: the most common colour of a ring just
    // outside the field, and the edge pixel farthest from it along the middle of each side.
    std::optional<ContrastFault> edgeFault(QWidget* field)
    {
        const QRect whole = visibleRect(field, field->rect());
        if (whole.size() != field->size() * scale_ || isCovered(field, whole))
            return std::nullopt;
        QHash<QRgb, int> around;
        const int gap = int(4 * scale_);
        const QRect ring = whole.adjusted(-gap, -gap, gap, gap);
        if (!image_.rect().contains(ring))
            return std::nullopt;
        const QRegion outside = QRegion(ring) - QRegion(whole.adjusted(-1, -1, 1, 1));
        for (const QRect& band : outside)
            countPixels(image_, band, around);
        const std::optional<Reading> behind = readColours(around);
        if (!behind)
            return std::nullopt;
        const int depth = int(3 * scale_);
        const QRect middle
            = whole.adjusted(whole.width() / 4, whole.height() / 4, -whole.width() / 4, -whole.height() / 4);
        QHash<QRgb, int> edge;
        countPixels(image_, QRect(whole.left(), middle.top(), depth, middle.height()), edge);
        countPixels(image_, QRect(whole.right() - depth + 1, middle.top(), depth, middle.height()), edge);
        countPixels(image_, QRect(middle.left(), whole.top(), middle.width(), depth), edge);
        countPixels(image_, QRect(middle.left(), whole.bottom() - depth + 1, middle.width(), depth), edge);
        QColor farthest = behind->back;
        for (auto it = edge.begin(); it != edge.end(); ++it)
            if (ColorConst::contrastRatio(QColor::fromRgb(it.key()), behind->back)
                > ColorConst::contrastRatio(farthest, behind->back))
                farthest = QColor::fromRgb(it.key());
        const double ratio = ColorConst::contrastRatio(farthest, behind->back);
        if (ratio + 0.005 >= edgeRatio)
            return std::nullopt;
        return ContrastFault { pathOf(field, root_), QStringLiteral("outline"), farthest, behind->back, ratio,
            edgeRatio };
    }

    QWidget* root_;
    const QImage& image_;
    qreal scale_;
    std::vector<ContrastFault> faults_;
};

} // namespace

std::vector<ContrastFault> contrastFaults(QWidget* root, const QImage& image)
{
    return ContrastWalk(root, image).run();
}

std::optional<ContrastFault> pixelContrast(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> pixels;
    countPixels(image, area, pixels);
    const std::optional<Reading> reading = readColours(pixels);
    if (!reading)
        return std::nullopt;
    return ContrastFault { QString(), QString(), reading->fore, reading->back,
        ColorConst::contrastRatio(reading->fore, reading->back), bodyTextRatio };
}

void expectReadable(QWidget* root, const QImage& image, const QString& grabName)
{
    for (const ContrastFault& fault : contrastFaults(root, image))
        ADD_FAILURE() << grabName.toStdString() << ": " << fault.path.toStdString() << " \""
                      << fault.text.left(60).toStdString() << "\" " << fault.fore.name().toStdString() << " on "
                      << fault.back.name().toStdString() << " is " << QString::number(fault.ratio, 'f', 2).toStdString()
                      << ":1, needs " << fault.needed << ":1";
}
