/*
 * Shows the two guides in collapsible sections and turns their typed items into widgets. The
 * constructor gets the item lists, has them filtered by the addresses that are set, and lets fill
 * add labels, list rows, pictures and links to each section. Links are plain labels marked with
 * properties; eventFilter opens their stored target on a left click. Body labels carry a property
 * too, by which applyBodyColour finds them after filling and again when the palette changes.
 * Pictures scale with the page down to a limit and then scroll sideways.
 */
#include "ui/info/how_to_use_screen.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/sideways_wheel.h"
#include "logic/info/mail_link.h"
#include "platform/services/link_opener.h"
#include "platform/settings/app_assets.h"
#include "platform/settings/link_settings.h"
#include "ui/info/info_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using Kind = GuideItem::Kind;

// With the row spacing of 4, numbered texts start at 24 + 4 = 28 px and lettered ones at 48 + 4 =
// 52 px, which makes the indent.
constexpr int numberCellWidth = 24;
constexpr int letterCellWidth = 48;
// Name of the property that marks the labels applyBodyColour may recolour.
constexpr const char* bodyRole = "guideBody";

// A 14 px font of weight 400 gives "font-size: 14px; font-weight: 400;", and an underlined one
// gets the decoration as well. Needs a font whose size is set in pixels.
QString styleOf(const QFont& font)
{
    return QStringLiteral("font-size: %1px; font-weight: %2;%3")
        .arg(font.pixelSize())
        .arg(font.weight())
        .arg(font.underline() ? " text-decoration: underline;" : "");
}

QLabel* guideLabel(const QString& text, const QFont& font, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setStyleSheet(styleOf(font));
    label->setWordWrap(true);
    // Characters such as "<" or "&" in a guide text are shown as written, not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

QLabel* bodyLabel(const QString& text)
{
    QLabel* label = guideLabel(text, FontConstStyle::bodyTextStyle());
    label->setProperty(bodyRole, true);
    return label;
}

// A list item: the label in a cell of fixed width, the text wrapping beside it.
QWidget* commonRow(
    const QString& label, const QString& text, int width = numberCellWidth, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* cell = bodyLabel(label);
    cell->setFixedWidth(width);
    // Replaces the left alignment set by guideLabel, so that letters can sit at the right edge of
    // their wider cell.
    cell->setAlignment(alignment | Qt::AlignTop);
    layout->addWidget(cell, 0, Qt::AlignTop);
    layout->addWidget(bodyLabel(text), 1, Qt::AlignTop);
    return row;
}

// A picture of an import sheet: drawn at twice its natural size, shown at most at its natural width and
// narrower with the page, keeping its proportions, but never below `narrowestScale` of that width: smaller
// still, its thin column letters ("I") kept too little of their ink to read.
class FittedPicture : public QWidget {
public:
    // An image of 1600 x 600 pixels has a natural width of 800 and, with the factor 0.6 below, a
    // narrowest width of 480.
    static constexpr qreal drawnScale = 2;
    static constexpr qreal narrowestScale = 0.6;

    explicit FittedPicture(const QString& asset)
        : image_(AppAssets::path(asset))
    {
        setObjectName("guidePicture");
        setProperty("asset", asset);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag layouts would not ask heightForWidth, and the height would not follow
        // the page's width.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // An image that failed to load has width 0; returning early avoids dividing by it and
        // makes the picture take no height.
        if (image_.isNull())
            return 0;
        // For the 1600 x 600 image, a page width of 600 gives a height of 225; a width of 300 is
        // raised to 480 and gives 180.
        const int shown = shownWidth(width);
        return qRound(shown * qreal(image_.height()) / image_.width());
    }
    QSize sizeHint() const override { return { naturalWidth(), heightForWidth(naturalWidth()) }; }
    QSize minimumSizeHint() const override { return { narrowestWidth(), heightForWidth(narrowestWidth()) }; }
    int narrowestWidth() const { return qRound(naturalWidth() * narrowestScale); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (image_.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const int shown = shownWidth(width());
        const QRect target(0, 0, shown, heightForWidth(shown));
        painter.drawPixmap(target, image_);
        painter.setPen(ColorConst::pictureFrameColor(this));
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so it is
        // pulled in to stay inside the widget.
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }

private:
    int naturalWidth() const { return qRound(image_.width() / drawnScale); }
    int shownWidth(int width) const { return qBound(narrowestWidth(), width, naturalWidth()); }

    QPixmap image_;
};

// The picture in a page narrower than its narrowest width scrolls sideways, as the tables do.
class PictureStrip : public QScrollArea {
public:
    explicit PictureStrip(const QString& asset)
        : picture_(new FittedPicture(asset))
    {
        setObjectName("guidePictureStrip");
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The picture takes the width of the viewport but not less than its minimumSizeHint; below
        // that the horizontal scroll bar appears.
        setWidgetResizable(true);
        setWidget(picture_);
        viewport()->setAutoFillBackground(false);
        // Has to come after setWidget, which switches the picture's background filling on.
        picture_->setAutoFillBackground(false);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        scrollSidewaysOnShiftWheel(this);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Adds room for the scroll bar when it will show, since it would otherwise cover the
        // bottom of the picture and vertical scrolling is off.
        const bool scrolls = width < picture_->narrowestWidth();
        return picture_->heightForWidth(width) + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
    }
    QSize sizeHint() const override { return picture_->sizeHint(); }
    // A minimum width of 0 lets the page become narrower than the picture; the height is that of
    // the narrowest picture plus the scroll bar.
    QSize minimumSizeHint() const override { return { 0, heightForWidth(0) }; }

private:
    FittedPicture* picture_;
};

} // namespace

HowToUseScreen::HowToUseScreen(QWidget* parent)
    : QWidget(parent)
    , container_(new CollapsibleSection("Vantrel"))
    , nfc_(new CollapsibleSection("Onboard NFC Patrols"))
{
    setObjectName("HowToUseScreen");
    QVBoxLayout* layout = buildInfoPage(this, "Instruction to use", false);
    layout->setSpacing(12);
    layout->addWidget(container_);
    layout->addWidget(nfc_);
    layout->addStretch(1);
    const LinkSettings& links = LinkSettings::current();
    const bool hasMailbox = !links.supportMailbox.empty();
    const bool hasDocumentation = !links.firewallDocumentationUrl.empty();
    fill(container_->contentLayout(),
        withOfferedLinks(
            containerInstruction(QString::fromStdString(links.storeListingUrl)), hasMailbox, hasDocumentation));
    fill(nfc_->contentLayout(), withOfferedLinks(nfcInstruction(), hasMailbox, hasDocumentation));
    // Must follow both fill calls, because it colours the labels that exist at that moment.
    applyBodyColour();
}

std::string HowToUseScreen::supportMailLink()
{
    const std::string mailbox = LinkSettings::current().supportMailbox;
    return mailbox.empty() ? std::string() : mailLink(mailbox, "Vantrel");
}

QFuture<bool> HowToUseScreen::open(const std::string& link)
{
    return openLink(link);
}

// Expects items already filtered by withOfferedLinks. The switch has no default, so a new kind
// shows nothing until it gets a case here.
void HowToUseScreen::fill(QVBoxLayout* layout, const std::vector<GuideItem>& items)
{
    layout->setSpacing(6);
    const QString mailbox = QString::fromStdString(LinkSettings::current().supportMailbox);
    const QString documentation = QString::fromStdString(LinkSettings::current().firewallDocumentationUrl);
    const QString linkStyle = QStringLiteral("color: %1; text-decoration: underline; font-size: %2px;")
                                  .arg(ColorConst::blueColor().name())
                                  .arg(FontConstStyle::bodyTextStyle().pixelSize());
    // Only links whose address is set reach here (withOfferedLinks).
    auto addLink = [&](const QString& address, const QString& objectName, const std::string& target) {
        auto* label = new QLabel(address);
        label->setObjectName(objectName);
        label->setFont(FontConstStyle::bodyTextStyle());
        label->setStyleSheet(linkStyle);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setCursor(Qt::PointingHandCursor);
        label->setProperty("guideLink", true);
        // QLabel has no clicked signal, so the screen watches the label's mouse events in
        // eventFilter, which recognises it by the "guideLink" property.
        label->installEventFilter(this);
        label->setProperty("guideLinkTarget", QString::fromStdString(target));
        layout->addWidget(label);
    };
    for (const GuideItem& item : items) {
        switch (item.kind) {
        case Kind::titleLine:
            layout->addWidget(guideLabel(item.text, FontConstStyle::titleLineStyle(), Qt::AlignHCenter));
            break;
        case Kind::subtitle:
            layout->addWidget(guideLabel(item.text, FontConstStyle::subtitleStyle(), Qt::AlignHCenter));
            layout->addSpacing(6);
            break;
        case Kind::section:
            layout->addSpacing(12);
            layout->addWidget(guideLabel(item.text, FontConstStyle::guideHeadingStyle()));
            break;
        case Kind::subHeading:
            layout->addSpacing(6);
            layout->addWidget(guideLabel(item.text, FontConstStyle::subHeadingStyle()));
            break;
        case Kind::underlinedSubHeading: {
            // A copy of the shared style is underlined; styleOf then carries the underline into
            // the style sheet.
            QFont font = FontConstStyle::subHeadingStyle();
            font.setUnderline(true);
            layout->addSpacing(6);
            layout->addWidget(guideLabel(item.text, font));
            break;
        }
        case Kind::paragraph:
            layout->addWidget(bodyLabel(item.text));
            break;
        case Kind::numbered:
            layout->addWidget(commonRow(item.label, item.text));
            break;
        case Kind::lettered:
            layout->addWidget(commonRow(item.label, item.text, letterCellWidth, Qt::AlignRight));
            break;
        case Kind::picture:
            layout->addWidget(new PictureStrip(item.text));
            break;
        case Kind::mailLink:
            layout->addWidget(bodyLabel(item.text));
            addLink(mailbox, "supportMailLink", supportMailLink());
            break;
        case Kind::mailAddress:
            layout->addWidget(bodyLabel(item.text));
            // Shown as a link, it acts as one.
            addLink(mailbox, "supportMailAddress", supportMailLink());
            break;
        case Kind::documentationLink:
            layout->addWidget(bodyLabel(item.text));
            addLink(documentation, "documentationLink", documentation.toStdString());
            break;
        }
    }
}

bool HowToUseScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->property("guideLink").toBool()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            open(watched->property("guideLinkTarget").toString().toStdString());
            // The click is used up here; other buttons and other events go on to the label as
            // usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HowToUseScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Body colours are written into style sheets as fixed names, so they have to be renewed when
    // the palette changes.
    if (event->type() == QEvent::PaletteChange)
        applyBodyColour();
}

void HowToUseScreen::applyBodyColour()
{
    const QString colour = ColorConst::bodyTextColor(this).name();
    for (QLabel* label : findChildren<QLabel*>()) {
        // Leaves headings and links with the styles they were given.
        if (!label->property(bodyRole).toBool())
            continue;
        const QString sheet = styleOf(FontConstStyle::bodyTextStyle()) + " color: " + colour + ";";
        // Setting a style sheet makes Qt style the label anew, so labels that already have the
        // right one are skipped.
        if (label->styleSheet() != sheet)
            label->setStyleSheet(sheet);
    }
}

#include "moc_how_to_use_screen.cpp"
