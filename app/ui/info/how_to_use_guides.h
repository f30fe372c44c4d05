#pragma once

#include <QString>
#include <vector>

// The items of the two built-in guides, in the order they are shown.
struct GuideItem {
    enum class Kind {
        titleLine, // "INSTRUCTIONS TO USE"
        subtitle, // the guide's name
        section, // a capitalised heading, bold and underlined
        subHeading, // a heading under "ADDITIONAL DETAILS" and "Reefer container management"
        underlinedSubHeading,
        paragraph,
        numbered, // label "1)", "2)", ... and its text
        lettered, // label "a)", ... indented under its numbered item
        picture, // text: the asset key
        mailLink, // text before the support mailbox, shown as a link
        mailAddress, // text before the support mailbox, shown in link style
        documentationLink, // text before the documentation page address, shown as a link
    };
    Kind kind;
    QString text;
    QString label;
};

// `storeListing` is written into the first installation step.
std::vector<GuideItem> containerInstruction(const QString& storeListing);
std::vector<GuideItem> nfcInstruction();
