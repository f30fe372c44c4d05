#pragma once

#include "kit/widgets/common_widget_text_field.h"

#include <QStringList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// The page of the voyage, report, container and reading forms: the bar with the title, a scrolling
// column of labelled fields, the full-width button at the foot and the busy layer.
class FormScreenBase : public QWidget {
    Q_OBJECT
public:
    bool isBusy() const { return busy_; }
    CommonWidgetTextField* field(const QString& label) const;
    QPushButton* footButton() const { return footButton_; }

protected:
    FormScreenBase(const QString& objectName, const QString& title, QWidget* parent);

    CommonWidgetTextField* addField(
        const QString& label, CommonWidgetTextField::Options options = {}, bool enabled = true);
    // A field not yet placed, for rows of several fields.
    CommonWidgetTextField* createField(
        const QString& label, CommonWidgetTextField::Options options = {}, bool enabled = true);
    // A read-only field that a tap opens a picker on.
    CommonWidgetTextField* addTapField(const QString& label, std::function<void(CommonWidgetTextField*)> onTap);
    QPushButton* addFootButton(const QString& text);
    void setBusy(bool busy);
    void closeForm(const QVariant& result = {});

    // A save is one attempt: what it told (a refusal, a failure) answers that attempt only, and goes from
    // the screen when the next one starts, so a refusal overtaken by a save that worked does not stand
    // over its success.
    void startAttempt();
    void tellAttempt(const QString& message);
    // The form names what the settings hold (the current voyage, the open report): while they cannot be
    // saved it keeps what was typed, stores nothing and says why (`what`: "voyage", "report"). True then.
    bool refusedWhileSettingsCannotBeSaved(const QString& what);

    QVBoxLayout* column_;

private:
    bool busy_ = false;
    QPushButton* footButton_ = nullptr;
    QStringList told_;
};
