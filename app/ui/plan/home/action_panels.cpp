/*
 * Builds the home screen's two action panels and starts the import, export, voyage and report
 * flows from their buttons. Handlers read the shared screen state at the moment of the click,
 * refuse with a toast when a needed plan or voyage is absent, and otherwise start an importer or
 * push a route. After most forms close, the state is asked to read its data again; the report and
 * session signals then lead to refresh(), which updates the voyage and report boxes. An import
 * over an existing plan first passes two dialogs.
 */
#include "ui/plan/home/action_panels.h"

#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "logic/alarms_spares/spares_inventory_import.h"
#include "logic/stowage/baplie/baplie_export.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "logic/stowage/container_list_import.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/home_dialogs.h"
#include "ui/plan/home/home_icons.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A panel button whose label shrinks (down to 8 px) until its longest line fits the button.
class FitButton : public QPushButton {
public:
    explicit FitButton(const QString& label)
        : QPushButton(label)
    {
        // Gives the button a style before its first resize; the real fitting happens in
        // resizeEvent.
        fit(12);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QPushButton::resizeEvent(event);
        // The search starts at 12 on each resize, so a label that had shrunk grows again when the
        // button widens. On a button 100 px wide a line may take 92 px: with 95 px at size 12 and
        // 88 px at size 11, size 11 is set. Size 8 is taken without a test, as the smallest
        // allowed.
        int size = 12;
        while (size > 8 && !fits(size))
            --size;
        fit(size);
    }

private:
    bool fits(int size) const
    {
        const QFontMetrics metrics(FontConstStyle::poppins(size, 600));
        // Each line is measured by itself and trimmed, since a label such as "View \ncontainer
        // list" has a space before its break that should not count.
        for (const QString& line : text().split('\n'))
            if (metrics.horizontalAdvance(line.trimmed()) > width() - 8)
                return false;
        return true;
    }
    void fit(int size)
    {
        // Setting a style sheet makes Qt style the widget again, so an unchanged size stops here.
        // `fitted_` starts at 0, which no caller passes, so the first call gets through.
        if (size == fitted_)
            return;
        fitted_ = size;
        setStyleSheet(QStringLiteral("QPushButton { font-size: %1px; padding: 0 2px; min-width: 0px; }").arg(size));
    }
    int fitted_ = 0;
};

QPushButton* panelButton(const QString& label, const char* name)
{
    auto* button = new FitButton(label);
    button->setObjectName(name);
    button->setMinimumWidth(0);
    button->setMinimumHeight(48);
    // With the width policy Ignored and no minimum width, the stretch factors of the row decide
    // how wide a button is, not its label; FitButton then adapts the text to that width.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return button;
}

QToolButton* infoButton(const char* name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(HomeIcons::drawn(HomeIcons::Shape::info, ColorConst::blueColor(), 22));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setToolTip("File format");
    return button;
}

// Returns the frame and hands its layout out through the reference, so that the caller can add
// rows under the heading. The frame has no parent until it is put into the panel's own layout.
QFrame* framedPanel(const QString& heading, QVBoxLayout*& layout)
{
    auto* frame = new QFrame;
    frame->setProperty("card", true);
    frame->setObjectName("actionPanel");
    // The selector names the frame because QLabel is a QFrame too: a plain QFrame rule would draw
    // the border around the heading as well.
    frame->setStyleSheet(QStringLiteral("QFrame#actionPanel { border: 1px solid %1; border-radius: 12px; }")
                             .arg(ColorConst::blueColor().name()));
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(8);
    auto* title = new QLabel(heading);
    title->setFont(FontConstStyle::poppins(15, 600));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    return frame;
}

QFuture<QVariant> push(QWidget* from, HomeTarget target, const HomeRouteArguments& arguments = {})
{
    // Callers that must reload something chain it on the returned future; the others drop it.
    return Navigator::of(from)->push(HomeRoutes::build(target, arguments));
}

} // namespace

ActionPanels::ActionPanels(ContainerLayoutScreenState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(importPanel());
    // Both panels must exist before refresh() runs, as reeferPanel creates the view button and the
    // two boxes that refresh() uses.
    layout->addWidget(reeferPanel());
    // Only these two groups are watched because refresh() shows nothing of the plan; the handlers
    // look the plan up when clicked.
    connect(&state_.reportGroup(), &HomeReport::changed, this, &ActionPanels::refresh);
    connect(&state_.sessionGroup(), &HomeSession::changed, this, &ActionPanels::refresh);
    refresh();
}

QWidget* ActionPanels::importPanel()
{
    QVBoxLayout* layout = nullptr;
    QFrame* frame = framedPanel("Baplie / EDI file / Container excel list", layout);
    auto* first = new QHBoxLayout;
    auto* baplie = panelButton("Import baplie\n(.edi or .bap)", "importBaplie");
    auto* baplieInfo = infoButton("importBaplieInfo");
    auto* orLabel = new QLabel("OR");
    orLabel->setFont(FontConstStyle::poppins(12, 600));
    auto* list = panelButton("Import container\nlist (.xlsx)", "importContainerList");
    auto* listInfo = infoButton("importContainerListInfo");
    first->addWidget(baplie, 1);
    first->addWidget(baplieInfo);
    first->addWidget(orLabel);
    first->addWidget(list, 1);
    first->addWidget(listInfo);
    layout->addLayout(first);

    auto* second = new QHBoxLayout;
    auto* view = panelButton("View \ncontainer list", "viewContainerList");
    auto* add = panelButton("Add container", "addContainer");
    auto* exportButton = panelButton("Export baplie", "exportBaplie");
    for (QPushButton* button : { view, add, exportButton })
        second->addWidget(button, 1);
    layout->addLayout(second);

    connect(baplie, &QPushButton::clicked, this, [this] {
        // Without bay groups there is no plan to replace and the file picker opens directly;
        // otherwise the two dialogs come first.
        if (!state_.plan().bayGroups)
            startImport(true);
        else
            selectEdiFilePopup(true);
    });
    connect(baplieInfo, &QToolButton::clicked, this, [this] { HomeRoutes::showHelp(HomeTarget::EdiFormatHelp, this); });
    connect(list, &QPushButton::clicked, this, [this] {
        if (!state_.plan().bayGroups)
            startImport(false);
        else
            selectEdiFilePopup(false);
    });
    connect(listInfo, &QToolButton::clicked, this,
        [this] { HomeRoutes::showHelp(HomeTarget::ContainerListFormatHelp, this); });
    connect(view, &QPushButton::clicked, this, [this] {
        if (!state_.plan().bayGroups) {
            CommonWidget::commonToast("First import baplie");
            return;
        }
        push(this, HomeTarget::BaplieExcelScreen);
    });
    connect(add, &QPushButton::clicked, this, [this] {
        // Adding needs no plan, so a container can be entered by hand before any import. The first
        // voyage goes along when there is one.
        HomeRouteArguments arguments;
        if (!state_.session().voyages.empty())
            arguments.voyage = state_.session().voyages.front();
        push(this, HomeTarget::AddContainerScreen, arguments).then(life_.context(), life_([this](const QVariant&) {
            // Runs whatever the form returned: the rows are read again and the plan is computed
            // from them, so a new container appears in its bay.
            state_.getInitData();
        }));
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        // Tests the rows and not the bay groups, since containers added by hand are enough for an
        // export.
        if (state_.plan().containerList.empty()) {
            CommonWidget::commonToast("First add container or import baplie");
            return;
        }
        state_.stowageExport().exportAddedContainerEdi();
    });
    return frame;
}

QWidget* ActionPanels::reeferPanel()
{
    QVBoxLayout* layout = nullptr;
    QFrame* frame = framedPanel("Reefer container management", layout);
    auto* first = new QHBoxLayout;
    auto* manifest = panelButton("Import reefer\nmanifest (.xlsx)", "importManifest");
    auto* manifestInfo = infoButton("importManifestInfo");
    auto* spares = panelButton("Import spares\ninventory (.xlsx)", "importSpares");
    auto* sparesInfo = infoButton("importSparesInfo");
    first->addWidget(manifest, 1);
    first->addWidget(manifestInfo);
    first->addWidget(spares, 1);
    first->addWidget(sparesInfo);
    layout->addLayout(first);

    auto* second = new QHBoxLayout;
    auto* voyage = panelButton("Create new\nvoyage", "createVoyage");
    auto* report = panelButton("New temp\nreport", "newTempReport");
    // Kept as a member because refresh() shows this button only while a report is open.
    viewReport_ = panelButton("View temp\nreport", "viewTempReport");
    for (QPushButton* button : { voyage, report, viewReport_ })
        second->addWidget(button, 1);
    layout->addLayout(second);

    auto* third = new QHBoxLayout;
    voyageBox_ = new QLabel;
    reportBox_ = new QLabel;
    for (QLabel* box : { voyageBox_, reportBox_ }) {
        box->setObjectName("infoBox");
        box->setAlignment(Qt::AlignCenter);
        box->setFont(FontConstStyle::poppins(12, 500));
        box->setStyleSheet(QStringLiteral("QLabel#infoBox { border: 1px solid %1; border-radius: 6px; padding: 4px; }")
                               .arg(ColorConst::blueColor().name()));
        // Ignoring the label's own width keeps a long voyage number from widening the panel.
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // The factors add up to 100: in a row 500 px wide, spacing aside, each box gets about 140 px
    // and the gap 220 px.
    third->addWidget(voyageBox_, 28);
    third->addStretch(44);
    third->addWidget(reportBox_, 28);
    layout->addLayout(third);

    // Shows its own toast, so a handler simply stops on false. Each handler keeps a copy of the
    // lambda, which captures only `this` and so stays usable after this method has returned.
    auto needsPlan = [this] {
        if (state_.plan().bayGroups)
            return true;
        CommonWidget::commonToast("First import baplie");
        return false;
    };
    connect(manifest, &QPushButton::clicked, this, [this, needsPlan] {
        if (needsPlan())
            state_.manifestImport().pickExcelFileFromGallery();
    });
    connect(
        manifestInfo, &QToolButton::clicked, this, [this] { HomeRoutes::showHelp(HomeTarget::ExcelFormatHelp, this); });
    connect(spares, &QPushButton::clicked, this, [this, needsPlan] {
        if (needsPlan())
            state_.sparesImport().pickInventoryExcelFileFromGallery();
    });
    connect(sparesInfo, &QToolButton::clicked, this,
        [this] { HomeRoutes::showHelp(HomeTarget::InventoryExcelFormatHelp, this); });
    connect(voyage, &QPushButton::clicked, this, [this, needsPlan] {
        if (!needsPlan())
            return;
        HomeRouteArguments arguments;
        const std::vector<VoyageModel>& voyages = state_.session().voyages;
        // Either newVoyage is true and no voyage is passed, or it is false and the first stored
        // voyage goes to the form.
        arguments.newVoyage = voyages.empty();
        if (!voyages.empty())
            arguments.voyage = voyages.front();
        push(this, HomeTarget::CreateVoyageScreen, arguments).then(life_.context(), life_([this](const QVariant&) {
            state_.getVoyageNoFromPref();
        }));
    });
    connect(report, &QPushButton::clicked, this, [this, needsPlan] {
        // The checks go from the plan to the voyage to an open report, so the user is told of the
        // first thing that is missing.
        if (!needsPlan())
            return;
        if (state_.session().voyages.empty()) {
            CommonWidget::commonToast("Please create new voyage");
            return;
        }
        // A header that is not empty means a report is still open, and starting another has to be
        // confirmed first.
        if (!state_.report().reportHeader.empty()) {
            createNewReportPopup();
            return;
        }
        push(this, HomeTarget::CreateNewTempReport).then(life_.context(), life_([this](const QVariant&) {
            state_.getReportData();
        }));
    });
    connect(viewReport_, &QPushButton::clicked, this, [this] {
        HomeRouteArguments arguments;
        // The report list gets the plan's count and numbers as they stand at the click.
        arguments.reeferCount = state_.plan().reeferCount;
        arguments.placedNumbers = state_.plan().placedNumbers;
        push(this, HomeTarget::ReportListScreen, arguments).then(life_.context(), life_([this](const QVariant&) {
            state_.getSaveReportValue();
        }));
    });
    return frame;
}

// Runs from the constructor and on each change of the report or session group. It sets everything
// from the present state, so it can be called at any time after the panels are built.
void ActionPanels::refresh()
{
    const std::vector<std::string>& header = state_.report().reportHeader;
    const std::vector<VoyageModel>& voyages = state_.session().voyages;
    const bool reportOpen = !header.empty();
    viewReport_->setVisible(reportOpen);
    // A voyage saved without a number (no field of its form is required) would leave an empty frame.
    const QString voyageNo
        = voyages.empty() ? QString() : QString::fromStdString(voyages.front().voyageNo.value_or("")).trimmed();
    // The number was trimmed above, so one made only of spaces hides the box too.
    voyageBox_->setVisible(!voyageNo.isEmpty());
    voyageBox_->setText(voyageNo);
    reportBox_->setVisible(reportOpen);
    if (reportOpen) {
        // A header may hold just one entry: { "A", "B" } gives "A B", while { "A" } gives "A" and
        // a trailing space.
        const std::string time = header.size() > 1 ? header[1] : std::string();
        reportBox_->setText(QString::fromStdString(header[0] + " " + time));
    }
}

// `replacing` is left empty for a first import and is filled only after both dialogs, when it
// tells the importer whether to keep the readings.
void ActionPanels::startImport(bool baplie, std::optional<VoyageReplacement> replacing)
{
    if (baplie)
        state_.stowageImport().pickEDIFileFromGallery(std::nullopt, replacing);
    else
        state_.containerListImport().pickContainerExcelFileFromGallery(replacing);
}

void ActionPanels::selectEdiFilePopup(bool baplie)
{
    HomeDialogs::ask(this, "Clear Data", "Are you sure you want to clear all data?", { "Cancel", "Ok" }, false)
        .then(life_.context(), life_([this, baplie](int choice) {
            // The answer is the button's index: 0 is "Cancel" and 1 is "Ok". Nothing is cleared
            // yet; "Ok" only leads to the next question.
            if (choice == 1)
                keepTempHistoryPopup(baplie);
        }));
}

void ActionPanels::keepTempHistoryPopup(bool baplie)
{
    HomeDialogs::ask(this, "Keep temperature history of previous voyage",
        "Keep temperature history of any matching container numbers from previous voyage & carry forward in new "
        "voyage?",
        { "No", "Yes" }, false)
        .then(life_.context(), life_([this, baplie](int choice) {
            // The voyage goes only with a file that the import has read and taken.
            if (choice == 0 || choice == 1)
                startImport(baplie, VoyageReplacement { .keepReadings = choice == 1 });
        }));
}

void ActionPanels::createNewReportPopup()
{
    HomeDialogs::ask(this, "Close Previous Temp Report",
        "No temp data can be added to previous temp report. Are you sure you want to create new report?",
        { "Cancel", "Confirm" }, false)
        .then(life_.context(), life_([this](int choice) {
            if (choice != 1)
                return;
            PreferencesStore& preferences = PreferencesStore::instance();
            // These keys must go before the form opens: getReportData reads newReportData again
            // when the form closes, and an old value would bring back the report closed here.
            for (PreferenceKey key :
                { PreferenceKeys::saveReport, PreferenceKeys::createNewTemp, PreferenceKeys::newReportData })
                preferences.remove(key);
            state_.getSaveReportValue();
            // Also clears the report's marks, which a bare reset of the header would leave.
            state_.closeReport();
            pushNewReportForm();
        }));
}

void ActionPanels::pushNewReportForm()
{
    // Both reads follow however the form was left; if it stored no new header, getReportData
    // leaves the header empty.
    push(this, HomeTarget::CreateNewTempReport).then(life_.context(), life_([this](const QVariant&) {
        state_.getReportData();
        state_.getSaveReportValue();
    }));
}

#include "moc_action_panels.cpp"
