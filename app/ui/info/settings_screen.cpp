/*
 * Lets the user edit the input alert limits and switches, then writes them back in one go. The
 * constructor builds the frame and starts reading the table; the result fills ruleList, and one
 * row of widgets is made per rule. Edits go straight into ruleList, so saving reads that list and
 * not the widgets. Save starts one write per rule and reports once, after the last has ended.
 */
#include "ui/info/settings_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/leading_match_formatter.h"
#include "kit/widgets/toggle_switch.h"
#include "platform/core/number_text.h"
#include "ui/info/info_page.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Shown in the limit field of a rule that has no value.
constexpr double unsetLimit = 5;
constexpr int limitFieldWidth = 60;
constexpr int limitFieldHeight = 40;
constexpr int saveButtonHeight = 45;
constexpr double saveButtonWidthShare = 0.4;

} // namespace

SettingsScreen::SettingsScreen(QWidget* parent)
    : QWidget(parent)
    , section_(new CollapsibleSection("Input Alerts"))
    , rows_(new QVBoxLayout)
    , save_(new QPushButton("Save"))
{
    // Set before buildInfoPage, which builds the background's style selector from this name.
    setObjectName("SettingsScreen");
    QVBoxLayout* layout = buildInfoPage(this, "Settings", false);
    layout->addWidget(section_);
    layout->addStretch(1);

    auto* heading = new QLabel("If Difference more than: ");
    heading->setFont(FontConstStyle::sectionTitleStyle());
    heading->setWordWrap(true);
    section_->contentLayout()->addWidget(heading);
    rows_->setSpacing(8);
    section_->contentLayout()->addLayout(rows_);
    save_->setObjectName("settingsSaveButton");
    save_->setFont(FontConstStyle::buttonTextStyle());
    save_->setStyleSheet(QStringLiteral("font-size: %1px;").arg(FontConstStyle::buttonTextStyle().pixelSize()));
    save_->setFixedHeight(saveButtonHeight);
    connect(save_, &QPushButton::clicked, this, &SettingsScreen::save);
    section_->contentLayout()->addSpacing(8);
    section_->contentLayout()->addWidget(save_, 0, Qt::AlignHCenter);

    // Comes last because the result is shown in rows_, which must already be in the layout.
    getInputAlertData();
}

void SettingsScreen::getInputAlertData()
{
    // The handler also catches a std::exception thrown by showRules. After a failed first read
    // ruleList stays empty, so Save does nothing.
    SqlHelperVoyage::getInputAlertTable()
        .then(life_.context(), life_([this](std::vector<InputAlertModel> rules) { showRules(std::move(rules)); }))
        .onFailed(life_.context(), life_([](const std::exception& error) {
            qWarning().noquote() << "input alerts not read:" << error.what();
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}

void SettingsScreen::showRules(std::vector<InputAlertModel> rules)
{
    // The old widgets go before the list is cleared, since their handlers index into it. takeAt
    // hands over the item, so both it and its widget are deleted here.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    ruleList.clear();
    ruleList.reserve(rules.size());
    for (auto& rule : rules)
        ruleList.push_back({ std::move(rule) });
    // Rows are built in a second pass, when the list has its final size and the references stay
    // valid.
    for (RuleRow& row : ruleList)
        rows_->addWidget(ruleRow(row));
}

QWidget* SettingsScreen::ruleRow(RuleRow& row)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* title = new QLabel(QString::fromStdString(row.rule.title.value_or("")));
    title->setFont(FontConstStyle::ruleTitleStyle());
    title->setWordWrap(true);
    layout->addWidget(title, 1);

    // Requires `row` to be an element of ruleList. Handlers keep the position and look the rule up
    // on each change.
    const std::size_t index = static_cast<std::size_t>(&row - ruleList.data());
    row.allowSwitch = new ToggleSwitch;
    row.allowSwitch->setAccessibleName(title->text());
    // Set before connecting, so showing the stored state does not count as an edit.
    row.allowSwitch->setChecked(row.rule.isOn());
    connect(row.allowSwitch, &ToggleSwitch::toggled, this, [this, index](bool on) {
        // The stored flag is inverted: 0 means on and 1 means off.
        ruleList[index].rule.isAllow = on ? 0 : 1;
        ruleList[index].allowSwitch->update();
    });
    layout->addWidget(row.allowSwitch);

    CustomTextFormField::Options options;
    // Only the allow-filter shapes the text: a validator would refuse a whole pasted "1.2.3" instead of
    // keeping its leading "1.2".
    options.inputFormatters.push_back(
        std::make_shared<LeadingMatchFormatter>(LeadingMatchFormatter::signedDecimalPattern));
    options.onChanged = [this, index](const QString& text) {
        // A text that is not a number yet ("", "-", ".") keeps the last number read.
        if (auto number = parseDecimal(text.toStdString()))
            ruleList[index].rule.value = *number;
    };
    row.valueController = new CustomTextFormField(true, std::move(options));
    row.valueController->setFixedSize(limitFieldWidth, limitFieldHeight);
    row.valueController->setText(QString::fromStdString(shortestDecimalText(row.rule.value.value_or(unsetLimit))));
    layout->addWidget(row.valueController);
    return widget;
}

void SettingsScreen::setLoading(bool loading)
{
    isLoading = loading;
    CommonWidget::loadingWidget(this, loading);
}

void SettingsScreen::save()
{
    // Ignores a second click while writes are still running.
    if (isLoading)
        return;
    if (ruleList.empty())
        return; // nothing to write, so no busy state and no message
    setLoading(true);
    // Each write reports on its own and the last one to end closes the save. (Not whenAll: with writes
    // that end while it is being set up, it can fail to finish at all.)
    struct Progress {
        std::size_t pending = 0;
        QString failure;
    };
    auto progress = std::make_shared<Progress>();
    // Set to the full count before any write starts, so one that ends early cannot bring it to
    // zero. With 3 rules it goes 3, 2, 1, 0 and the message appears at 0.
    progress->pending = ruleList.size();
    for (const RuleRow& row : ruleList) {
        // Dropping the int makes the chain void, which lets the failure handler return nothing.
        // Once it has handled an error the chain counts as successful, so the last step counts
        // down after success and failure alike.
        updateInputData(row.rule)
            .then(life_.context(), life_([](int) {}))
            .onFailed(life_.context(), life_([progress](const std::exception& error) {
                // Keeps the first error; one failure makes the whole save report as failed.
                if (progress->failure.isEmpty())
                    progress->failure = QString::fromUtf8(error.what());
            }))
            .then(life_.context(), life_([this, progress] {
                if (--progress->pending != 0)
                    return;
                setLoading(false);
                if (progress->failure.isEmpty())
                    CommonWidget::commonToast("Input Alerts Save Successfully");
                else
                    CommonWidget::commonToast("Input Alerts not saved: " + progress->failure);
                emit saved(progress->failure.isEmpty());
            }));
    }
}

QFuture<int> SettingsScreen::updateInputData(const InputAlertModel& rule)
{
    return SqlHelperVoyage::updateInputAlertTable(rule);
}

void SettingsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // 40% of the screen's width, but at least 120: a width of 500 gives 200, while 250 would give
    // 100 and is raised to 120.
    save_->setFixedWidth(qMax(120, static_cast<int>(width() * saveButtonWidthShare)));
}

#include "moc_settings_screen.cpp"
