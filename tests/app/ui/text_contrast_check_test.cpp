/*
 * Fills a window with widgets of known colours, grabs it and compares the faults contrastFaults
 * reports with a list of expectations. SetUp takes the application's style sheet and field polish
 * out of the way, lays the probes out in two columns and finally puts a cover over one label.
 * flaggedPaths turns the faults into searchable strings for the first test, while the second reads
 * the fields of one fault directly. TearDown puts the removed event filters back, since they
 * belong to the application and not to this fixture.
 */
#include "support/queued_events.h"
#include "support/text_contrast.h"

#include "kit/look/app_theme.h"
#include "kit/look/field_polish.h"
#include "kit/look/painted_content.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// The grab tests' contrast check on a small window of known colours: what it must flag and what it must
// leave alone.

namespace {

// White words on a gentle gradient whose dark end reads (4.8:1) and whose light end does not (3.5:1).
class GradientWords final : public QWidget, public PaintedContent {
public:
    // The font is set on the widget so that paintEvent, whose painter starts with the widget's
    // font, and paintedTexts, which reports font(), agree on the 15 px size.
    GradientWords()
    {
        setFixedHeight(40);
        QFont words("Poppins");
        words.setPixelSize(15);
        setFont(words);
    }
    // Words drawn by hand have no text property, so the widget itself reports where they are, what
    // they say and in which font. Keep the string the same as the one in paintEvent.
    std::vector<Text> paintedTexts() const override { return { { rect(), "Gradient words", font() } }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Runs from left to right, so the centred words cross the middle of the range and the
        // background differs from letter to letter.
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(0xFF2A78B8));
        gradient.setColorAt(1, QColor(0xFF3F8FD0));
        painter.fillRect(rect(), gradient);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, "Gradient words");
    }
};

QPixmap dot(const QColor& color)
{
    QPixmap pixmap(20, 20);
    // A new pixmap has undefined contents. The transparent fill leaves a 3 px margin around the 14
    // px circle through which the label's background shows.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(3, 3, 14, 14));
    return pixmap;
}

struct Probe {
    // Searched for inside "path text" strings, so it can name a widget, its words or the kind of
    // fault.
    const char* name;
    bool flagged;
};

class TextContrastCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppTheme::loadFonts();
        // Without this, rules from a look applied by an earlier test would mix with the window's
        // own sheet below.
        qApp->setStyleSheet({});
        // The program's field polish, once an earlier test applied the look, gives every hint the theme's
        // colour as it paints: the probes keep the colours they were given while this window is checked.
        for (QObject* child : qApp->children())
            if (auto* polish = dynamic_cast<FieldPolish*>(child)) {
                // The filter is only detached, not deleted; the pointer is kept so that TearDown
                // can attach it again.
                qApp->removeEventFilter(polish);
                polishes.push_back(polish);
            }
        window.setObjectName("window");
        // The colours sit on known sides of the limits. White on the button's #0077B6 is about
        // 4.9:1, but on the hover colour #5FA8D3 only about 2.6:1. The field "bare" keeps a 2 px
        // border that is transparent, so a white field on a white window shows no edge.
        window.setStyleSheet("QWidget#window { background: #FFFFFF; } QLabel { font-family: Poppins; font-size: 15px; }"
                             " #faint, #faintDisabled, #faintCovered { color: #AAAAAA; }"
                             " #largeGrey, #smallGrey { color: #8A8A8A; } #largeGrey { font-size: 26px; }"
                             " #linked { color: #000000; }"
                             " #bare, #outlined { color: #000000; background: #FFFFFF; padding: 6px; }"
                             " #bare { border: 2px solid transparent; } #outlined { border: 1px solid #767676; }"
                             " #cover { background: #FFFFFF; }"
                             " QPushButton { background: #0077B6; color: #FFFFFF; border: none; padding: 8px;"
                             " font-size: 15px; font-weight: 600; }"
                             " #paleHover:hover { background: #5FA8D3; } #steadyButton:hover { background: #006BA6; }"
                             " QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid #6E6E6E; }"
                             " #faintBox::indicator { border-color: #DDDDDD; }"
                             " #paleHint, #darkHint { background: #FFFFFF; padding: 6px; border: 1px solid #767676; }");
        // Two columns, so the window fits the offscreen screen.
        window.resize(840, 560);
        auto* columns = new QHBoxLayout(&window);
        auto* first = new QVBoxLayout;
        auto* second = new QVBoxLayout;
        columns->addLayout(first);
        columns->addLayout(second);
        QVBoxLayout* layout = first;
        first->setSpacing(12);
        second->setSpacing(12);
        // Captures the layout pointer by reference, so pointing it at the second column later
        // redirects the widgets added after that. It returns a plain QWidget, hence the casts
        // where a caller needs the real type.
        auto add = [&](QWidget* widget, const char* name) {
            widget->setObjectName(name);
            layout->addWidget(widget);
            return widget;
        };
        add(new QLabel("Readable words"), "readable");
        add(new QLabel("Faint words"), "faint");
        add(new QLabel("Large grey words"), "largeGrey");
        add(new QLabel("Small grey words"), "smallGrey");
        add(new QLabel("I agree to the <a href=\"x\" style=\"color: #9FC9E6\">pale link</a>"), "linked");
        add(new QLabel("Faint but switched off"), "faintDisabled")->setEnabled(false);
        add(new QLabel("Faint under a cover"), "faintCovered");
        add(new QLineEdit("No edge"), "bare");
        add(new QLineEdit("A drawn edge"), "outlined");
        layout = second;
        auto* paleHint = static_cast<QLineEdit*>(add(new QLineEdit, "paleHint"));
        paleHint->setPlaceholderText("A pale hint");
        QPalette hints = paleHint->palette();
        // The hint colour is set through the palette role, not the sheet. The same palette copy is
        // then changed for the dark hint, which leaves the pale field's colour as it was.
        hints.setColor(QPalette::PlaceholderText, QColor(0xFFAAAAAA));
        paleHint->setPalette(hints);
        auto* darkHint = static_cast<QLineEdit*>(add(new QLineEdit, "darkHint"));
        darkHint->setPlaceholderText("A dark hint");
        hints.setColor(QPalette::PlaceholderText, QColor(0xFF6B6B6B));
        darkHint->setPalette(hints);
        add(new QPushButton("Pale under the pointer"), "paleHover");
        add(new QPushButton("Steady under the pointer"), "steadyButton");
        add(new QCheckBox("A faint box"), "faintBox");
        add(new QCheckBox("A drawn box"), "drawnBox");
        static_cast<QLabel*>(add(new QLabel, "faintIcon"))->setPixmap(dot(QColor(0xFFCCCCCC)));
        static_cast<QLabel*>(add(new QLabel, "drawnIcon"))->setPixmap(dot(QColor(0xFF767676)));
        add(new GradientWords, "gradient");
        auto* list = static_cast<QListWidget*>(add(new QListWidget, "rows"));
        list->setStyleSheet("QListWidget { background: #FFFFFF; border: none; font-size: 15px; }");
        list->addItem("A plain row");
        auto* pale = new QListWidgetItem("A pale row");
        pale->setForeground(QColor(0xFFB0B0B0));
        list->addItem(pale);
        list->setFixedHeight(80);
        window.show();
        // The cover is placed from the label's geometry, which the layout has settled only once
        // the window is shown. A failure here is fatal and keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* covered = window.findChild<QLabel*>("faintCovered");
        // Not part of any layout and created after the labels, so it lies above them in the
        // stacking order.
        auto* cover = new QWidget(&window);
        cover->setObjectName("cover");
        // Makes a bare QWidget paint the background that the sheet gives to #cover.
        cover->setAttribute(Qt::WA_StyledBackground);
        // Grows the label's rectangle by 2 px on each side, so a 100 by 20 label would get a 104
        // by 24 cover and no letter edge shows.
        cover->setGeometry(covered->geometry().adjusted(-2, -2, 2, 2));
        // A child added to a window already on screen stays hidden until it is shown itself.
        cover->show();
        runQueuedEvents();
    }

    // Joins the path and the text with a blank, giving entries such as "#paleHint A pale hint".
    // The widgets and the grabbed image are both handed over, and they must show the same state.
    QStringList flaggedPaths()
    {
        QStringList paths;
        for (const ContrastFault& fault : contrastFaults(&window, window.grab().toImage()))
            paths << fault.path + " " + fault.text;
        return paths;
    }

    void TearDown() override
    {
        for (FieldPolish* polish : polishes)
            qApp->installEventFilter(polish);
    }

    std::vector<FieldPolish*> polishes;
    QWidget window;
};

TEST_F(TextContrastCheck, flagsFaintTextHintsIconsBoxesButtonStatesGradientsAndFieldEdgesOnly)
{
    const QStringList paths = flaggedPaths();
    // A name such as "#bare outline" asks for one kind of fault, while "#darkHint" alone matches
    // whatever is reported for that field. The two greys share one colour and differ only in size,
    // which separates the limit for large words from the one for small words.
    const Probe probes[] = {
        { "#readable", false }, { "#faint", true }, { "#largeGrey", false }, // 3.4:1 is enough for 26 px
        { "#smallGrey", true }, // and not for 15 px
        { "#linked pale link", true }, { "#faintDisabled", false }, { "#faintCovered", false },
        { "#bare outline", true }, { "#outlined outline", false }, { "A plain row", false }, { "A pale row", true },
        { "#paleHint A pale hint", true }, { "#darkHint", false },
        { "#paleHover Pale under the pointer (under the pointer)", true },
        { "#paleHover Pale under the pointer (pressed)",
            true }, // held down, it is still under the pointer { "#steadyButton", false },
        { "#faintBox box edge", true }, { "#drawnBox", false }, { "#faintIcon icon", true }, { "#drawnIcon", false },
        { "#gradient Gradient words", true }, // white reads on its dark end only
    };
    for (const Probe& probe : probes) {
        const bool found
            = std::any_of(paths.begin(), paths.end(), [&](const QString& path) { return path.contains(probe.name); });
        EXPECT_EQ(found, probe.flagged) << probe.name << "\n" << paths.join("\n").toStdString();
    }
}

TEST_F(TextContrastCheck, namesBothColoursAndTheRatioOfAFault)
{
    const std::vector<ContrastFault> faults = contrastFaults(&window, window.grab().toImage());
    // Compares the end of the path, because "#faintCovered", "#faintBox" and "#faintIcon" also
    // contain "#faint".
    const auto faint = std::find_if(
        faults.begin(), faults.end(), [](const ContrastFault& fault) { return fault.path.endsWith("#faint"); });
    // Has to be fatal: the lines below dereference the iterator.
    ASSERT_NE(faint, faults.end());
    EXPECT_EQ(faint->text, "Faint words");
    EXPECT_EQ(faint->back, QColor(0xFFFFFFFF));
    EXPECT_EQ(faint->fore, QColor(0xFFAAAAAA));
    // #AAAAAA has a relative luminance of about 0.402 and white has 1, so the ratio is (1 + 0.05)
    // / (0.402 + 0.05), about 2.32. At 15 px the words need the full 4.5.
    EXPECT_NEAR(faint->ratio, 2.32, 0.01);
    EXPECT_EQ(faint->needed, 4.5);
}

} // namespace
