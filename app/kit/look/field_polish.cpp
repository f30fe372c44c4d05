#include "kit/look/field_polish.h"

#include "kit/look/color_const.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTextEdit>

#include <algorithm>

namespace {

// Only a field with a hint of its own: the editor inside a spin box or a drop-down has none.
bool showsHint(const QObject* object)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(object))
        return !edit->placeholderText().isEmpty();
    if (auto* edit = qobject_cast<const QTextEdit*>(object))
        return !edit->placeholderText().isEmpty();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(object))
        return !edit->placeholderText().isEmpty();
    if (auto* box = qobject_cast<const QComboBox*>(object))
        return !box->placeholderText().isEmpty();
    return false;
}

// Qt's own rows of a drop-down ignore the sheet's padding; the style's rows take it.
void useStyledRows(QComboBox* box)
{
    if (box->itemDelegate() && box->itemDelegate()->inherits("QComboBoxDelegate"))
        box->setItemDelegate(new QStyledItemDelegate(box));
}

// The list of an open drop-down is a window of its own, placed against the screen, which may reach
// past the program's window: it is kept inside the window, on the side of the field with more room
// when it fits on neither, and shortened to that room (its rows scroll).
void keepInsideWindow(QWidget* list, const QComboBox* box)
{
    const QWidget* window = box->window();
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect field(box->mapToGlobal(QPoint(0, 0)), box->size());
    QRect placed = list->geometry();
    if (area.contains(placed))
        return;
    const int below = area.bottom() - field.bottom();
    const int above = field.top() - area.top();
    if (placed.bottom() > area.bottom() || placed.top() < area.top()) {
        if (placed.height() <= below) {
            placed.moveTop(field.bottom() + 1);
        } else if (placed.height() <= above) {
            placed.moveBottom(field.top() - 1);
        } else if (below >= above) {
            placed.setTop(field.bottom() + 1);
            placed.setBottom(area.bottom());
        } else {
            placed.setBottom(field.top() - 1);
            placed.setTop(area.top());
        }
    }
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    placed.setRight(std::min(placed.right(), area.right()));
    list->setGeometry(placed);
}

} // namespace

void FieldPolish::install()
{
    static FieldPolish* polish = nullptr;
    if (polish || !qApp)
        return;
    polish = new FieldPolish(qApp);
    qApp->installEventFilter(polish);
}

bool FieldPolish::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish)
        if (auto* box = qobject_cast<QComboBox*>(watched)) {
            box->setMaxVisibleItems(visibleRows);
            useStyledRows(box);
        }
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* box = qobject_cast<QComboBox*>(widget->parentWidget()); box && widget->isWindow())
            keepInsideWindow(widget, box);
    }
    // The sheet sets the palette each time it polishes a widget, after this filter has seen the polish:
    // the hint colour is put back before the field draws.
    if (event->type() != QEvent::Paint)
        return false;
    // Text boxes draw their hint on their viewport.
    QObject* field = watched;
    if (auto* box = qobject_cast<QAbstractScrollArea*>(watched->parent()); box && box->viewport() == watched)
        field = box;
    if (showsHint(field)) {
        auto* widget = static_cast<QWidget*>(field);
        // The application's look decides: a field drawn see-through has no colour of its own to ask. A
        // disabled field's hint is dimmed with its text.
        const QColor hint = ColorConst::of(
            widget->isEnabled() ? ColorRole::hint : ColorRole::disabledText, ColorConst::isDark(nullptr));
        if (widget->palette().color(QPalette::PlaceholderText) != hint) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::PlaceholderText, hint);
            widget->setPalette(palette);
        }
    }
    return false;
}
