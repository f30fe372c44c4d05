/*
 * Types into the form fields key by key and checks what they keep, what they report and when they
 * show an error. Each field gets its rules from an options struct when it is built, and the tests
 * read the outcome back through text(). The same rules are tried on one-line and several-line
 * fields, because these use different Qt editors underneath. Where onChanged is recorded, it must
 * have seen the text after the rules were applied, not the raw keys.
 */
#include "kit/widgets/common_widget_text_field.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/upper_case_text_formatter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(CustomTextFormField, defaultsToASingleLinePlainTextField)
{
    CustomTextFormField field(true);
    ASSERT_NE(field.lineEdit(), nullptr);
    EXPECT_EQ(field.lineEdit()->validator(), nullptr);
    QTest::keyClicks(field.lineEdit(), "abc 1.5");
    EXPECT_EQ(field.text(), "abc 1.5");
}

TEST(CustomTextFormField, refusesTheCharacterBeyondMaxLengthWithoutACounter)
{
    CustomTextFormFieldOptions options;
    options.maxLength = 6;
    CustomTextFormField field(true, options);
    // The seventh key is dropped and the first six characters stay as they were.
    QTest::keyClicks(field.lineEdit(), "1234567");
    EXPECT_EQ(field.text(), "123456");
    EXPECT_TRUE(field.findChildren<QLabel*>().isEmpty()) << "no counter text";
}

TEST(CustomTextFormField, formattersRewriteEveryEditAndOnChangedSeesTheResult)
{
    CustomTextFormFieldOptions options;
    options.inputFormatters = { std::make_shared<UpperCaseTextFormatter>() };
    // Declared before the field, so that it outlives the field whose callback refers to it.
    QStringList changes;
    options.onChanged = [&](const QString& text) { changes << text; };
    CustomTextFormField field(true, options);
    QTest::keyClicks(field.lineEdit(), "abc");
    EXPECT_EQ(field.text(), "ABC");
    // Rewriting the text must leave the cursor behind the letter just typed; if it went back to
    // the start, the next letter would land in front.
    EXPECT_EQ(field.lineEdit()->cursorPosition(), 3);
    // One report for each key, and no lower-case text in between.
    EXPECT_EQ(changes, (QStringList { "A", "AB", "ABC" }));
}

TEST(CustomTextFormField, aDisabledFieldCannotTakeTheFocus)
{
    CustomTextFormField field(false);
    // Disabling shuts out the user only: text set from code is still taken and kept.
    field.setText("kept");
    EXPECT_FALSE(field.lineEdit()->isEnabled());
    EXPECT_EQ(field.lineEdit()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(field.text(), "kept");
}

TEST(CommonWidgetTextField, showsTheValidatorMessageWhenValidated)
{
    CommonWidgetTextFieldOptions options;
    options.maxLength = 4;
    // A returned text is the error to show, and nullopt means the value is accepted.
    options.validator = [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return QString("Please enter a value");
        return std::nullopt;
    };
    CommonWidgetTextField field("Limit", true, 700, options);
    auto* edit = qobject_cast<QLineEdit*>(field.editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholderText(), "Limit");
    // validate() both returns the verdict and sets errorText(). The second call, after typing, has
    // to clear the message again.
    EXPECT_FALSE(field.validate());
    EXPECT_EQ(field.errorText(), "Please enter a value");
    QTest::keyClicks(edit, "12345");
    EXPECT_EQ(field.text(), "1234");
    EXPECT_TRUE(field.validate());
    EXPECT_TRUE(field.errorText().isEmpty());
}

// One family: a field of several lines keeps the same rules as a one-line field.
TEST(TextField, oneAndSeveralLinesHonourLengthFormattersAndUpperCase)
{
    // A maxLength of 0 means no limit: "ab1c" keeps all four characters in the rows that have it.
    const struct {
        const char* name;
        int maxLines;
        int maxLength;
        bool capitalize;
        bool upperFormatter;
        const char* typed;
        QString expected;
    } cases[] = {
        { "one line, limit", 1, 4, false, false, "abcdef", "abcd" },
        { "lines, limit", 3, 4, false, false, "abcdef", "abcd" },
        { "one line, capitals", 1, 0, true, false, "ab1c", "AB1C" },
        { "lines, capitals", 3, 0, true, false, "ab1c", "AB1C" },
        { "lines, formatter", 3, 0, false, true, "xyz", "XYZ" },
        { "lines, formatter and limit", 2, 2, false, true, "xyz", "XY" },
    };
    for (const auto& c : cases) {
        TextFieldOptions options;
        options.maxLines = c.maxLines;
        options.maxLength = c.maxLength;
        options.capitalizeCharacters = c.capitalize;
        if (c.upperFormatter)
            options.inputFormatters = { std::make_shared<UpperCaseTextFormatter>() };
        QStringList changes;
        options.onChanged = [&](const QString& text) { changes << text; };
        TextField field(TextField::Look::labelled, true, options);
        // More than one line is what selects the plain text editor; otherwise plainTextEdit() is
        // null.
        ASSERT_EQ(field.plainTextEdit() != nullptr, c.maxLines > 1) << c.name;
        QTest::keyClicks(field.editor(), c.typed);
        EXPECT_EQ(field.text(), c.expected) << c.name;
        // The last report must equal the final text, so keys beyond the limit may not be reported
        // as part of it. The test for an empty list guards back(), which needs at least one entry.
        EXPECT_EQ(changes.isEmpty() ? QString() : changes.back(), c.expected) << c.name;
    }
}

TEST(CommonWidgetTextField, aMultiLineFieldHonoursItsOptions)
{
    CommonWidgetTextFieldOptions options;
    options.maxLines = 3;
    options.maxLength = 5;
    options.capitalizeCharacters = true;
    CommonWidgetTextField field("Remark", true, 700, options);
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(field.editor()), nullptr);
    // Of the nine characters typed five are kept, and the space counts as one of them.
    QTest::keyClicks(field.editor(), "door open");
    EXPECT_EQ(field.text(), "DOOR ");
}
