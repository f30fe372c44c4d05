#pragma once

#include "platform/settings/repair_contact_settings.h"

// The contact settings the repair report workbooks print, each with a value of its own, so a test sees
// which one a form writes where.
inline RepairContactSettings sampleRepairContacts()
{
    RepairContactSettings contacts;
    contacts.serviceMailbox = "assist@service.example";
    contacts.serviceTelephone = "+31 10 000 0000";
    contacts.lineReportMailbox = "Reports@Line.example";
    contacts.lineTechnicalAdviceMailbox = "Advice@Line.example";
    contacts.reeferHotline = "+45 0000 0000";
    contacts.contactMobile = "+49 000 000";
    return contacts;
}
