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

bool showsHint(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object)
        || qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QComboBox*>(object);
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
        const QColor hint = ColorConst::hintColor(widget);
        if (widget->palette().color(QPalette::PlaceholderText) != hint) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::PlaceholderText, hint);
            widget->setPalette(palette);
        }
    }
    return false;
}
