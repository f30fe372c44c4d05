/*
 * Lists the containers without a number and those with an invalid baroti value, above a single OK
 * button. The rows are built once, in the constructor, from the state's two lists; confirm() reads
 * the state again on a click and either ends the dialog at once or waits for the state's
 * asynchronous work.
 */
#include "ui/container_layout_screen_invalid_data_dialog.h"

#include "ui/container_layout_screen_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr auto brandBlue = "#0077B6";

QLabel* label(const QString& text, bool bold = false)
{
    auto* line = new QLabel(text);
    // Lets the user select a container number with the mouse and copy it.
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) {
        QFont font = line->font();
        font.setBold(true);
        line->setFont(font);
    }
    return line;
}

QWidget* twoEnds(QLabel* left, QLabel* right)
{
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    layout->addStretch();
    layout->addWidget(right);
    return line;
}

// An absent value becomes an empty string, so its row stays in the list with a blank label.
QString text(const std::optional<std::string>& value)
{
    return QString::fromStdString(value.value_or(""));
}

} // namespace

InvalidDataDialog::InvalidDataDialog(ContainerLayoutScreenState& state, QWidget* parent)
    : ModalDialog(parent, false)
    , state_(state)
{
    setObjectName("invalidDataDialog");
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);

    auto* title = new QLabel("Invalid Data");
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName("invalidDataTitle");
    title->setStyleSheet(QString("background: %1; color: white; font-weight: 600; padding: 12px;").arg(brandBlue));
    layout->addWidget(title);

    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(16, 8, 16, 8);
    if (!state.invalidNumberList.empty()) {
        lines->addWidget(
            label(QString::number(state.invalidNumberList.size()) + " Containers missing Container Number", true));
        lines->addWidget(label("Container Number", true));
        for (const DataInfo& row : state.invalidNumberList)
            lines->addWidget(label(text(row.containerNumber)));
    }
    if (!state.invalidPositionList.empty()) {
        // The gap is needed only when both groups are shown.
        if (!state.invalidNumberList.empty())
            lines->addSpacing(12);
        lines->addWidget(label("These Containers have invalid baroti value", true));
        lines->addWidget(twoEnds(label("Container Number", true), label("Baroti", true)));
        for (const DataInfo& row : state.invalidPositionList)
            lines->addWidget(twoEnds(label(text(row.containerNumber)), label(text(row.baroti))));
    }
    lines->addStretch();

    auto* scroll = new QScrollArea;
    // The content must have its layout before setWidget(), or QScrollArea would not show it.
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Caps the list's height, so a long one scrolls while the title and the OK button stay in
    // view.
    scroll->setMaximumHeight(420);
    layout->addWidget(scroll, 1);

    okButton_ = new QPushButton("OK");
    okButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    layout->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, &InvalidDataDialog::confirm);
}

// With no invalid positions there is nothing to wait for, so the dialog ends at once, even if
// containers lack a number. Otherwise it stays open until the state's future reports: true ends
// it, false leaves it open for another try.
void InvalidDataDialog::confirm()
{
    if (state_.invalidPositionList.empty()) {
        finish(true);
        return;
    }
    // Keeps a second click from starting the same work while the first is still running.
    okButton_->setEnabled(false);
    QPointer<InvalidDataDialog> self(this);
    state_.confirmInvalidData().then(this, [self](bool deleted) {
        if (!self)
            return;
        if (deleted)
            self->finish(true);
        else
            self->okButton_->setEnabled(true);
    });
}
