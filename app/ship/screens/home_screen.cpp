/*
 * Builds the entry page of the patrol module and opens the other pages from it. The constructor
 * registers the three controllers, then stacks a busy bar and a menu of tiles, and redraw picks
 * one of them by the loader of HomeController. The first show starts a lookup of the signed-in
 * user's record, which replaces the user given to the constructor if it is found. A tile reads the
 * user when it is clicked, so it passes on whichever of the two is held by then.
 */
#include "ship/screens/home_screen.h"

#include "common/accounts/authentication.h"
#include "common/accounts/connection_check.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "platform/settings/app_assets.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_icons.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace ship {

namespace {
constexpr int logoRadius = 55;

QPixmap roundLogo()
{
    QPixmap source(AppAssets::path("assets/ship/patrol_logo.png"));
    const int side = logoRadius * 2;
    // Drawn at double density to stay sharp: radius 55 gives a side of 110 and a pixmap of 220 by
    // 220 pixels. With the ratio of 2 the painter still works in units of 110, so the ratio has to
    // be set before painting starts.
    QPixmap round(side * 2, side * 2);
    round.setDevicePixelRatio(2);
    // A new pixmap has undefined content, and the corners outside the circle are never painted, so
    // they must be cleared first.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(clip);
    // If the image cannot be loaded, a plain blue disc of the same size takes its place and the
    // layout does not shift.
    if (!source.isNull())
        painter.drawPixmap(QRect(0, 0, side, side), source);
    else
        painter.fillRect(QRect(0, 0, side, side), ColorConst::blueColor());
    return round;
}

QPushButton* tile(const QString& text, PatrolIcons::Kind icon)
{
    auto* button = new QPushButton;
    button->setObjectName("patrolTile");
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(60);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 12, 0);
    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(PatrolIcons::icon(icon, ColorConst::onBlueColor()).pixmap(26, 26));
    // Two tile names begin with a blank; shown without it, every label starts at one place.
    auto* textLabel = new QLabel(text.trimmed());
    // The button has no text of its own, only labels laid out inside it, so its name for assistive
    // tools has to be set separately.
    button->setAccessibleName(text.trimmed());
    textLabel->setStyleSheet(ViewScreenStyle::viewSStyle().styleSheet());
    auto* arrow = new QLabel;
    arrow->setPixmap(PatrolIcons::icon(PatrolIcons::forward, ColorConst::onBlueColor()).pixmap(22, 22));
    row->addWidget(iconLabel);
    row->addSpacing(12);
    row->addWidget(textLabel, 1);
    row->addWidget(arrow);
    // The rules select by object name, which keeps the background and border off the labels inside
    // the button. Without the name set above they would match nothing.
    button->setStyleSheet(QStringLiteral("QPushButton#patrolTile { background: %1; border: none; border-radius: 10px; }"
                                         "QPushButton#patrolTile:pressed { background: %2; }")
                              .arg(ColorConst::blueColor().name(), ColorConst::blueColor().darker(120).name()));
    return button;
}
} // namespace

HomeScreen::HomeScreen(std::optional<LoginUserDetail> userDetail, QWidget* parent)
    : QWidget(parent)
    , userDetail_(std::move(userDetail))
{
    setObjectName("PatrolHomeScreen");
    // Registration comes first because HomeController::to() is used further down, and the pages
    // opened from the tiles use the other controllers.
    ListHolder::ensureRegistered<HomeController>();
    ListHolder::ensureRegistered<RouteController>();
    ListHolder::ensureRegistered<PatrolController>();

    auto* appBar = new CustomAppBar("Onboard NFC Patrols");
    QVBoxLayout* column = PatrolPage::build(this, appBar);
    auto* holder = new QWidget;
    pages_ = new QStackedLayout(holder);
    column->addWidget(holder, 1);

    auto* spinner = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinner);
    auto* bar = new QProgressBar;
    bar->setObjectName("patrolHomeSpinner");
    // An empty range makes the bar run without showing a share of work done.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedWidth(120);
    spinnerLayout->addStretch();
    spinnerLayout->addWidget(bar, 0, Qt::AlignCenter);
    spinnerLayout->addStretch();
    // This is index 0 and the menu below becomes index 1; redraw relies on that order.
    pages_->addWidget(spinner);

    auto* menu = new QWidget;
    auto* menuLayout = new QVBoxLayout(menu);
    menuLayout->setContentsMargins(0, 16, 0, 0);
    menuLayout->setSpacing(12);
    auto* logo = new QLabel;
    logo->setObjectName("patrolLogo");
    logo->setPixmap(roundLogo());
    menuLayout->addWidget(logo, 0, Qt::AlignHCenter);
    menuLayout->addSpacing(12);
    // withUser is set for the two routes whose builders in PageRoutes take a user from the
    // arguments; the others are opened with an empty argument.
    struct Tile {
        const char* text;
        PatrolIcons::Kind icon;
        const char* route;
        bool withUser;
    } tiles[] = {
        { " CheckPoints", PatrolIcons::update, "/UpdateCheckPoint", true },
        { "Routes", PatrolIcons::route, "/SelectRoutes", false },
        { "Start / View Patrols", PatrolIcons::shield, "/SelectPatrols", false },
        { " Completed Patrols", PatrolIcons::visibility, "/ViewCompletePatrol", false },
        { "Export / Import Data", PatrolIcons::importExport, "/ExportImportAllData", true },
    };
    for (const Tile& t : tiles) {
        QPushButton* button = tile(t.text, t.icon);
        // Copied out of the table, because the table is local and is gone by the time a tile is
        // clicked.
        const QString route = t.route;
        const bool withUser = t.withUser;
        connect(button, &QPushButton::clicked, this, [this, route, withUser] { open(route, withUser); });
        menuLayout->addWidget(button);
    }
    menuLayout->addStretch();
    pages_->addWidget(menu);

    HomeController& home = HomeController::to();
    // A change of the lists and a change of the loader both lead to redraw. The direct call
    // afterwards sets the right page when the loader has already finished.
    connect(&home, &ListHolder::changed, this, &HomeScreen::redraw);
    home.loader.listen(this, [this](const bool&) { redraw(); });
    redraw();
}

void HomeScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page reappears. The flag is set before the lookup
    // starts, so it is tried once per screen, even if it stops early.
    if (!fetched_) {
        fetched_ = true;
        fetchUserData();
    }
}

void HomeScreen::redraw()
{
    pages_->setCurrentIndex(HomeController::to().loader.get() ? 0 : 1);
}

void HomeScreen::fetchUserData()
{
    // Being offline or signed out ends the lookup quietly, and userDetail_ stays as the
    // constructor received it.
    ConnectionCheck* connection = ConnectionCheck::of(this);
    if (!connection || !connection->isOnline)
        return;
    const std::optional<AuthUser> account = AuthenticationHelper().getUser();
    if (!account)
        return;
    UserDataCollection::findByUserId(account->uid)
        .then(life_.context(), life_([this](std::optional<LoginUserDetail> record) {
            // A lookup that finds no record keeps the earlier user instead of clearing it.
            if (record)
                userDetail_ = std::move(record);
        }))
        .onFailed(life_.context(),
            life_([](const std::exception& e) { qDebug() << "patrol home: user record not read:" << e.what(); }));
}

void HomeScreen::open(const QString& route, bool withUser)
{
    Navigator* navigator = Navigator::of(this);
    if (!navigator)
        return;
    navigator->pushNamed(route, withUser ? QVariant::fromValue(UserArgument { userDetail_ }) : QVariant());
}

} // namespace ship

#include "moc_home_screen.cpp"
