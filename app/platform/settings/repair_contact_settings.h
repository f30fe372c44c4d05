#pragma once

#include <string>

// Contact values the repair workbooks carry: the service firm's mailbox and telephone, the shipping
// line's report and technical-advice mailboxes, a reefer hotline and a contact mobile number.
// They are the installation's settings; empty until configured.
struct RepairContactSettings {
    std::string serviceMailbox;
    std::string serviceTelephone;
    std::string lineReportMailbox;
    std::string lineTechnicalAdviceMailbox;
    std::string reeferHotline;
    std::string contactMobile;
};
