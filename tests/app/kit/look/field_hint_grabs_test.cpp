#include "kit/look/color_const.h"
#include "kit/widgets/text_field.h"
#include "support/glyph_body.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

// The hint of an empty field, measured from its pixels on the page and on a card, in both looks: its thin
// glyphs never reach their colour, so the colour itself must be dark (light) enough that what is drawn
// reads 4.5:1. It stays a hint: fainter than the text typed into the same field. Set VANTREL_GRAB_DIR to
// keep the pictures.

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
            band = QRect(field.left() + 8, field.center().y() - lineHeight / 2, field.width() - 16, lineHeight);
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

INSTANTIATE_TEST_SUITE_P(
    Looks, FieldHintGrabs, ::testing::Bool(), [](const auto& info) { return info.param ? "dark" : "light"; });

} // namespace
