/*
 * Builds the widgets with which an editor screen names a thing and picks items from a list, then
 * wires them to the screen's own callbacks. build() has to come first: connect() uses the list and
 * button pointers that it fills in. card() holds no state and only turns one item into what the
 * list shows, so the caller passes in whether the item is picked.
 */
#include "ship/widgets/patrol_editor_frame.h"

#include "kit/widgets/common_widget.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/list_holder.h"
#include "ship/widgets/patrol_controls.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace ship {

PatrolEditorFrame PatrolEditorFrame::build(QWidget* screen, const Texts& texts, const QString& name)
{
    PatrolEditorFrame frame;
    QVBoxLayout* column = PatrolPage::build(screen, new CustomAppBar(texts.title));
    if (!texts.note.isEmpty())
        column->addWidget(PatrolPage::label(texts.note, PatrolText::cardDetail(screen)));
    column->addWidget(PatrolPage::label(texts.nameLabel, PatrolText::label(screen)));
    frame.name = Utils::showEditField(texts.namePlaceholder, name);
    column->addWidget(frame.name);
    frame.list = new PatrolCardList(texts.emptyList);
    column->addWidget(frame.list, 1);
    frame.save = new CustomButton("Save", ButtonTxtStyle::buttonTextStyle());
    column->addWidget(frame.save);
    return frame;
}

void PatrolEditorFrame::connect(
    QWidget* screen, ListHolder& holder, std::function<void(int)> toggle, std::function<void()> save) const
{
    // Cards from card() carry one action, the check, so the action is dropped and both kinds of
    // tap end in the same toggle.
    QObject::connect(
        list, &PatrolCardList::actionTriggered, screen, [toggle](int row, PatrolCard::Action) { toggle(row); });
    QObject::connect(list, &PatrolCardList::cardClicked, screen, toggle);
    // The parameter `save` hides the member of that name, hence `this->`.
    QObject::connect(this->save, &QPushButton::clicked, screen, save);
    holder.loader2.listen(screen, [screen](const bool& busy) { ::CommonWidget::loadingWidget(screen, busy); });
}

PatrolCard PatrolEditorFrame::card(const QString& title, const QStringList& lines, bool picked)
{
    PatrolCard card { title, lines, { picked ? PatrolCard::checkOn : PatrolCard::checkOff } };
    card.selected = picked;
    return card;
}

} // namespace ship
