/*
 * Builds the home screen's side panel from one static table and runs what its tiles ask for. A
 * click calls the table row's function, which in most rows pushes a screen through the navigator
 * and in some reloads parts of the state when that screen returns. Opening the drawer rereads the
 * user's record, and session changes are followed while it is visible. Logout and account deletion
 * are chains of futures that share one busy flag, so neither starts while the other runs, and both
 * end by replacing all screens with the sign-in screen. Continuations are bound to the drawer's
 * lifetime object because they use its members.
 */
#include "ui/plan/home/main_drawer.h"

#include "common/accounts/account_service_texts.h"
#include "common/accounts/authentication.h"
#include "common/helpers/common_data.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/button_text.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/hover_follows_scroll.h"
#include "platform/services/firestore_client.h"
#include "platform/services/link_opener.h"
#include "platform/settings/keys/sign_in_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/display_text.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/home_dialogs.h"
#include "ui/plan/home/home_icons.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/splash_routes.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The panel's greatest width in pixels. refresh() derives the room for the name and e-mail from
// it, so the two change together.
constexpr int panelWidth = 304;

// The returned future gives the pushed screen's result. Callers that must reload something
// afterwards continue on it, the others drop it.
QFuture<QVariant> pushOver(const QWidget* drawer, HomeTarget target, const HomeRouteArguments& arguments = {})
{
    return Navigator::of(drawer)->push(HomeRoutes::build(target, arguments));
}

// The record is optional and is passed on as it is, so a target screen can get arguments without a
// user.
HomeRouteArguments withUser(const ContainerLayoutScreenState& state)
{
    HomeRouteArguments arguments;
    arguments.user = state.session().userRecord;
    return arguments;
}

// Reads the address at the moment of the click, not when the tile was built. The text in what
// serves the log line alone.
void openPage(HomeRoutes::Link link, const QString& what)
{
    const std::optional<std::string> address = HomeRoutes::link(link);
    if (!address) {
        // Its tile is hidden while the address is not set.
        qWarning() << "no address set for" << what;
        // Without an address nothing is opened and the user is told nothing; the warning is the
        // one trace.
        return;
    }
    openLink(*address);
}

} // namespace

// Icons are symbol characters of a common font; the titles are the drawer's own texts. A line follows
// the tiles marked so.
struct MainDrawer::Tile {
    // Shown on the tile and also its lookup key: refresh() finds two tiles by their exact title,
    // so a title changed here must be changed there too.
    const char* title;
    const char* symbol;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the drawer
    // as their argument.
    void (*run)(MainDrawer& drawer);
    bool lineBelow = false;
};

// The order of the rows is the order on screen, and also the index that ties tileTitles(), tiles_
// and this table together. The constructor adds one button per row, and nothing may reorder one of
// the three alone.
const std::vector<MainDrawer::Tile>& MainDrawer::tileTable()
{
    // Built at the first call and shared afterwards; the rows hold nothing that belongs to a
    // particular drawer.
    static const std::vector<Tile> tiles {
        { "Temperature reports", "⇅",
            [](MainDrawer& d) {
                // The figures are taken from the plan when the tile is clicked, so the report list
                // starts from the plan as it stands then.
                HomeRouteArguments counts;
                counts.reeferCount = d.state_.plan().reeferCount;
                counts.placedNumbers = d.state_.plan().placedNumbers;
                pushOver(&d, HomeTarget::ReportListScreen, counts)
                    .then(d.life_.context(), d.life_([&d](const QVariant&) { d.state_.getAllTempData(); }));
            } },
        { "Repair report summary", "☰", [](MainDrawer& d) { pushOver(&d, HomeTarget::RepairReportSummaryScreen); } },
        { "Reefer spares inventory", "▦", [](MainDrawer& d) { pushOver(&d, HomeTarget::ReeferInventoryScreen); } },
        { "Export Import Data", "⟳",
            [](MainDrawer& d) {
                // The screen's result decides what follows, unlike at the temperature tiles, which
                // reload whatever comes back.
                pushOver(&d, HomeTarget::ExportImportAllDataScreen)
                    .then(d.life_.context(), d.life_([&d](const QVariant& result) {
                        // An invalid result, or one that converts to false, ends here and leaves
                        // the state as it was.
                        if (!result.isValid() || !result.toBool())
                            return;
                        // The loader is switched on before the three reads are asked for, so it is
                        // already showing when they begin.
                        d.state_.switchLoader(true);
                        d.state_.getFileName();
                        d.state_.getReportData();
                        d.state_.getInitData();
                    }));
            } },
        { "Sync temp & spares", "⇄",
            [](MainDrawer& d) {
                pushOver(&d, HomeTarget::SyncTempDataScreen, withUser(d.state_))
                    .then(d.life_.context(), d.life_([&d](const QVariant&) { d.state_.getAllTempData(); }));
            } },
        { "Download file formats", "⤓", [](MainDrawer& d) { pushOver(&d, HomeTarget::DownloadFileFormatScreen); } },
        { "Onboard NFC Patrols", "◉",
            [](MainDrawer& d) { pushOver(&d, HomeTarget::PatrolHomeScreen, withUser(d.state_)); }, true },
        { "Settings", "⚙", [](MainDrawer& d) { pushOver(&d, HomeTarget::SettingsScreen); } },
        { "Instructions for use", "ℹ", [](MainDrawer& d) { pushOver(&d, HomeTarget::HowToUseScreen); } },
        { "Privacy Policy", "◈", [](MainDrawer& d) { pushOver(&d, HomeTarget::PrivacyPolicyScreen); } },
        { "Terms and Conditions", "▤", [](MainDrawer& d) { pushOver(&d, HomeTarget::TermsAndConditionScreen); } },
        { "Contact us", "☎",
            [](MainDrawer& d) {
                HomeRouteArguments contact = withUser(d.state_);
                contact.fromLogin = false;
                pushOver(&d, HomeTarget::ContactUsScreen, contact);
            } },
        { "Update profile", "☺",
            [](MainDrawer& d) {
                // The profile screen is pushed with a record or not at all; until one is there the
                // tile answers with a toast.
                if (d.state_.session().userRecord)
                    pushOver(&d, HomeTarget::ProfileScreen, withUser(d.state_));
                else
                    CommonWidget::commonToast("Your profile has not been loaded yet");
            },
            true },
        { "App Update", "↻", [](MainDrawer& d) { pushOver(&d, HomeTarget::AppUpdateScreen); } },
        { "Get the windows desktop app", "⊞",
            [](MainDrawer&) { openPage(HomeRoutes::Link::DesktopDownloadPage, "The desktop app's page"); } },
        { "Rate us", "★", [](MainDrawer&) { openPage(HomeRoutes::Link::StoreReviewPage, "The review page"); } },
        { "App Theme", "◐", [](MainDrawer& d) { pushOver(&d, HomeTarget::AppModeScreen); } },
        { "Delete Account", "✖", [](MainDrawer& d) { d.deleteAccountPopup(); } },
        { "Logout", "⇥", [](MainDrawer& d) { d.logoutPopup(); } },
    };
    return tiles;
}

// Builds the widgets once; later changes go through refresh() and refreshIcons(). The three labels
// are created without a parent and get one when their layouts take them in. The state is kept by
// reference and must outlive the drawer.
MainDrawer::MainDrawer(ContainerLayoutScreenState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , panel_(new QFrame(this))
    , name_(new QLabel)
    , email_(new QLabel)
    , footer_(new QLabel)
{
    setObjectName("mainDrawer");
    panel_->setObjectName("drawerPanel");
    // The drawer paints its dimming layer over its whole area, so the panel needs a filled
    // background of its own to cover that layer.
    panel_->setAutoFillBackground(true);
    panel_->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName("drawerHeader");
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 24, 16, 16);
    auto* avatar = new QLabel;
    avatar->setFixedSize(48, 48);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(HomeIcons::drawn(HomeIcons::Shape::person, ColorConst::onBlueColor(), 28).pixmap(28, 28));
    avatar->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 24px;").arg(ColorConst::blueColor().name()));
    headerLayout->addWidget(avatar);
    auto* who = new QVBoxLayout;
    name_->setObjectName("drawerName");
    name_->setFont(FontConstStyle::poppins(15, 600));
    email_->setObjectName("drawerEmail");
    email_->setFont(FontConstStyle::poppins(12));
    for (QLabel* label : { name_, email_ }) {
        // With the width ignored, a long name or address cannot push the header wider than the
        // panel; refresh() shortens the text to fit.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        who->addWidget(label);
    }
    headerLayout->addLayout(who, 1);
    layout->addWidget(header);

    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    // Kept local on purpose of order: iconColor_ is still unset here, so the refresh() at the end
    // of the constructor draws the icons once more and records their colour.
    const QColor iconColor = ColorConst::blackColor(nullptr);
    for (const Tile& spec : tileTable()) {
        auto* tile = new QPushButton(ButtonText::literal(QString::fromUtf8(spec.title)));
        tile->setObjectName("drawerTile");
        tile->setIcon(HomeIcons::symbol(QString::fromUtf8(spec.symbol), iconColor, 22));
        tile->setIconSize(QSize(22, 22));
        tile->setStyleSheet(
            QStringLiteral("QPushButton#drawerTile { background: transparent; color: palette(window-text);"
                           " text-align: left; border-radius: 0; min-height: 44px; padding: 0 16px; font-size: 14px;"
                           " font-weight: 400; }"
                           "QPushButton#drawerTile:hover { background-color: %1; }")
                .arg(ColorConst::of(ColorRole::hoverTint, nullptr).name(QColor::HexArgb)));
        // The arrow is a child of the button, placed at its right edge by the stretch.
        // refreshIcons() finds it again as the tile's QLabel, so a second label in a tile would
        // make that search ambiguous.
        auto* arrow = new QLabel(tile);
        arrow->setPixmap(HomeIcons::drawn(HomeIcons::Shape::forward, iconColor, 16).pixmap(16, 16));
        // Without this the label would take the mouse events over it, and a click on the arrow
        // would not reach the button.
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* tileLayout = new QHBoxLayout(tile);
        tileLayout->setContentsMargins(0, 0, 16, 0);
        tileLayout->addStretch(1);
        tileLayout->addWidget(arrow);
        // Copies the function pointer into the connection, so the click does not depend on the
        // loop's variable.
        connect(tile, &QPushButton::clicked, this, [this, run = spec.run] { run(*this); });
        listLayout->addWidget(tile);
        // Pushed for each row, with no row skipped, so that tiles_ keeps the table's indices. A
        // tile that is not offered is hidden in refresh() and not left out here.
        tiles_.push_back(tile);
        if (spec.lineBelow) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setObjectName("drawerSeparator");
            listLayout->addWidget(line);
        }
    }
    listLayout->addStretch(1);
    scroller->setWidget(list);
    keepHoverUnderPointer(scroller);
    layout->addWidget(scroller, 1);

    footer_->setObjectName("drawerFooter");
    footer_->setAlignment(Qt::AlignRight);
    footer_->setFont(FontConstStyle::poppins(12));
    footer_->setContentsMargins(16, 8, 16, 0);
    layout->addWidget(footer_);
    // An explicit hide keeps the drawer closed when its parent is shown; otherwise a child widget
    // would appear together with it.
    hide();
    refresh();
    // The user's record is all it shows of the state; a closed drawer reads it again when it opens.
    connect(&state_.sessionGroup(), &HomeSession::changed, this, [this] {
        if (isOpen())
            refresh();
    });
}

// Taken from the table once, so the titles and the tiles cannot differ in number or order.
const QStringList& MainDrawer::tileTitles()
{
    static const QStringList titles = [] {
        QStringList list;
        for (const Tile& spec : tileTable())
            list << QString::fromUtf8(spec.title);
        return list;
    }();
    return titles;
}

QPushButton* MainDrawer::tile(const QString& title) const // by its title as tileTitles() gives it
{
    // indexOf gives -1 for an unknown title, which becomes a null pointer. For a known one the
    // index fits tiles_ directly: "Repair report summary" is at 1, and so is its button.
    const int index = static_cast<int>(tileTitles().indexOf(title));
    return index < 0 ? nullptr : tiles_[static_cast<size_t>(index)];
}

void MainDrawer::refreshIcons()
{
    // The icons are pictures: drawn again in the colour of the look in force.
    const QColor iconColor = ColorConst::blackColor(nullptr);
    // Repeated palette and style events are common, so equal colours end the work here. The first
    // call passes because iconColor_ starts as an invalid colour.
    if (iconColor == iconColor_)
        return;
    iconColor_ = iconColor;
    for (size_t index = 0; index < tiles_.size(); ++index) {
        // The symbol comes from the table row with the same index as the button.
        tiles_[index]->setIcon(HomeIcons::symbol(QString::fromUtf8(tileTable()[index].symbol), iconColor, 22));
        if (auto* arrow = tiles_[index]->findChild<QLabel*>())
            arrow->setPixmap(HomeIcons::drawn(HomeIcons::Shape::forward, iconColor, 16).pixmap(16, 16));
    }
}

void MainDrawer::changeEvent(QEvent* event)
{
    // The base class handles the event first, then the icons are looked at.
    QWidget::changeEvent(event);
    // A theme change reaches the icons at once, not at the next change of the screen's state.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        refreshIcons();
}

// Brings everything that can change up to date: icon colours, the two optional tiles, the user's
// lines and the version. The results of tile() are used without a null check, so both titles below
// must match the table exactly.
void MainDrawer::refresh()
{
    refreshIcons();
    // A page whose address is not set in this installation is not offered.
    tile("Get the windows desktop app")
        ->setVisible(HomeRoutes::link(HomeRoutes::Link::DesktopDownloadPage).has_value());
    tile("Rate us")->setVisible(HomeRoutes::link(HomeRoutes::Link::StoreReviewPage).has_value());
    const std::optional<LoginUserDetail>& user = state_.session().userRecord;
    // 304 less 100 leaves 204 pixels for the text. The header's side margins take 32 of the 100
    // and the avatar 48, which leaves 20 for the layout's spacing and some slack.
    const int width = panelWidth - 100;
    name_->setText(name_->fontMetrics().elidedText(user ? displayText(user->name) : QString(), Qt::ElideRight, width));
    email_->setText(
        email_->fontMetrics().elidedText(user ? displayText(user->email) : QString(), Qt::ElideRight, width));
    footer_->setText(
        QStringLiteral("Version : %1 (%2)")
            .arg(user ? displayText(user->versionName) : QString(), user ? displayText(user->versionCode) : QString()));
}

// Session changes are not followed while the drawer is hidden, so the contents are read again
// before it shows. It then takes the parent's whole area and goes above its siblings; a parent is
// required.
void MainDrawer::open()
{
    refresh();
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

void MainDrawer::close()
{
    hide();
}

void MainDrawer::resizeEvent(QResizeEvent*)
{
    // Narrow windows keep a strip of the dimming layer free to tap. A width of 320 gives a panel
    // of 272, and from 358 on the limit of 304 applies.
    panel_->setGeometry(0, 0, std::min(panelWidth, width() * 85 / 100), height());
}

void MainDrawer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole drawer, also behind the panel; the panel is a child and is painted
    // afterwards, on top.
    painter.fillRect(rect(), ColorConst::scrim());
}

void MainDrawer::mousePressEvent(QMouseEvent* event)
{
    // The event's position and the panel's geometry are both in the drawer's coordinates, so they
    // compare directly.
    if (!panel_->geometry().contains(event->position().toPoint()))
        close();
}

void MainDrawer::toSignIn()
{
    // Replaces the whole stack of screens, so there is no way back to the home screen from the
    // sign-in screen. Without a navigator nothing happens.
    if (Navigator* navigator = Navigator::of(this))
        navigator->replaceAll(SplashRoutes::loginScreen());
}

void MainDrawer::logoutPopup()
{
    // "Ok" runs the logout and leaves the question open until it succeeds.
    QPointer<MainDrawer> self(this);
    const QString question = QString::fromStdString(AccountServiceTexts::current().logoutQuestion);
    ModalDialog* dialog = HomeDialogs::question(
        this, "Logout", question, { "Cancel", "Ok" }, false, [self](ModalDialog* shown, int button) {
            // Button 1 is "Ok", by its place in the list above. The drawer may be gone by the time
            // of the click, which the guarded pointer shows. Returning true keeps the question
            // open; logout() finishes it on success.
            if (button != 1 || !self)
                return false;
            self->logout(shown);
            return true;
        });
    dialog->setObjectName("logoutPopup");
    dialog->showModal();
}

// Order matters: the online check, then the local clearing if it is needed, then the sign-out,
// then the sign-in screen. A failure in the clearing or the sign-out skips the later steps and
// arrives at one handler, which frees busy_ so the user can try again from the open question.
void MainDrawer::logout(ModalDialog* dialog)
{
    // Covers a second click on "Ok" as well as an account deletion in progress, since the question
    // stays open while the work runs.
    if (busy_)
        return;
    // Offline, the no-internet dialog opens over the question, which stays.
    if (!AccountFormParts::onlineOrExplain(dialog))
        return;
    // Set after the online check, because that return has no handler to reset it.
    busy_ = true;
    // The dialog can be closed while the futures run, so it is reached through a guarded pointer.
    QPointer<ModalDialog> guard(dialog);
    const std::optional<std::string> lastUserId = PreferencesStore::instance().getString(PreferenceKeys::lastUserId);
    AuthenticationHelper auth;
    const std::optional<AuthUser> user = auth.getUser();
    // Nothing waits for this deletion, and its failure is logged without stopping the logout.
    CommonData::deleteSaveFile().onFailed(
        [](const std::exception& error) { qWarning() << "deleting the work-data file failed:" << error.what(); });
    // True when a last user is stored and is not the one signed in now. Stored "a" with "b" signed
    // in, or with nobody signed in, clears the data; stored "a" with "a" signed in, or nothing
    // stored, keeps them.
    const bool otherAccount = lastUserId && (!user || *lastUserId != user->uid);
    auto failed = [this](const std::exception& error) {
        busy_ = false;
        qWarning() << "logout failed:" << error.what();
        CommonWidget::commonToast("Error during logout");
    };
    // Another account's data go before signing out, so a failure leaves the user signed in.
    QFuture<void> clearing = otherAccount
        ? state_.clearAllData()
              .then(life_.context(), life_([] { return AccountFormParts::cleanPatrolDatabase(true); }))
              .unwrap()
        : QtFuture::makeReadyFuture();
    // With nothing to clear this future is ready already, so both cases continue along the same
    // path.
    clearing
        .then(life_.context(), life_([this, guard] {
            AuthenticationHelper signOut;
            // The inner future is returned and unwrapped, so a failed sign-out reaches the same
            // handler as a failed clearing.
            return signOut.signOut().then(life_.context(), life_([this, guard] {
                busy_ = false;
                if (guard)
                    guard->finish();
                toSignIn();
            }));
        }))
        .unwrap()
        .onFailed(life_.context(), life_(failed));
}

void MainDrawer::deleteAccountPopup()
{
    QPointer<MainDrawer> self(this);
    ModalDialog* dialog = HomeDialogs::question(this, "Delete Account", "Are you sure you want to delete account?",
        { "Cancel", "Ok" }, false, [self](ModalDialog* shown, int button) {
            // The same rules as in the logout question: "Ok" is button 1, and true leaves the
            // dialog open until the deletion succeeds.
            if (button != 1 || !self)
                return false;
            self->deleteAccount(shown);
            return true;
        });
    dialog->setObjectName("deleteAccountPopup");
    dialog->showModal();
}

void MainDrawer::deleteAccount(ModalDialog* dialog)
{
    if (busy_)
        return;
    // Offline, the no-internet dialog opens over the question, which stays.
    if (!AccountFormParts::onlineOrExplain(dialog))
        return;
    AuthenticationHelper auth;
    const std::optional<AuthUser> user = auth.getUser();
    if (!user) {
        CommonWidget::commonToast("No account is signed in");
        return;
    }
    busy_ = true;
    QPointer<ModalDialog> guard(dialog);
    // The id and the e-mail are copied now, because they are needed in later steps, after the
    // account itself has been deleted.
    const std::string uid = user->uid;
    const std::string email = user->email;
    // Shared by the refusal and both remote failures. It frees busy_, so the question, still open,
    // can be answered again.
    auto failed = [this](const QString& message) {
        busy_ = false;
        CommonWidget::commonToast(message);
    };
    // The hosted record and the account go first; only once both are gone does anything local change.
    FirestoreClient::remove(UserDataCollection::collection, uid)
        .then(life_.context(), life_([this, guard, email, failed] {
            AuthenticationHelper account;
            account.deleteAccount()
                .then(life_.context(), life_([this, guard, email, failed](const std::optional<std::string>& refusal) {
                    // A value means the account was not deleted and carries the text for the user;
                    // an empty optional means success. The local data are not touched on this
                    // path.
                    if (refusal) {
                        failed(QString::fromStdString(*refusal));
                        return;
                    }
                    PreferencesStore::instance().clear();
                    // From here on the account is gone, so a failure in the local clearing is
                    // reported but does not stop the sign-out.
                    state_.clearAllData()
                        .then(life_.context(), life_([] { return AccountFormParts::cleanPatrolDatabase(true); }))
                        .unwrap()
                        .onFailed(life_.context(), life_([](const std::exception& error) {
                            qWarning() << "clearing the local data failed:" << error.what();
                            CommonWidget::commonToast(QStringLiteral("The local data could not be deleted: %1")
                                                          .arg(QString::fromUtf8(error.what())));
                        }));
                    auto& store = state_.store();
                    // The local row is looked up by e-mail, since its own id is needed for the
                    // deletion. No row counts as success with 0 deleted. The step after the unwrap
                    // drops the number, so that the failure handler, which returns nothing, fits
                    // the future's type.
                    store.getUserDataTableFromEmail(email)
                        .then(life_.context(), life_([&store](const std::optional<LoginUserDetail>& row) {
                            return row ? store.deleteUser(row->id) : QtFuture::makeReadyFuture(0);
                        }))
                        .unwrap()
                        .then([](int) {})
                        .onFailed(life_.context(), life_([](const std::exception& error) {
                            qWarning() << "removing the local user row failed:" << error.what();
                            CommonWidget::commonToast(QStringLiteral("The local user row could not be deleted: %1")
                                                          .arg(QString::fromUtf8(error.what())));
                        }));
                    // Does not wait for the two local removals above.
                    AuthenticationHelper().signOut().then(life_.context(), life_([this, guard] {
                        busy_ = false;
                        if (guard)
                            guard->finish();
                        toSignIn();
                    }));
                }))
                .onFailed(life_.context(), life_([failed](const std::exception& error) {
                    // Handles a deletion that threw, as opposed to one answered with a refusal.
                    failed(QStringLiteral("The account could not be deleted: %1").arg(error.what()));
                }));
        }))
        .onFailed(life_.context(), life_([failed](const std::exception& error) {
            // Handles the removal of the hosted record. The account deletion's future is not
            // returned from the step above, so its failures go to its own handler and not to this
            // one.
            failed(QStringLiteral("The account's record could not be deleted: %1").arg(error.what()));
        }));
}

// The future completes when the dialog closes, whichever button was used, or at once when there is
// no address, so a caller can wait for it in either case.
QFuture<void> MainDrawer::getWindowsAppPopUp(QWidget* parent)
{
    // The invitation is only its link: without the download page's address there is nothing to offer.
    const std::optional<std::string> address = HomeRoutes::link(HomeRoutes::Link::DesktopDownloadPage);
    if (!address)
        return QtFuture::makeReadyFuture();
    auto* dialog = new ModalDialog(parent, false);
    dialog->setObjectName("windowsAppPopup");
    dialog->setWindowTitle("Get windows app");
    CommonWidget::applyContainerSize(dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 12);
    auto* band = new QLabel("Get windows app");
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(QStringLiteral("background-color: %1; color: %2; font-size: 18px; font-weight: 600;"
                                       " padding: 12px;")
                            .arg(ColorConst::blueColor().name(), ColorConst::onBlueColor().name()));
    layout->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 0);
    auto* line = new QLabel("Also download our windows desktop app from");
    line->setObjectName("dialogContent");
    line->setWordWrap(true);
    body->addWidget(line);
    auto* link = new QPushButton(QString::fromStdString(*address));
    link->setProperty("buttonStyle", "text");
    link->setStyleSheet("text-decoration: underline; text-align: left;");
    QObject::connect(link, &QPushButton::clicked, dialog, [dialog] {
        // The dialog is finished before the page is opened, so it does not stay behind the
        // browser.
        dialog->finish();
        openPage(HomeRoutes::Link::DesktopDownloadPage, "The desktop app's page");
    });
    body->addWidget(link);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton("Cancel");
    cancel->setProperty("buttonStyle", "text");
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    buttons->addWidget(cancel);
    body->addLayout(buttons);
    layout->addLayout(body);
    // Done after the contents are in place, since the height comes from the layout's size hint.
    dialog->resize(CommonWidget::containerSize().maxWidth, dialog->sizeHint().height());
    // The dialog's result is dropped, as the caller learns no more than that it has closed.
    return dialog->showModal().then([](const QVariant&) {});
}

#include "moc_main_drawer.cpp"
