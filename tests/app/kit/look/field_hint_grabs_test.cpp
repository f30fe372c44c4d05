#include "kit/look/color_const.h"
#include "kit/widgets/text_field.h"
#include "support/glyph_body.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

// The hint of an empty field, measured from its pixels on the page and on a card, in both looks: its thin
// glyphs never reach their colour, so the colour itself must be dark (light) enough that what is drawn
// reads 4.5:1. It stays a hint: fainter than the text typed into the same field. A field that cannot be
// used looks so: what it shows (its value, or the hint that says what comes first) reads fainter than any
// hint of a field in use may, and fainter than the same field enabled. Set VANTREL_GRAB_DIR to keep the
// pictures.

namespace {

enum class Kind { filled, outlined, labelled, profile, severalLines };

struct HintCase {
    const char* name;
    Kind kind;
};

const HintCase hintCases[] = {
    { "filled", Kind::filled },
    { "outlined", Kind::outlined },
    { "labelled", Kind::labelled },
    { "profile", Kind::profile },
    { "several_lines", Kind::severalLines },
};

TextField::Look lookOf(Kind kind)
{
    switch (kind) {
    case Kind::outlined:
        return TextField::Look::outlined;
    case Kind::labelled:
    case Kind::severalLines:
        return TextField::Look::labelled;
    case Kind::profile:
        return TextField::Look::profile;
    default:
        return TextField::Look::filled;
    }
}

struct Made {
    QWidget* whole; // what was added to the surface
    QWidget* shown; // what draws the text
};

struct DisabledCase {
    const char* name;
    std::function<Made()> make;
};

Made textField(TextField::Look look, int maxLines = 1, bool empty = false)
{
    TextField::Options options;
    options.maxLines = maxLines;
    auto* field = new TextField(look, true, options);
    field->setPlaceholderText("Container No.");
    if (!empty)
        field->setText("ABCU1234567");
    return { field, field->editor() };
}

Made dropDown(bool withValue)
{
    auto* box = new QComboBox;
    box->setProperty("fieldStyle", "labelled");
    box->setPlaceholderText("Select Manufacturer first");
    box->addItems({ "LXE10E", "ML3" });
    box->setCurrentIndex(withValue ? 0 : -1);
    return { box, box };
}

const DisabledCase disabledCases[] = {
    { "filled", [] { return textField(TextField::Look::filled); } },
    { "outlined", [] { return textField(TextField::Look::outlined); } },
    { "labelled", [] { return textField(TextField::Look::labelled); } },
    { "profile", [] { return textField(TextField::Look::profile); } },
    { "several_lines", [] { return textField(TextField::Look::labelled, 3); } },
    { "labelled_hint", [] { return textField(TextField::Look::labelled, 1, true); } },
    { "several_lines_hint", [] { return textField(TextField::Look::labelled, 3, true); } },
    { "drop_down_hint", [] { return dropDown(false); } },
    { "drop_down_value", [] { return dropDown(true); } },
    { "spin_box",
        [] {
            auto* box = new QSpinBox;
            box->setRange(0, 99999);
            box->setValue(12345);
            return Made { box, box };
        } },
};

class FieldHintGrabs : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(16);
        onPage = new QWidget;
        onPage->setLayout(new QVBoxLayout);
        card = new QFrame;
        card->setProperty("card", true);
        card->setLayout(new QVBoxLayout);
        card->layout()->setContentsMargins(24, 24, 24, 24);
        column->addWidget(onPage);
        column->addWidget(card);
        column->addStretch(1);
        window.resize(520, 360);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { restoreSystemLook(); }

    struct Field {
        QWidget* whole; // what was added to the surface
        QWidget* shown; // what draws the hint and the text
        std::function<void()> fill; // types a value
    };

    // One empty field of `kind` with a hint, in `surface`.
    Field addField(Kind kind, QWidget* surface)
    {
        TextField::Options options;
        if (kind == Kind::severalLines)
            options.maxLines = 3;
        auto* field = new TextField(lookOf(kind), true, options);
        field->setPlaceholderText("Enter vessel name");
        surface->layout()->addWidget(field);
        return { field, field->editor(), [field] { field->setText("Northern Star"); } };
    }

    // The band of `shown` where its one line of text (the first of several) is drawn, inside its line
    // and clear of its round corners and of a drop-down's arrow.
    QRect textBand(QWidget* shown) const
    {
        const int lineHeight = shown->fontMetrics().height();
        QRect band;
        if (auto* lines = qobject_cast<QPlainTextEdit*>(shown)) {
            const QRect viewport(lines->viewport()->mapTo(&window, QPoint(0, 0)), lines->viewport()->size());
            band = QRect(viewport.left() + 2, viewport.top() + 2, viewport.width() - 4, lineHeight + 4);
        } else {
            const QRect field(shown->mapTo(&window, QPoint(0, 0)), shown->size());
            band = QRect(field.left() + 8, field.center().y() - lineHeight / 2, field.width() - 48, lineHeight);
        }
        return band;
    }

    bool dark = false;
    QWidget window;
    QWidget* onPage = nullptr;
    QFrame* card = nullptr;
};

TEST_P(FieldHintGrabs, emptyFieldsHintsRead4_5FromTheirPixelsAndStayFainterThanTypedText)
{
    for (const HintCase& c : hintCases) {
        for (QWidget* surface : { onPage, static_cast<QWidget*>(card) }) {
            const std::string where = std::string(c.name) + (surface == card ? " on a card" : " on the page");
            SCOPED_TRACE(where);
            const Field field = addField(c.kind, surface);
            QWidget* shown = field.shown;
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown->isVisible() && field.whole->width() > 200; }, 5000));
            const QRect band = textBand(shown);
            const QImage empty = grabInLook(
                &window, QStringLiteral("field_hint_%1_%2").arg(c.name, surface == card ? "card" : "page"), dark);
            const std::optional<GlyphBody> hint = glyphBodyContrast(empty, band);
            ASSERT_TRUE(hint);
            EXPECT_GE(hint->ratio, 4.5) << "on " << colourText(hint->back);

            field.fill();
            const std::optional<GlyphBody> typed = glyphBodyContrast(window.grab().toImage(), band);
            ASSERT_TRUE(typed);
            EXPECT_LT(hint->ratio, typed->ratio) << "the hint against the typed text";
            delete field.whole;
        }
    }
}

TEST_P(FieldHintGrabs, whatADisabledFieldShowsReadsFainterThanAnyHintAndThanTheFieldInUse)
{
    for (const DisabledCase& c : disabledCases) {
        for (QWidget* surface : { onPage, static_cast<QWidget*>(card) }) {
            SCOPED_TRACE(std::string(c.name) + (surface == card ? " on a card" : " on the page"));
            const Made field = c.make();
            surface->layout()->addWidget(field.whole);
            ASSERT_TRUE(QTest::qWaitFor([&] { return field.shown->isVisible() && field.whole->width() > 200; }, 5000));
            const QRect band = textBand(field.shown);
            const std::optional<GlyphBody> enabled = glyphBodyContrast(window.grab().toImage(), band);
            ASSERT_TRUE(enabled);

            field.shown->setEnabled(false);
            const QImage image = grabInLook(
                &window, QStringLiteral("field_disabled_%1_%2").arg(c.name, surface == card ? "card" : "page"), dark);
            const std::optional<GlyphBody> disabled = glyphBodyContrast(image, band);
            ASSERT_TRUE(disabled) << "a disabled field still shows its text";
            EXPECT_LT(disabled->ratio, 4.5) << "on " << colourText(disabled->back);
            EXPECT_LT(disabled->ratio, enabled->ratio);
            delete field.whole;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, FieldHintGrabs, ::testing::Bool(), [](const auto& info) { return info.param ? "dark" : "light"; });

} // namespace
