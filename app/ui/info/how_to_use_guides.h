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

// `storeListing` is written into the first installation step (left out when empty).
std::vector<GuideItem> containerInstruction(const QString& storeListing);
std::vector<GuideItem> nfcInstruction();

// The guide as this installation can offer it: a line that leads to an address not set is left out, and
// so is a heading left with nothing under it ("QUESTIONS AND FEEDBACK" without a support mailbox).
std::vector<GuideItem> withOfferedLinks(std::vector<GuideItem> items, bool hasMailbox, bool hasDocumentation);
