/*
 * Builds the widgets that the container screens have in common and returns them for the caller to
 * place. The functions keep no state: what they create belongs to the screen, layout or editor it
 * is put into. Taps are caught by an event filter on the editor, and a message dialog delivers the
 * value of the pressed button through a future.
 */
#include "ui/containers/container_form_parts.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "kit/dialogs/modal_dialog.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/display_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns the release of the left mouse button over a widget into a callback. It is a child of the
// widget it watches, so the two are deleted together.
class TapFilter final : public QObject {
public:
    TapFilter(QObject* parent, std::function<void()> onTap)
        : QObject(parent)
        , onTap_(std::move(onTap))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onTap_();
            // Returning true consumes the release, so the editor itself does not see it. Presses,
            // other buttons and other events go on as usual.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onTap_;
};

} // namespace

// Lays the bar and the scrolling column into `screen`, which must not have a layout yet. The
// optional `titleLabel` receives the bar's own label, found by its object name, so a caller can
// change the title later; it becomes null if the bar has no label of that name.
QVBoxLayout* ContainerFormParts::page(QWidget* screen, const QString& title, QLabel** titleLabel)
{
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new CommonWidgetAppBar(title, false);
    outer->addWidget(bar);
    if (titleLabel)
        *titleLabel = bar->findChild<QLabel*>("appBarTitle");
    QVBoxLayout* column = AccountFormParts::scrollColumn(outer, CommonWidget::containerSize().minWidth);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    return column;
}

// The box takes `field` over as its child but has no parent itself until the caller adds it to a
// layout.
QWidget* ContainerFormParts::captioned(const QString& caption, QWidget* field)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(caption);
    label->setObjectName("fieldCaption");
    label->setStyleSheet(FontConstStyle::fieldLabelStyle(box).styleSheet());
    layout->addWidget(label);
    layout->addWidget(field);
    return box;
}

QWidget* ContainerFormParts::commonText(const QString& caption, const std::optional<std::string>& value)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* top = new QLabel(caption);
    top->setStyleSheet(FontConstStyle::captionStyle(box).styleSheet());
    auto* bottom = new QLabel(displayText(value));
    bottom->setObjectName("commonTextValue");
    bottom->setStyleSheet(FontConstStyle::valueStyle(box).styleSheet());
    // Lets the user mark a value with the mouse and copy it.
    bottom->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(top);
    layout->addWidget(bottom);
    return box;
}

QPushButton* ContainerFormParts::footButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setMinimumHeight(46);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

void ContainerFormParts::onTap(QWidget* editor, std::function<void()> onTap)
{
    editor->installEventFilter(new TapFilter(editor, std::move(onTap)));
}

// Returns at once with the future of the choice and does not wait for the user. `buttons` needs at
// least one entry unless the dialog is dismissible, since nothing else built here closes it.
QFuture<QVariant> ContainerFormParts::messageDialog(QWidget* parent, const QString& objectName, const QString& title,
    const QStringList& lines, const std::vector<Button>& buttons, bool dismissible)
{
    auto* dialog = new ModalDialog(parent, dismissible);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    CommonWidget::applyContainerSize(dialog);
    // Follows applyContainerSize, so that the width becomes 380 while the height set there is
    // kept.
    dialog->resize(380, dialog->height());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 16, 12);
    layout->setSpacing(8);
    auto* heading = new QLabel(title);
    heading->setObjectName("dialogTitle");
    layout->addWidget(heading);
    for (const QString& line : lines) {
        auto* label = new QLabel(line);
        label->setObjectName("dialogContent");
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addSpacing(8);
    auto* row = new QHBoxLayout;
    // The stretch in front pushes the buttons to the right edge.
    row->addStretch(1);
    for (const auto& [text, value] : buttons) {
        auto* button = new QPushButton(text);
        button->setProperty("buttonStyle", "text");
        // The value is copied into the handler, because the caller's list may be gone by the time
        // the button is clicked.
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, value = value] { dialog->finish(value); });
        row->addWidget(button);
    }
    layout->addLayout(row);
    return dialog->showModal();
}
