/*
 * Types into the two text field widgets through simulated key presses and checks what the field
 * keeps and reports. Options are filled in before a field is built from them, and the first
 * constructor argument of CustomTextFormField switches it on or off. The validating field shows
 * its message when validate() is called.
 */
#include "common/common_widget_text_field.h"
#include "common/custom_text_form_field.h"
#include "common/upper_case_text_formatter.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(CustomTextFormField, defaultsToASingleLinePlainTextField)
{
    CustomTextFormField field(true);
    ASSERT_NE(field.lineEdit(), nullptr);
    EXPECT_EQ(field.lineEdit()->validator(), nullptr);
    // Letters, a blank and a dot all get through, so no input filter is active by default.
    QTest::keyClicks(field.lineEdit(), "abc 1.5");
    EXPECT_EQ(field.text(), "abc 1.5");
}

TEST(CustomTextFormField, refusesTheCharacterBeyondMaxLengthWithoutACounter)
{
    CustomTextFormFieldOptions options;
    options.maxLength = 6;
    CustomTextFormField field(true, options);
    QTest::keyClicks(field.lineEdit(), "1234567");
    EXPECT_EQ(field.text(), "123456");
    EXPECT_TRUE(field.findChildren<QLabel*>().isEmpty()) << "no counter text";
}

TEST(CustomTextFormField, formattersRewriteEveryEditAndOnChangedSeesTheResult)
{
    CustomTextFormFieldOptions options;
    options.inputFormatters = { std::make_shared<UpperCaseTextFormatter>() };
    QStringList changes;
    options.onChanged = [&](const QString& text) { changes << text; };
    CustomTextFormField field(true, options);
    QTest::keyClicks(field.lineEdit(), "abc");
    EXPECT_EQ(field.text(), "ABC");
    EXPECT_EQ(field.lineEdit()->cursorPosition(), 3);
    // One notification per key, already in upper case: the raw "a" must not be reported before the
    // formatter has run.
    EXPECT_EQ(changes, (QStringList { "A", "AB", "ABC" }));
}

TEST(CustomTextFormField, aDisabledFieldCannotTakeTheFocus)
{
    CustomTextFormField field(false);
    field.setText("kept");
    EXPECT_FALSE(field.lineEdit()->isEnabled());
    EXPECT_EQ(field.lineEdit()->focusPolicy(), Qt::NoFocus);
    // Text set from code still arrives while the field is disabled.
    EXPECT_EQ(field.text(), "kept");
}

TEST(CommonWidgetTextField, showsTheValidatorMessageWhenValidated)
{
    CommonWidgetTextFieldOptions options;
    options.maxLength = 4;
    options.validator = [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return QString("Please enter a value");
        return std::nullopt;
    };
    CommonWidgetTextField field("Limit", true, 700, options);
    // The cast gives null when the editor is not a single-line edit, hence the assertion before
    // its use.
    auto* edit = qobject_cast<QLineEdit*>(field.editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholderText(), "Limit");
    EXPECT_FALSE(field.validate());
    EXPECT_EQ(field.errorText(), "Please enter a value");
    QTest::keyClicks(edit, "12345");
    // The limit of 4 drops the fifth key, and the next validate() must also clear the old message.
    EXPECT_EQ(field.text(), "1234");
    EXPECT_TRUE(field.validate());
    EXPECT_TRUE(field.errorText().isEmpty());
}
