/*
 * Builds the home screen's widgets once and then keeps them current through signals. The
 * constructor makes the state first, because the panels, the bay view and the drawer take a
 * reference to it, then lays out the column and connects the state's groups to the two redraw
 * methods. It draws once by hand, as a signal tells of later changes only. Start-up comes last,
 * when every widget exists. Dismissing the welcome card goes through the stored preference and the
 * state, and the widget follows from there.
 */
#include "ui/plan/container_layout_screen.h"

#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "platform/services/window_close_handler.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/plan/container_layout_screen_invalid_data_dialog.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/action_panels.h"
#include "ui/plan/home/bay_plan_view.h"
#include "ui/plan/home/home_icons.h"
#include "ui/plan/home/home_routes.h"
#include "ui/plan/home/main_drawer.h"
#include "ui/plan/home/port_summary_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One flag for the whole process, handed out by reference so that the setter can assign through
// it. Being a local static it is made on first use, so it can be set before any screen exists.
bool& startUpEnabled()
{
    static bool enabled = true;
    return enabled;
}

} // namespace

// The flag is read once, in the constructor: set it before making a screen. It does not stop
// activities already begun, and it holds for later screens until it is set again.
void ContainerLayoutScreen::setStartUpEnabled(bool enabled)
{
    startUpEnabled() = enabled;
}

// The page and the two labels are made without a parent; adding them to a layout gives them one,
// so the raw pointers need no delete. The parts that start as null are filled in the body, in the
// order in which they appear on the page.
ContainerLayoutScreen::ContainerLayoutScreen(
    bool skipStartChecks, bool showDesktopInvitation, std::shared_ptr<ContainerLayoutDataSource> store, QWidget* parent)
    : QWidget(parent)
    , state_(new ContainerLayoutScreenState(skipStartChecks, showDesktopInvitation, std::move(store), this))
    , page_(new QScrollArea)
    , welcome_(nullptr)
    , panels_(nullptr)
    , portSummary_(nullptr)
    , bayView_(nullptr)
    , ediLine_(new QLabel)
    , manifestLine_(new QLabel)
    , drawer_(nullptr)
{
    setObjectName("ContainerLayoutScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(appBar());

    page_->setObjectName("homePage");
    // Lets the content follow the width of the viewport; at its own fixed size the stretches below
    // would have nothing to share out.
    page_->setWidgetResizable(true);
    // At the narrowest width the column (300 wide) and the vertical bar may not both fit.
    page_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 8, 0, 16);
    auto* column = new QWidget;
    CommonWidget::applyContainerSize(column);
    auto* body = new QVBoxLayout(column);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    // The shares are 1, 100 and 1: of 1020 free pixels the column is offered 1000 and each side
    // 10. Where the column has a width limit, the remainder goes to the two sides equally and it
    // stays centred.
    centre->addStretch(1);
    centre->addWidget(column, 100);
    centre->addStretch(1);

    welcome_ = welcomeCard();
    body->addWidget(welcome_);
    panels_ = new ActionPanels(*state_);
    body->addWidget(panels_);
    portSummary_ = new PortSummaryPanel(*state_);
    body->addWidget(portSummary_);
    bayView_ = new BayPlanView(*state_, page_);
    body->addWidget(bayView_);
    for (QLabel* line : { ediLine_, manifestLine_ }) {
        line->setFont(FontConstStyle::poppins(13));
        line->setWordWrap(true);
        // A file name is shown as it is: one with "<b>" in it must not be read as markup.
        line->setTextFormat(Qt::PlainText);
        body->addWidget(line);
    }
    body->addStretch(1);
    // The content is handed over once its layout is complete; from here on the scroll area owns
    // it.
    page_->setWidget(content);
    outer->addWidget(page_, 1);

    // The drawer joins no layout, so it can lie over the page; resizeEvent keeps its size in step
    // with the screen.
    drawer_ = new MainDrawer(*state_, this);

    // Each part redraws from the groups it shows; the screen itself shows the overlay, the welcome card
    // and the imported-file lines.
    connect(&state_->screenFlagsGroup(), &HomeScreenFlags::changed, this, &ContainerLayoutScreen::redrawFlags);
    // The file lines read the plan, the session and the manifest together, so a change in one of
    // the three has to reach the same redraw.
    connect(&state_->planGroup(), &HomePlan::changed, this, &ContainerLayoutScreen::redrawFileLines);
    connect(&state_->sessionGroup(), &HomeSession::changed, this, &ContainerLayoutScreen::redrawFileLines);
    connect(&state_->manifestGroup(), &HomeManifest::changed, this, &ContainerLayoutScreen::redrawFileLines);
    connect(
        state_, &ContainerLayoutScreenState::invalidDataRequested, this, &ContainerLayoutScreen::openInvalidDataDialog);
    connect(bayView_, &BayPlanView::cellTapped, this, &ContainerLayoutScreen::openContainer);
    connect(bayView_, &BayPlanView::searchRequested, this, &ContainerLayoutScreen::openSearch);
    connect(bayView_, &BayPlanView::clearSearchRequested, this, &ContainerLayoutScreen::clearSearch);
    redrawFlags();
    redrawFileLines();
    if (startUpEnabled())
        startUp();
}

// Members go before the base class: life_, declared last, ends first and stops what is bound to
// it, and the child widgets are deleted after that.
ContainerLayoutScreen::~ContainerLayoutScreen() = default;

bool ContainerLayoutScreen::skipStartChecks() const
{
    return state_->skipStartChecks;
}

bool ContainerLayoutScreen::showDesktopInvitation() const
{
    return state_->showDesktopInvitation;
}

// Null before the first question, and again once the dialog is deleted, since the member is a
// QPointer.
ModalDialog* ContainerLayoutScreen::quitQuestion() const
{
    return quitQuestion_;
}

QWidget* ContainerLayoutScreen::appBar()
{
    auto* bar = new QWidget;
    bar->setObjectName("appBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(56);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 16, 0);
    auto* menu = new QToolButton;
    menu->setObjectName("drawerButton");
    menu->setIcon(HomeIcons::drawn(HomeIcons::Shape::menu, ColorConst::onBlueColor()));
    menu->setIconSize(QSize(24, 24));
    menu->setAutoRaise(true);
    menu->setToolTip("Open navigation menu");
    // The drawer does not exist yet when the bar is built, so the pointer is read at the click and
    // not captured here.
    connect(menu, &QToolButton::clicked, this, [this] { drawer_->open(); });
    auto* title = new QLabel("Vantrel");
    title->setObjectName("appBarTitle");
    layout->addWidget(menu);
    layout->addWidget(title, 1);
    return bar;
}

QWidget* ContainerLayoutScreen::welcomeCard()
{
    auto* card = new QFrame;
    card->setProperty("card", true);
    card->setObjectName("welcomeCard");
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 8);
    auto* heading = new QHBoxLayout;
    auto* hand = new QLabel;
    hand->setPixmap(
        HomeIcons::drawn(HomeIcons::Shape::wavingHand, ColorConst::of(ColorRole::welcomeHandOutline, this), 28)
            .pixmap(28, 28));
    auto* title = new QLabel("Welcome!");
    title->setFont(FontConstStyle::poppins(18, 600));
    heading->addWidget(hand);
    heading->addWidget(title, 1);
    layout->addLayout(heading);
    for (const char* text :
        { "For your convenience, we’ve pre-imported sample files including Bapile, Manifest, Spare, and NFC. If you "
          "wish to use your own data, simply import your Bapile and NFC files to replace the existing ones. ",
            "You can find all the example file formats in the Drawer menu under ‘Download File Formats’." }) {
        auto* line = new QLabel(QString::fromUtf8(text));
        line->setWordWrap(true);
        line->setFont(FontConstStyle::poppins(13));
        layout->addWidget(line);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* gotIt = new QPushButton("Got it");
    gotIt->setObjectName("welcomeGotIt");
    auto* openNow = new QPushButton("Open Now");
    openNow->setObjectName("welcomeOpenNow");
    for (QPushButton* button : { gotIt, openNow }) {
        button->setProperty("buttonStyle", "text");
        buttons->addWidget(button);
    }
    // The preference makes the choice last beyond this run; the state change takes the card off
    // the present screen by way of redrawFlags.
    auto hide = [this] {
        PreferencesStore::instance().setBool(PreferenceKeys::showDialog, false);
        state_->hideWelcomeCard();
    };
    connect(gotIt, &QPushButton::clicked, this, hide);
    // The local closure is copied in, because it is gone by the time the button is clicked.
    connect(openNow, &QPushButton::clicked, this, [this, hide] {
        hide();
        Navigator::of(this)->push(HomeRoutes::build(HomeTarget::DownloadFileFormatScreen));
    });
    layout->addLayout(buttons);
    // Starts hidden; the constructor's first redrawFlags decides whether it is seen.
    card->hide();
    return card;
}

void ContainerLayoutScreen::redrawFlags()
{
    const ScreenFlagsView& flags = state_->screenFlags();
    welcome_->setVisible(flags.welcomeCardVisible);
    CommonWidget::loadingWidget(this, flags.loaderVisible,
        flags.longLoad ? "Please wait...\nmay take up to 1 minute for large vessels" : "Loading....");
}

void ContainerLayoutScreen::redrawFileLines()
{
    const bool plan = state_->plan().bayGroups.has_value();
    // May be absent or present but empty; both count as no file, and the text is dereferenced only
    // after that test.
    const std::optional<std::string>& ediFileName = state_->session().ediFileName;
    const bool ediShown = plan && ediFileName && !ediFileName->empty();
    ediLine_->setVisible(ediShown);
    if (ediShown)
        ediLine_->setText("Baplie file imported: " + QString::fromStdString(*ediFileName));
    const std::vector<std::string>& manifestFileNames = state_->manifest().manifestFileNames;
    const bool manifestShown = plan && !manifestFileNames.empty();
    manifestLine_->setVisible(manifestShown);
    if (manifestShown) {
        QStringList names;
        for (const std::string& name : manifestFileNames)
            names << QString::fromStdString(name);
        manifestLine_->setText("Reefer file imported: " + names.join("\n"));
    }
}

void ContainerLayoutScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An open drawer gets the new rectangle by hand, as no layout does it.
    if (drawer_->isOpen())
        drawer_->setGeometry(rect());
}

void ContainerLayoutScreen::openInvalidDataDialog()
{
    // A new dialog for each request: its constructor fills the tables from the plan as it is at
    // that moment.
    auto* dialog = new InvalidDataDialog(*state_, this);
    dialog->showModal();
}

#include "moc_container_layout_screen.cpp"
