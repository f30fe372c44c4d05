/*
 * Builds a form with a code field and a make list, and below it the fields of one picked row. A
 * search runs over the chosen make and opens a dialog; when that closes, its return value is
 * ignored and the row is read from the preferences instead. shownRow_ is the state behind the
 * view: readPickedRow and changeMake set or clear it and then call redraw, which rebuilds the
 * result area from it.
 */
#include "ui/alarms_spares/search_error_alarm_code_screen.h"

#include "common/catalogues/alarm_code_search.h"
#include "common/helpers/common_data.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/search_alarm_code_pop_up.h"
#include "platform/settings/keys/alarm_code_keys.h"
#include "platform/settings/preferences_store.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Pairs a heading with a pointer to the member it shows, so redraw can walk the fields in one
// loop; a new field needs only a new entry in the table.
struct Section {
    const char* title;
    AlarmCodeModel::Text AlarmCodeModel::*field;
};

// The order in which a shown row's fields are laid out.
constexpr Section sections[] = {
    { "Alarm Logic", &AlarmCodeModel::alarmLogic },
    { "Alarms", &AlarmCodeModel::detail },
    { "Description", &AlarmCodeModel::description },
    { "Cause", &AlarmCodeModel::cause },
    { "Components", &AlarmCodeModel::components },
    { "Possible Causes", &AlarmCodeModel::possibleCause },
    { "Trouble Shooting", &AlarmCodeModel::troubleshooting },
    { "Corrective Actions", &AlarmCodeModel::correctiveActions },
    { "Criteria", &AlarmCodeModel::criteria },
    { "Controller Action", &AlarmCodeModel::controllerAction },
    { "Consequence", &AlarmCodeModel::consequence },
    { "Elimination", &AlarmCodeModel::elimination },
    { "Log data", &AlarmCodeModel::logData },
};

// The box has no parent yet; the layout it is added to gives it one, and with it an owner.
QWidget* labelled(const QString& label, QWidget* field)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* text = new QLabel(label);
    text->setFont(FontConstStyle::referenceBodyStyle());
    layout->addWidget(text);
    layout->addWidget(field);
    return box;
}

} // namespace

// makes() must hold at least one entry, as front() is taken from it. resultLayout_ is built on
// result_, so result_ has to stay declared before it.
SearchErrorAlarmCodeScreen::SearchErrorAlarmCodeScreen(const std::string& alarmCode, QWidget* parent)
    : QWidget(parent)
    , chosenMake_(alarm_code_search::makes().front())
    , codeField_(new CustomTextFormField(true))
    , makeDropDown_(new QComboBox)
    , note_(new QLabel("Note: Information may have been changed by the manufacturer. Refer to the manufacturers "
                       "manuals to get the updated information."))
    , result_(new QWidget)
    , resultLayout_(new QVBoxLayout(result_))
{
    setObjectName("SearchErrorAlarmCodeScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("Search Error / Alarm code", false));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName("searchPage");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 24);
    column->setSpacing(16);

    note_->setObjectName("note");
    note_->setWordWrap(true);
    note_->setFont(FontConstStyle::referenceBodyStyle());
    column->addWidget(note_);

    // The code passed in only fills the field; the search waits for the button.
    codeField_->setText(QString::fromStdString(alarmCode));
    makeDropDown_->setObjectName("makeDropDown");
    makeDropDown_->setPlaceholderText("Select");
    makeDropDown_->setMinimumHeight(codeField_->sizeHint().height());
    for (const std::string& make : alarm_code_search::makes())
        makeDropDown_->addItem(QString::fromStdString(make));
    makeDropDown_->setCurrentIndex(0);
    // activated is sent for a user's choice and not for setCurrentIndex, so changeMake can move
    // the list without being called again.
    connect(makeDropDown_, &QComboBox::activated, this,
        [this](int index) { changeMake(makeDropDown_->itemText(index).toStdString()); });
    auto* fields = new QHBoxLayout;
    fields->setSpacing(16);
    fields->addWidget(labelled("Error/Alarm code", codeField_), 1);
    fields->addWidget(labelled("Manufacturer", makeDropDown_), 1);
    column->addLayout(fields);

    auto* searchButton = new QPushButton("Search");
    searchButton->setObjectName("searchButton");
    searchButton->setMinimumWidth(160);
    searchButton->setMinimumHeight(44);
    connect(searchButton, &QPushButton::clicked, this, &SearchErrorAlarmCodeScreen::search);
    column->addWidget(searchButton, 0, Qt::AlignHCenter);

    result_->setObjectName("shownRow");
    resultLayout_->setContentsMargins(0, 0, 0, 0);
    resultLayout_->setSpacing(14);
    column->addWidget(result_);
    column->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);
    redraw();
}

void SearchErrorAlarmCodeScreen::search()
{
    const QString code = codeField_->text();
    if (code.isEmpty()) {
        CommonWidget::commonToast("Please enter error/alarm code");
        return;
    }
    // The matches are found before the dialog opens, so it gets a finished list.
    auto* popup = new SearchAlarmCodePopUp(alarm_code_search::search(chosenMake_, code.toStdString()), this);
    popup->showModal().then(life_.context(), life_([this](const QVariant&) { readPickedRow(); }));
}

// Three outcomes: nothing stored clears the view, a readable row replaces it, and an unreadable
// one leaves it untouched, as the exception comes before shownRow_ is assigned.
void SearchErrorAlarmCodeScreen::readPickedRow()
{
    const std::optional<std::string> stored = PreferencesStore::instance().getString(PreferenceKeys::alarmCodeData);
    if (!stored) {
        shownRow_.reset();
    } else {
        try {
            shownRow_ = alarmCodeModelFromJson(CommonData::encodeString(*stored));
        } catch (const std::exception&) {
            // Written by something else: keep showing what was shown.
            return;
        }
    }
    redraw();
}

void SearchErrorAlarmCodeScreen::changeMake(const std::string& make)
{
    chosenMake_ = make;
    const int index = makeDropDown_->findText(QString::fromStdString(make));
    // Equal when the choice came from the list itself. A make that is not in the list gives -1,
    // which leaves the list without a choice.
    if (index != makeDropDown_->currentIndex())
        makeDropDown_->setCurrentIndex(index);
    shownRow_.reset();
    redraw();
    // A pick left in the preferences could come back under the new make once the next dialog is
    // closed without a choice, because readPickedRow reads whatever is stored.
    CommonData::removeAlarmCodes();
}

QWidget* SearchErrorAlarmCodeScreen::showText(const QString& title, const std::string& text)
{
    auto* section = new QWidget;
    section->setObjectName("section");
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* heading = new QLabel(title);
    heading->setObjectName("sectionTitle");
    heading->setFont(FontConstStyle::referenceSectionTitleStyle());
    layout->addWidget(heading);
    if (!text.empty()) {
        auto* body = new QLabel(QString::fromStdString(text));
        body->setObjectName("sectionText");
        // Plain text keeps signs such as < from being read as markup.
        body->setTextFormat(Qt::PlainText);
        body->setWordWrap(true);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        body->setFont(FontConstStyle::referenceBodyStyle());
        layout->addWidget(body);
    }
    return section;
}

// Reads the titles from the widgets in result_, so it tells what redraw really built.
QStringList SearchErrorAlarmCodeScreen::shownSectionTitles() const
{
    QStringList titles;
    for (const QLabel* label : result_->findChildren<QLabel*>("sectionTitle"))
        titles << label->text();
    return titles;
}

void SearchErrorAlarmCodeScreen::redraw()
{
    note_->setVisible(shownRow_.has_value());
    // takeAt only hands the item over, so widget and item are both deleted here. They go at once
    // and not by deleteLater: shownSectionTitles would otherwise still find the old titles.
    while (QLayoutItem* item = resultLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    result_->setVisible(shownRow_.has_value());
    if (!shownRow_)
        return;
    auto* heading = new QLabel("Alarm Code: " + QString::fromStdString(shownRow_->alarmCode.value_or("")));
    heading->setObjectName("codeHeading");
    heading->setWordWrap(true);
    heading->setFont(FontConstStyle::recordHeadingStyle());
    resultLayout_->addWidget(heading);
    for (const Section& section : sections) {
        // A field without a value is skipped, while one with an empty text still gets its heading:
        // a cause of "" shows "Cause" alone.
        if (const auto& text = (*shownRow_).*(section.field))
            resultLayout_->addWidget(showText(section.title, *text));
    }
}

#include "moc_search_error_alarm_code_screen.cpp"
