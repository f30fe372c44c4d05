#pragma once

#include "platform/settings/repair_contact_settings.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

// The addresses the program opens or asks: read from the settings file of the backend options
// (BackendOptions::settingsPath()), each under its own key. All are empty unless set; the screens do not
// offer a link whose address is empty.
//
//   "supportMailbox"            support mailbox (mail links of the instructions and contact screens)
//   "storeListingUrl"           the program's store listing (also carried by the account mails)
//   "reviewPageUrl"             the store's review page
//   "desktopDownloadUrl"        the maker's download page of the desktop program
//   "firewallDocumentationUrl"  the account service vendor's page on firewall settings
//   "updateListingUrl"          the small JSON document with the published version (see the README)
// and the contact values the repair workbooks carry:
//   "repairServiceMailbox", "repairServiceTelephone"   the service firm of the technical-assistance form
//   "lineReportMailbox", "lineTechnicalAdviceMailbox"  where a line's trouble reports and advice requests go
//   "reeferHotline", "contactMobile"                   telephone numbers printed on the reports
struct LinkSettings {
    std::string supportMailbox;
    std::string storeListingUrl;
    std::string reviewPageUrl;
    std::string desktopDownloadUrl;
    std::string firewallDocumentationUrl;
    std::string updateListingUrl;
    RepairContactSettings repairContacts;

    static LinkSettings fromJson(const nlohmann::ordered_json& settings);
    static LinkSettings load();

    // The settings the running program started with; tests set their own.
    static const LinkSettings& current();
    static void setCurrent(LinkSettings settings);
};
