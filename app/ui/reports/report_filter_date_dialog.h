#pragma once

#include "kit/dialogs/modal_dialog.h"
#include "logic/reports/report_date_range.h"
#include "platform/core/lifetime.h"

#include <array>
#include <string>

class CommonWidgetTextField;

// "Filter Report Data": the start and end of the date filter, each picked as a date and a time. The
// fields only open pickers, in order; "Go" checks the range and hands the two bounds on, and the
// screen closes the dialog once the rows are in.
class ReportFilterDateDialog : public ModalDialog {
    Q_OBJECT
public:
    ReportFilterDateDialog(QWidget* parent, ReportDateTexts texts);

    const ReportDateTexts& texts() const { return texts_; }
    CommonWidgetTextField* field(ReportDateField which) const { return fields_[size_t(which)]; }
    // What a tap on the field does.
    void tap(ReportDateField which);
    void pressGo();
    void pressCancel();

signals:
    void textsChanged(const ReportDateTexts& texts);
    // The end bound first, as the store takes them.
    void go(const std::string& upperBound, const std::string& lowerBound);

private:
    std::string& textOf(ReportDateField which);
    void setText(ReportDateField which, std::string text);

    ReportDateTexts texts_;
    std::array<CommonWidgetTextField*, 4> fields_ {};
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
