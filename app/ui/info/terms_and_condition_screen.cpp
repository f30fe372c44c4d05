#include "ui/info/terms_and_condition_screen.h"

#include "ui/info/info_page.h"

#include <QVBoxLayout>

std::vector<LegalBlock> TermsAndConditionScreen::blocks()
{
    return {
        { {},
            "Please read these Terms and Conditions (\"Terms\") carefully before using the Vantrel application "
            "(the \"Service\"), which Pelorix (\"us\", \"we\", \"our\") operates.\n\n"
            "By using the Service you accept these Terms. They apply to every visitor and user. If you do not "
            "agree with any part of them, you may not use the Service. We may revise these Terms at any time; "
            "the date above shows the latest revision." },
        { "Content",
            "The content and the calculations of the Service may not have been tested in every situation "
            "and may contain errors. They are provided as they are, without any warranty of accuracy or "
            "completeness. Always compare the results with the ship's loading computer and the official "
            "documents. Neither Pelorix nor anyone connected with it is liable for errors or omissions in "
            "the content." },
        { "Privacy policy", "Our Privacy Policy, shown in the application, explains how we handle your information." },
        { "Use",
            "You may use only the password of your own account. You must not try to obtain another user's "
            "password or to reach another user's account." },
        { "Exclusion of Liability",
            "Pelorix is not liable for any decision made or action taken on the basis of the content of the Service, "
            "for any direct or indirect damage or loss arising from its use, for harm caused by viruses or other "
            "harmful software, or for access by others to the application or its data without your permission." },
        { "Third Party Hosting Service",
            "When the Service uses the hosted account service, your account record and the data you submit with it "
            "are hosted by a third party on servers outside our control, and we are not liable for any disclosure "
            "that results from that hosting. With the embedded account service your account stays on your "
            "computer. Your work data (bay plans, readings, reports, spares) is kept on your computer in either "
            "case." },
        { "Law and Venue",
            "These Terms and the Service are governed by the laws of the Netherlands. A court in the "
            "Netherlands has exclusive jurisdiction over any dispute about them." },
    };
}

TermsAndConditionScreen::TermsAndConditionScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("TermsAndConditionScreen");
    QVBoxLayout* layout = buildInfoPage(this, "Terms and Conditions", false);
    layout->setContentsMargins(16, 16, 16, 16);
    addLegalText(layout, { { "Terms and Conditions (\"Terms\")", true }, { "Last updated: 11 Aug 2022" } }, blocks());
}

#include "moc_terms_and_condition_screen.cpp"
