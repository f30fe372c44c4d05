/*
 * Holds the texts of two built-in guides as flat lists of typed items and fits them to the
 * addresses this installation has. Each guide function writes its entries in display order and
 * passes them through labelled, which works out the list numbers and letters. The result still
 * contains the lines that lead to a mailbox or documentation page. The caller then runs it through
 * withOfferedLinks, which drops the lines without an address and the section headings this leaves
 * empty. Labels are set before that step, and it removes no labelled item, so the numbering keeps
 * no gaps.
 */
#include "ui/info/how_to_use_guides.h"

namespace {

using Kind = GuideItem::Kind;

// What a guide author writes: a kind and its text. The label is missing on purpose, since labelled
// derives it from the entry's place in the list.
struct Entry {
    Kind kind;
    QString text;
};

// The guides are written as kinds and texts; numbered and lettered entries are labelled here, counted
// anew after any other entry ("1)", "2)", ... and "a)", "b)", ... below a numbered one).
std::vector<GuideItem> labelled(std::initializer_list<Entry> entries)
{
    // For a section, a numbered entry, two lettered ones and another numbered one, the labels come
    // out as empty, "1)", "a)", "b)" and "2)".
    std::vector<GuideItem> items;
    // Both counters hold how many labels have been given in the current run, so 0 means the next
    // one is "1)" or "a)".
    int number = 0;
    int letter = 0;
    for (const Entry& entry : entries) {
        // Stays empty for kinds that are neither numbered nor lettered.
        QString label;
        if (entry.kind == Kind::numbered) {
            // Incremented before use, so the first entry after a reset is 1.
            label = QStringLiteral("%1)").arg(++number);
            // A new number starts its own letters: without this, letters under "2)" would go on
            // from those under "1)".
            letter = 0;
        } else if (entry.kind == Kind::lettered) {
            // Leaves the number alone, so a numbered entry after "c)" continues the outer list.
            // The letter is counted up from 'a' by character code, which suits runs of up to 26
            // entries; the longest run in these guides has three.
            label = QStringLiteral("%1)").arg(QChar('a' + letter++));
        } else {
            // A heading, paragraph, picture or link line ends the list. A paragraph placed between
            // two steps therefore makes the second step "1)" again; to keep the count going, put
            // the extra text into the step itself.
            number = letter = 0;
        }
        // The values follow the member order of GuideItem: kind, text, label. Swapping the two
        // strings would still compile.
        items.push_back({ entry.kind, entry.text, label });
    }
    return items;
}

// Shared by both guides as the text of their mailLink item; the screen puts the mailbox on a line
// of its own below, hence the colon at the end. As a QString at namespace scope it is built during
// program start, so the guide functions should not be called from another file's static
// initialiser, which may run earlier.
const QString questionsText = "Questions, a request for a report in your own company's format, or any feedback "
                              "are welcome by e-mail:";

} // namespace

// Builds the longer guide, from installation to firewall settings. The two mail items and the
// documentation item are written in whether or not their addresses are set, so the result has to
// go through withOfferedLinks before it is shown. Without a mailbox, "QUESTIONS AND FEEDBACK" then
// disappears together with its one line, while "Export saved reports" loses its mail line and
// keeps its paragraph. Without a documentation page, the "Firewall" part keeps both of its
// paragraphs.
std::vector<GuideItem> containerInstruction(const QString& storeListing)
{
    // With a listing X the first step reads "Get Vantrel from X, or from the download link you
    // received."; with an empty one it reads "Get Vantrel from the download link you received."
    // The full stop is added in the entry below, so neither form may end with one.
    const QString where = storeListing.isEmpty() ? QStringLiteral("the download link you received")
                                                 : storeListing + ", or from the download link you received";
    // The order here is the order on the page, and the steps carry no numbers in the source: a
    // step inserted in the middle renumbers those after it. Each section restarts the count, so
    // "INSTALLATION" runs from 1) to 4) and "USE" from 1) to 15). Adjacent string literals join
    // without a gap, which is why the pieces end with a space. A picture entry holds an asset key
    // instead of words and must stay right after the paragraph that says "shown below". Figures
    // such as the alert limit of 5 are plain words here, not read from any setting.
    return labelled({
        { Kind::titleLine, "INSTRUCTIONS TO USE" },
        { Kind::subtitle, "Vantrel" },
        { Kind::paragraph,
            "Vantrel helps with the daily care of reefer containers. It does not replace the ship's loading computer: "
            "its figures may contain errors and must always be compared with the loading plan. Its developer accepts "
            "no responsibility for errors. Please read the Terms and Conditions before use." },
        { Kind::section, "INSTALLATION" },
        { Kind::numbered, "Get Vantrel from " + where + "." },
        { Kind::numbered, "Install it on each computer that will be used on board." },
        { Kind::numbered, "Register, or sign in, after accepting the Terms and Conditions and the Privacy Policy." },
        { Kind::numbered,
            "Once signed in, Vantrel works without a connection. Only registering, signing in, signing out and profile "
            "changes use the account service (see Firewall below)." },
        { Kind::section, "USE" },
        { Kind::numbered,
            "Import the BAPLIE file of the voyage and compare the container summary with the loading plan." },
        { Kind::numbered,
            "Optionally import the reefer manifest, so that each reefer's set point is matched with the bay plan." },
        { Kind::numbered, "Create the voyage, then a new temperature report." },
        { Kind::numbered,
            "Open a coloured container square in the bay view, enter its readings and save them. A blue mark shows on "
            "the square once readings are saved." },
        { Kind::numbered,
            "To find a container again later, highlight it: a red mark shows on its square. \"Unhighlight box\" "
            "removes it." },
        { Kind::numbered,
            "An input alert pops up when an entered value differs from the setting by more than the limit (5 at "
            "first)." },
        { Kind::numbered, "The limits and which alerts are on are changed in Settings, in the menu." },
        { Kind::numbered, "The number of alerts and an \"A\" mark on the square show in the bay view." },
        { Kind::numbered, "View the report as a table at any time." },
        { Kind::numbered, "Export the report to a workbook at any time." },
        { Kind::numbered, "Start the next report when it is due; starting it closes the previous one." },
        { Kind::numbered, "Earlier reports stay available in the report list." },
        { Kind::numbered, "Each container keeps the history of its readings." },
        { Kind::numbered, "At the next voyage, import the new BAPLIE file." },
        { Kind::numbered,
            "Vantrel then asks whether to clear the old readings; the history of containers still on board is kept." },
        { Kind::section, "MASTER USER AND SUB USERS" },
        { Kind::numbered,
            "Several computers can share the work of one ship. One of them acts as the master user, which collects "
            "everything; the others are sub users." },
        { Kind::numbered, "Every computer signs in with its own e-mail account." },
        { Kind::numbered, "The master user imports the stowage file and the reefer manifest." },
        { Kind::numbered, "The master user creates the voyage and the temperature report." },
        { Kind::numbered, "The master user exports all data to one file." },
        { Kind::numbered, "Each sub user imports that file; it overwrites the sub user's own data." },
        { Kind::numbered, "The sub users enter their readings and send them back as readings workbooks." },
        { Kind::numbered, "The master user imports those workbooks into the report." },
        { Kind::numbered, "This is repeated at every reporting time." },
        { Kind::section, "MULTIPLE SUB USERS" },
        { Kind::numbered, "Several users can combine their readings on one computer." },
        { Kind::numbered, "Each user exports a readings workbook." },
        { Kind::numbered, "The computer that collects them imports every workbook." },
        { Kind::numbered,
            "Reports merge only when all users entered the same voyage details and the same report date and time." },
        { Kind::section, "QUESTIONS AND FEEDBACK" },
        { Kind::mailLink, questionsText },
        { Kind::section, "ADDITIONAL DETAILS" },
        { Kind::subHeading, "Import a Baplie file (or Import an excel container list)" },
        { Kind::paragraph,
            "Copy the BAPLIE file (.edi) or the container-list workbook to the computer and import it from the import "
            "panel of the bay plan. Workbooks are accepted as XLSX and XLSM (CSV for the reefer manifest and the "
            "spares inventory), not as XLS, and should hold plain values without formulae or special characters. In a "
            "container list the first row is a header; from row 2 on, each row is one container, in the columns shown "
            "below: cargo, port of loading, port of discharge, container number, weight in tonnes, type, temperature, "
            "stowage position and class/UN number." },
        { Kind::picture, "assets/baplie_format.png" },
        { Kind::subHeading, "View container information" },
        { Kind::paragraph,
            "After an import the container summary lists the containers by port of discharge, and the bay view colours "
            "each square by its port of discharge and shows its weight. An \"R\" marks a reefer and an \"I\" a "
            "dangerous-goods container. The container list can be exported, any container can be highlighted, and on "
            "large plans the bay selector jumps to a bay. When a new import replaces the old data, Vantrel first asks "
            "whether to clear the old plan and then whether to clear the old readings." },
        { Kind::subHeading, "Add/delete containers or Update container information" },
        { Kind::paragraph,
            "A container is added with its stowage position (required) and preferably its type. Open a container's "
            "square to delete it or to update its data." },
        { Kind::subHeading, "Export a baplie file" },
        { Kind::paragraph, "The exported BAPLIE file (\".edi\") is saved in the Downloads folder." },
        { Kind::section, "Reefer container management" },
        { Kind::subHeading, "Import a reefer manifest & view container information" },
        { Kind::paragraph,
            "The reefer manifest is accepted as XLSX, XLSM or CSV. The first row is a header; from row 2 on, each row "
            "is one reefer: container number, cargo, port of loading, port of discharge, set point, ventilation, "
            "humidity, CO2, O2 and controlled atmosphere, as shown below." },
        { Kind::picture, "assets/reefer_manifest_formate.png" },
        { Kind::paragraph,
            "After the import Vantrel tells how many manifest rows matched a container of the bay plan; matched "
            "containers are outlined in blue." },
        { Kind::subHeading, "Prepare a new reefer temperature report" },
        { Kind::paragraph,
            "Create the voyage and the day's report, then enter each container's readings from the bay plan. An "
            "entered error code outlines the container in red. Several reports a day are allowed; starting a new "
            "report asks whether to close the previous one." },
        { Kind::subHeading, "View saved reports" },
        { Kind::paragraph,
            "The saved reports are listed under Temperature reports in the menu. The day's report exports to a "
            "workbook or to a company format. The voyage history lists every report of the voyage, and each container "
            "has its own history of readings." },
        { Kind::subHeading, "Export saved reports" },
        { Kind::paragraph,
            "An exported workbook is saved in the Downloads folder under a name with the date and time. Open the "
            "folder from the system's file manager to find it, then copy or mail it as usual." },
        { Kind::mailAddress, "For a report in your own company's format, write to:" },
        { Kind::subHeading, "Reefer parts inventory" },
        { Kind::paragraph,
            "The spares inventory is accepted as XLSX, XLSM or CSV. The first row is a header; from row 2 on, each row "
            "is one part: manufacturer, part name, last part number, previous part number, quantity to keep on board, "
            "quantity on board and price per piece, as shown below." },
        { Kind::picture, "assets/spare_inventory.png" },
        { Kind::subHeading, "Reefer fault reports" },
        { Kind::paragraph,
            "Open a container in the bay plan to prepare a repair report for it, choosing from the alarm-code and "
            "spares lists. The report can be exported to a workbook." },
        { Kind::subHeading, "Firewall" },
        { Kind::paragraph,
            "Registering, signing in, verifying the e-mail address, resetting the password, signing out and profile "
            "changes use the account service. With the hosted account service, Vantrel needs outgoing HTTPS (TCP port "
            "443) to the hosts named in its backend options; no other port and no incoming connection is needed. With "
            "the embedded account service (used when no backend options are set) no network is used at all." },
        { Kind::documentationLink,
            "The account service vendor's latest information on firewall settings can be viewed at:" },
        { Kind::paragraph,
            "Note: besides these account actions, Vantrel uses the internet only to check for a new version (after "
            "sign-in and on the App Update screen, when an update address is configured). A firewall opened for the "
            "installation may be closed again, keeping port 443 to the account service's hosts when the hosted service "
            "is used." },
    });
}

// Builds the patrol guide in the same way. It has one mail item and no documentation item, so for
// this guide the hasDocumentation argument of withOfferedLinks makes no difference. Without a
// mailbox its "QUESTIONS AND FEEDBACK" heading is followed directly by "ADDITIONAL DETAILS" and is
// dropped.
std::vector<GuideItem> nfcInstruction()
{
    // The three lettered entries belong to the numbered one before them and come out as "1)",
    // "a)", "b)", "c)". The next section heading resets both counters, so continuing an ongoing
    // patrol starts at "1)" again. The asset key in the last entry is passed on by the screen as
    // it stands.
    return labelled({
        { Kind::titleLine, "INSTRUCTIONS TO USE" },
        { Kind::subtitle, "Onboard NFC Patrols" },
        { Kind::paragraph,
            "The patrol module may contain errors, and its developer accepts no responsibility for them. Please read "
            "the Terms and Conditions." },
        { Kind::paragraph, "The patrol module is opened from the menu at the top left of the window." },
        { Kind::section, "USE" },
        { Kind::numbered, "Enrol each NFC tag as a checkpoint by holding it to the reader." },
        { Kind::numbered, "Group checkpoints into routes." },
        { Kind::numbered, "Group routes into patrols." },
        { Kind::numbered,
            "Activate a patrol and walk it: each scanned checkpoint turns from grey to green and shows the date and "
            "time of its scan." },
        { Kind::numbered, "After a long pause, press \"Scan\" to start scanning again." },
        { Kind::numbered, "Save and close the patrol when it is done." },
        { Kind::numbered, "Completed patrols can be viewed at any time." },
        { Kind::numbered,
            "Checkpoints, routes and patrols can also be imported from a workbook; afterwards register each "
            "checkpoint's tag." },
        { Kind::section, "MULTIPLE DEVICES USED ON THE SAME VESSEL" },
        { Kind::numbered, "One user prepares the patrols for everyone:" },
        { Kind::lettered, "prepares the checkpoints, routes and patrols and registers all tags;" },
        { Kind::lettered, "exports the patrol data file;" },
        { Kind::lettered, "the other users import that file, which replaces their patrol data." },
        { Kind::section, "MULTIPLE DEVICES TO COMPLETE THE SAME ONGOING PATROL" },
        { Kind::numbered, "An ongoing patrol can be continued on another device." },
        { Kind::numbered, "Export it on the first device; the file is named \"OngoingPatrol\"." },
        { Kind::numbered, "Import the file on the other device." },
        { Kind::numbered, "The import is accepted only when the start date and time of both patrols match." },
        { Kind::numbered, "The tags scanned on both devices are then combined." },
        { Kind::section, "QUESTIONS AND FEEDBACK" },
        { Kind::mailLink, questionsText },
        { Kind::section, "ADDITIONAL DETAILS" },
        { Kind::underlinedSubHeading, "Excel file of checkpoints, routes and patrols" },
        { Kind::paragraph,
            "The import workbook holds checkpoints in column A, routes in column B and patrols in column C, from row 2 "
            "on (row 1 is a header)." },
        { Kind::paragraph,
            "Write one line for each checkpoint and each route or patrol it belongs to; a checkpoint on two routes "
            "takes two lines." },
        { Kind::picture, "assets/import_nfc.png" },
    });
}

// Works in two passes, and their order matters: whether a heading is empty can be judged only once
// the link lines under it are gone. The list is taken by value, so its items can be moved along
// instead of copied, and a caller that passes a temporary pays for no copy.
std::vector<GuideItem> withOfferedLinks(std::vector<GuideItem> items, bool hasMailbox, bool hasDocumentation)
{
    // Tells whether an item can be shown here; it looks at the kind alone, not at the text.
    auto offered = [&](const GuideItem& item) {
        switch (item.kind) {
        case Kind::mailLink:
        case Kind::mailAddress:
            return hasMailbox;
        case Kind::documentationLink:
            return hasDocumentation;
        // Kinds that need no address stay. A new kind that leads to an address needs its own case
        // above, or it would be kept even when that address is not set.
        default:
            return true;
        }
    };
    // From here on the items' strings live in this list; the moved-from elements of the parameter
    // are not read again.
    std::vector<GuideItem> kept;
    for (GuideItem& item : items)
        if (offered(item))
            kept.push_back(std::move(item));
    // A section heading directly followed by another section heading (or the end) has lost its content.
    std::vector<GuideItem> shown;
    // Runs by index because the decision about one item depends on the one after it.
    for (size_t i = 0; i < kept.size(); ++i) {
        // The end is tested first, so the element after the last one is not read. Of several
        // section headings in a row the last stays, provided something other than a section
        // follows it. A subHeading counts as content: "ADDITIONAL DETAILS" stays because one comes
        // right after it.
        const bool emptySection
            = kept[i].kind == Kind::section && (i + 1 == kept.size() || kept[i + 1].kind == Kind::section);
        // Moving the item out is harmless to the later rounds, which look at their own item and
        // the next one, not back at earlier ones.
        if (!emptySection)
            shown.push_back(std::move(kept[i]));
    }
    // An empty list, or one made up of section headings alone, gives an empty result.
    return shown;
}
