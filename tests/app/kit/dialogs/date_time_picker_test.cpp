#include "dialog_window_fixture.h"
#include "kit/dialogs/date_time_picker.h"

#include <QTimeEdit>

namespace {

class TimePickerTyping : public DialogWindowTest {
protected:
    // Opens the picker at `initial`, types `keys` into whatever has the focus, then presses Enter.
    std::optional<QTime> typeAndAccept(QTime initial, const QString& keys)
    {
        QFuture<std::optional<QTime>> picked = picker.pickTime(&window, initial);
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        EXPECT_NE(qobject_cast<QTimeEdit*>(focused), nullptr) << "the time field has the focus on opening";
        if (!focused)
            return std::nullopt;
        QTest::keyClicks(focused, keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return picked.isFinished(); }, 1000));
        return picked.isFinished() ? picked.result() : std::nullopt;
    }

    DialogDateTimePicker picker;
};

TEST_F(TimePickerTyping, TypedDigitsSetTheHourAndTheMinute)
{
    const struct {
        const char* typed;
        QTime expected;
    } cases[] = {
        { "1430", QTime(14, 30) },
        { "0905", QTime(9, 5) },
        { "14:30", QTime(14, 30) },
        { "2359", QTime(23, 59) },
        { "0000", QTime(0, 0) },
    };
    for (const auto& c : cases) {
        const std::optional<QTime> picked = typeAndAccept(QTime(7, 41), c.typed);
        ASSERT_TRUE(picked.has_value()) << c.typed;
        EXPECT_EQ(*picked, c.expected) << c.typed << " gave " << picked->toString("HH:mm").toStdString();
    }
}

} // namespace
