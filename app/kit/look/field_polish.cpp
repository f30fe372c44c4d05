#include "kit/look/field_polish.h"

#include "kit/look/color_const.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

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
        if (auto* box = qobject_cast<QComboBox*>(watched))
            box->setMaxVisibleItems(visibleRows);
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
        // The application's look decides: a field drawn see-through has no colour of its own to ask.
        const QColor hint = ColorConst::of(ColorRole::hint, ColorConst::isDark(nullptr));
        if (widget->palette().color(QPalette::PlaceholderText) != hint) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::PlaceholderText, hint);
            widget->setPalette(palette);
        }
    }
    return false;
}
