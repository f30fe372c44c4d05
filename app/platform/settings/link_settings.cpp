/*
 * Fills the link and contact strings from one flat JSON object and keeps a single copy for the
 * whole process. load passes the settings file's JSON to fromJson, and stored runs load once, on
 * first use. current and setCurrent both take currentMutex before they reach that copy.
 */
#include "platform/settings/link_settings.h"

#include "platform/services/backend_options.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace {

std::mutex currentMutex;

LinkSettings& stored()
{
    // Built once, so a settings file edited later is not read again through here.
    static LinkSettings settings = LinkSettings::load();
    return settings;
}

std::string text(const nlohmann::ordered_json& settings, const char* key)
{
    auto it = settings.find(key);
    // A missing key or a value of another kind, such as the number 5, gives empty text and leaves
    // the other entries unaffected.
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

LinkSettings LinkSettings::fromJson(const nlohmann::ordered_json& settings)
{
    LinkSettings links;
    if (!settings.is_object())
        return links;
    links.supportMailbox = text(settings, "supportMailbox");
    links.storeListingUrl = text(settings, "storeListingUrl");
    links.reviewPageUrl = text(settings, "reviewPageUrl");
    links.desktopDownloadUrl = text(settings, "desktopDownloadUrl");
    links.firewallDocumentationUrl = text(settings, "firewallDocumentationUrl");
    links.updateListingUrl = text(settings, "updateListingUrl");
    RepairContactSettings& contacts = links.repairContacts;
    contacts.serviceMailbox = text(settings, "repairServiceMailbox");
    contacts.serviceTelephone = text(settings, "repairServiceTelephone");
    contacts.lineReportMailbox = text(settings, "lineReportMailbox");
    contacts.lineTechnicalAdviceMailbox = text(settings, "lineTechnicalAdviceMailbox");
    contacts.reeferHotline = text(settings, "reeferHotline");
    contacts.contactMobile = text(settings, "contactMobile");
    return links;
}

LinkSettings LinkSettings::load()
{
    return fromJson(BackendOptions::readSettingsFile());
}

const LinkSettings& LinkSettings::current()
{
    std::lock_guard lock(currentMutex);
    return stored();
}

void LinkSettings::setCurrent(LinkSettings settings)
{
    std::lock_guard lock(currentMutex);
    // A first call here still loads the file, because stored() builds its copy before the
    // assignment replaces it.
    stored() = std::move(settings);
}
