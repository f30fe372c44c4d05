/*
 * Builds the download dialog with the preset options of each screen, clicks its buttons by object
 * name and reads back its labels, its visibility and whether the screen beneath should close. Open
 * and share requests end in a recording double that is installed before each test and removed
 * after it. Two tests walk tables of screens; the others cover staying open, refusing to close,
 * cutting the name and wrapping it. The last one writes pictures and is skipped unless an
 * environment variable names a folder.
 */
#include "ui/download_file_actions.h"
#include "ui/download_file_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {

// Keeps the paths in call order and does nothing else with them, so the size of a list is the
// number of requests. Repeats count: two clicks on Open leave two equal entries.
class RecordingActions : public DownloadFileActions {
public:
    std::vector<std::string> opened;
    std::vector<std::string> shared;
    void openFile(const std::string& path) override { opened.push_back(path); }
    void shareFile(const std::string& path) override { shared.push_back(path); }
};

class DownloadFileDialogTest : public ::testing::Test {
protected:
    // The double is installed through a static setter, so it serves any dialog built during the
    // test, and TearDown has to take it out again.
    void SetUp() override { DownloadFileActions::setInstance(actions); }
    void TearDown() override { DownloadFileActions::setInstance(nullptr); }

    static QString text(const QDialog& dialog, const char* name)
    {
        auto* label = dialog.findChild<QLabel*>(name);
        return label ? label->text() : QString("<none>");
    }
    // Captions come in the order of the names below, not in the order of the layout, and missing
    // buttons are skipped. Comparing the whole list therefore checks both which buttons exist and
    // which do not.
    static QStringList buttonTexts(const QDialog& dialog)
    {
        QStringList texts;
        for (const char* name : { "cancelButton", "okButton", "openButton", "shareButton" })
            if (auto* b = dialog.findChild<QPushButton*>(name))
                texts << b->text();
        return texts;
    }
    // The button is used without a null check, so a test may only name one that the dialog's
    // options create.
    static void click(QDialog& dialog, const char* name) { dialog.findChild<QPushButton*>(name)->click(); }

    std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>();
    const std::string path = "/home/officer/Downloads/AddedContainersBaplie_05-03-2024_1709630000000.edi";
};

} // namespace

TEST_F(DownloadFileDialogTest, showsTitleRowsAndButtonsOfEachScreen)
{
    const struct {
        const char* screen;
        DownloadFileDialogOptions options;
        QStringList buttons;
        QString folder;
        QString baplie;
    } cases[] = {
        { "home", DownloadFileDialogOptions::homeScreen(), { "Cancel", "Ok", "Share" }, "File Path: Downloads Folder",
            "<none>" },
        { "viewer", DownloadFileDialogOptions::stowageListViewer("Voyage_112E.edi"), { "Cancel", "Ok", "Open" },
            "File Path: Downloads Folder", "Baplie File: Voyage_112E.edi" },
        { "templates", DownloadFileDialogOptions::importTemplates(), { "Cancel", "Ok", "Open" },
            "File Path: Documents Folder", "<none>" },
        { "report workbook", DownloadFileDialogOptions::reportList(true), { "Cancel", "Ok", "Open" },
            "File Path: Downloads Folder", "<none>" },
        { "report text", DownloadFileDialogOptions::reportList(false), { "Cancel", "Ok", "Share" },
            "File Path: Downloads Folder", "<none>" },
        { "sync", DownloadFileDialogOptions::syncTempData(), { "Cancel", "Ok", "Open" }, "File Path: Documents Folder",
            "<none>" },
    };
    for (const auto& c : cases) {
        DownloadFileDialog dialog(path, c.options);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Download File") << c.screen;
        EXPECT_EQ(text(dialog, "title"), "Download File") << c.screen;
        // The accessible name is compared instead of the label text because the visible text can
        // be broken into lines and shortened, as the long name test shows, while this one must
        // hold the full name.
        EXPECT_EQ(dialog.findChild<QLabel*>("fileName")->accessibleName(),
            "File Name: AddedContainersBaplie_05-03-2024_1709630000000.edi")
            << c.screen;
        EXPECT_EQ(text(dialog, "filePath"), c.folder) << c.screen;
        EXPECT_EQ(text(dialog, "baplieFile"), c.baplie) << c.screen;
        EXPECT_EQ(buttonTexts(dialog), c.buttons) << c.screen;
        EXPECT_GE(dialog.width(), 300) << c.screen;
        EXPECT_LE(dialog.width(), 600) << c.screen;
    }
}

TEST_F(DownloadFileDialogTest, buttonsCloseDialogAndScreenAsEachScreenNeeds)
{
    // dialogOpen is the visibility after the click, and screenCloses is what the dialog then tells
    // its caller. Opening from the viewer is the one row that leaves the dialog up, and only Ok
    // and Open on the templates screen ask for the screen to close; Cancel there does not.
    const struct {
        const char* screen;
        DownloadFileDialogOptions options;
        const char* button;
        bool dialogOpen;
        bool screenCloses;
        size_t opened;
        size_t shared;
    } cases[] = {
        { "home cancel", DownloadFileDialogOptions::homeScreen(), "cancelButton", false, false, 0, 0 },
        { "home ok", DownloadFileDialogOptions::homeScreen(), "okButton", false, false, 0, 0 },
        { "home share", DownloadFileDialogOptions::homeScreen(), "shareButton", false, false, 0, 1 },
        { "viewer open", DownloadFileDialogOptions::stowageListViewer(""), "openButton", true, false, 1, 0 },
        { "templates ok", DownloadFileDialogOptions::importTemplates(), "okButton", false, true, 0, 0 },
        { "templates open", DownloadFileDialogOptions::importTemplates(), "openButton", false, true, 1, 0 },
        { "templates cancel", DownloadFileDialogOptions::importTemplates(), "cancelButton", false, false, 0, 0 },
        { "report open", DownloadFileDialogOptions::reportList(true), "openButton", false, false, 1, 0 },
        { "report share", DownloadFileDialogOptions::reportList(false), "shareButton", false, false, 0, 1 },
        { "sync open", DownloadFileDialogOptions::syncTempData(), "openButton", false, false, 1, 0 },
    };
    for (const auto& c : cases) {
        // The same double serves all rows, so its lists start empty each time. Without this,
        // "templates open" would count 2 opened files, its own and the one from "viewer open".
        actions->opened.clear();
        actions->shared.clear();
        DownloadFileDialog dialog(path, c.options);
        dialog.show();
        click(dialog, c.button);
        EXPECT_EQ(dialog.isVisible(), c.dialogOpen) << c.screen;
        EXPECT_EQ(dialog.screenShouldClose(), c.screenCloses) << c.screen;
        EXPECT_EQ(actions->opened.size(), c.opened) << c.screen;
        EXPECT_EQ(actions->shared.size(), c.shared) << c.screen;
        // Rows that expect no open have no first entry to read. The request must carry the full
        // path, not the shortened name that the dialog shows.
        if (c.opened) {
            EXPECT_EQ(actions->opened.front(), path) << c.screen;
        }
    }
}

TEST_F(DownloadFileDialogTest, viewerDialogStaysAfterOpenUntilOk)
{
    // An empty Baplie name still produces the row with nothing after its caption, unlike screens
    // without such a row.
    DownloadFileDialog dialog(path, DownloadFileDialogOptions::stowageListViewer(""));
    dialog.show();
    EXPECT_EQ(text(dialog, "baplieFile"), "Baplie File: ");
    // Both clicks must get through, which shows that the first one neither closes the dialog nor
    // disables the button.
    click(dialog, "openButton");
    click(dialog, "openButton");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(actions->opened.size(), 2u);
    click(dialog, "okButton");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DownloadFileDialogTest, onlyButtonsCloseIt)
{
    DownloadFileDialog dialog(path, DownloadFileDialogOptions::homeScreen());
    dialog.show();
    // A plain QDialog rejects itself on Escape. sendEvent delivers the key before it returns, so
    // visibility can be checked straight away.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.isVisible());
    // close() goes through the close event, so staying visible means that the dialog refused it.
    // The missing window flag keeps the title bar from offering a close button.
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(DownloadFileDialogTest, nameIsTextAfterLastSlashOrWholePath)
{
    // The three paths cover a name after several slashes, no slash at all, which keeps the whole
    // text, and a trailing slash, which leaves an empty name.
    EXPECT_EQ(DownloadFileDialog::fileNameOf("/a/b/report.xlsx"), "report.xlsx");
    EXPECT_EQ(DownloadFileDialog::fileNameOf("report.xlsx"), "report.xlsx");
    EXPECT_EQ(DownloadFileDialog::fileNameOf("/a/b/"), "");
    // Only the forward slash separates folders here, so a path written with backslashes is shown
    // whole.
    DownloadFileDialog dialog("C:\\Users\\officer\\report.xlsx", DownloadFileDialogOptions::homeScreen());
    dialog.show();
    EXPECT_EQ(text(dialog, "fileName"), "File Name: C:\\Users\\officer\\report.xlsx");
}

TEST_F(DownloadFileDialogTest, longNameWrapsToThreeLinesEndingInEllipsis)
{
    // At a width of 320 pixels, 400 letters and an extension cannot fit on three lines, so the
    // text has to be cut.
    const std::string longName = "/x/" + std::string(400, 'A') + ".xlsx";
    DownloadFileDialog dialog(longName, DownloadFileDialogOptions::homeScreen());
    dialog.resize(320, dialog.height());
    dialog.show();
    // Running the pending events lets layout and resizing reach the label before its text is read.
    QApplication::processEvents();
    const QString shown = text(dialog, "fileName");
    // Two line breaks make three lines, and U+2026 is the single ellipsis character, not three
    // dots.
    EXPECT_EQ(shown.count('\n'), 2) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("File Name:"));
    // Some of the name must survive; the caption followed by an ellipsis alone would pass the
    // other checks.
    EXPECT_TRUE(shown.contains("AAAA"));
}

// Pictures for a person to look at: VANTREL_GRAB_DIR=<folder> writes them there.
TEST_F(DownloadFileDialogTest, grabsInLightAndDark)
{
    // An unset variable and an empty one both give an empty value, so ordinary test runs skip the
    // pictures.
    const QByteArray folder = qgetenv("VANTREL_GRAB_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set VANTREL_GRAB_DIR to write the pictures";
    // Fusion draws from the palette, whereas native styles may keep the system's own colours and
    // ignore the dark values.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QPalette light = QApplication::style()->standardPalette();
    // Starts as a copy, so any role not replaced below keeps its light value.
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x20, 0x22, 0x25));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2c, 0x30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x33, 0x36, 0x3b));
    dark.setColor(QPalette::ButtonText, Qt::white);
    // Two palettes times three screens give six files, for example download_file_viewer_dark.png.
    // The palette is set before the dialogs are built, so they start with its colours.
    for (const auto& [name, palette] : { std::pair { "light", light }, std::pair { "dark", dark } }) {
        QApplication::setPalette(palette);
        for (const auto& [kind, options] : { std::pair { "home", DownloadFileDialogOptions::homeScreen() },
                 std::pair { "viewer", DownloadFileDialogOptions::stowageListViewer("Voyage_112E.edi") },
                 std::pair { "templates", DownloadFileDialogOptions::importTemplates() } }) {
            DownloadFileDialog dialog(path, options);
            dialog.show();
            QApplication::processEvents();
            dialog.grab().save(QString("%1/download_file_%2_%3.png").arg(QString(folder), kind, name));
        }
    }
}
