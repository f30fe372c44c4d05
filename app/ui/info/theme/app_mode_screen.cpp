#include "ui/info/theme/app_mode_screen.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "logic/info/theme_controller.h"
#include "platform/services/system_color_scheme.h"
#include "ui/info/theme/theme_option_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The gradient behind the cards fills the page body.
class GradientBody final : public QWidget {
public:
    explicit GradientBody(const AppModeScreen* screen)
        : screen_(screen)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, ColorConst::of(ColorRole::gradientTop, screen_->isDark()));
        gradient.setColorAt(1, ColorConst::of(ColorRole::gradientBottom, screen_->isDark()));
        painter.fillRect(rect(), gradient);
    }

private:
    const AppModeScreen* screen_;
};

} // namespace

AppModeScreen::AppModeScreen(QWidget* parent)
    : QWidget(parent)
    , heading_(new QLabel("Choose App Theme Mode"))
{
    setObjectName("AppModeScreen");
    ThemeController& controller = ThemeController::to();

    // The bar spans the window as on every page; the gradient column below keeps the width bounds.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("App Theme Mode", true));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(row, 1);

    body_ = new GradientBody(this);
    CommonWidget::applyContainerSize(body_);
    row->addStretch(1);
    row->addWidget(body_, 100);
    row->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(20, 24, 20, 24);
    contentLayout->setSpacing(16);
    contentLayout->addStretch(1);
    heading_->setAlignment(Qt::AlignCenter);
    contentLayout->addWidget(heading_);
    contentLayout->addSpacing(8);
    light_ = new ThemeOptionCard(
        "Light Mode", ThemeOptionCard::Icon::sun, false, [] { ThemeController::to().setTheme(ThemeMode::light); },
        false);
    dark_ = new ThemeOptionCard(
        "Dark Mode", ThemeOptionCard::Icon::moon, false, [] { ThemeController::to().setTheme(ThemeMode::dark); },
        false);
    system_ = new ThemeOptionCard(
        "Use System Theme", ThemeOptionCard::Icon::settings, false,
        [] { ThemeController::to().setTheme(ThemeMode::system); }, false);
    contentLayout->addWidget(light_);
    contentLayout->addWidget(dark_);
    contentLayout->addWidget(system_);
    contentLayout->addStretch(2);
    scroll->setWidget(content);
    // The gradient behind shows through the scrolling column.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(scroll);

    controller.themeMode.listen(this, [this](const ThemeMode&) { redraw(); });
    SystemColorScheme::watch(this, [this] { redraw(); });
    redraw();
}

void AppModeScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorConst::of(ColorRole::pageBackground, this));
}

void AppModeScreen::redraw()
{
    const ThemeController& controller = ThemeController::to();
    const ThemeMode mode = controller.themeMode.get();
    isDark_ = controller.isDark(SystemColorScheme::isDark());
    FontConstStyle::setRole(heading_, TextRole::chooserHeading);
    light_->setState(mode == ThemeMode::light, isDark_);
    dark_->setState(mode == ThemeMode::dark, isDark_);
    system_->setState(mode == ThemeMode::system, isDark_);
    body_->update();
    update();
}

#include "moc_app_mode_screen.cpp"
