/*
 * Tells the user about a written file in a modal dialog and gives the caller a bool: whether the
 * screen beneath should close as well. Each named options function starts from the defaults and
 * changes what its screen needs; the constructor turns the options into rows and a third button,
 * and the click handlers read them again to choose the result. presentDownloadFileDialog is the
 * way in: it opens the dialog at once, or after a pending close question, and the future it
 * returns completes with the dialog's result.
 */
#include "ui/stowage/download_file_dialog.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "platform/services/window_close_handler.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// A plain text on at most `maxLines` lines of the label's width, wrapped anywhere when a word is too
// long, the last line cut with an ellipsis.
class ElidedLinesLabel : public QLabel {
public:
    ElidedLinesLabel(const QString& text, int maxLines, const QFont& font, QWidget* parent)
        : QLabel(parent)
        , fullText_(text)
        , maxLines_(maxLines)
    {
        // Set before relayout, which measures with the label's own font.
        setFont(font);
        setTextFormat(Qt::PlainText);
        // Ignored means the text's width does not push the dialog wider; the label takes the width
        // it is given and fits its text to that.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Assistive tools get the whole text, even where the visible one is cut.
        setAccessibleName(text);
        // A provisional width, so that the label has text and a height before its first
        // resizeEvent brings the real one.
        relayout(280);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        relayout(contentsRect().width());
    }

private:
    // Breaks the full text afresh for each width, never the shortened one, so a label that grows
    // gets its hidden text back. A width of zero or less leaves the present text alone.
    void relayout(int width)
    {
        if (width <= 0)
            return;
        QTextLayout layout(fullText_, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before textLength is read and before the next createLine,
            // since it decides where this line ends.
            line.setLineWidth(width);
            // The last permitted line takes the whole remaining text and elides it; a rest that
            // fits stays as it is. With maxLines 2, the first line is added when the list is
            // empty, and the second pass finds size 1, cuts the rest to the width and stops.
            if (lines.size() == maxLines_ - 1) {
                const QString rest = fullText_.mid(line.textStart());
                lines << fontMetrics().elidedText(rest, Qt::ElideRight, width);
                break;
            }
            lines << fullText_.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        // The breaks are written into the text as newlines, as the label's own word wrap is not
        // turned on. An unchanged text is not set again, so a resize that moves no break causes no
        // further layout work.
        const QString shown = lines.join('\n');
        if (shown != text())
            setText(shown);
    }

    QString fullText_;
    int maxLines_;
};

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setProperty("buttonStyle", "text");
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// The plain defaults: Share as the third button, the Downloads folder text, and a result of false
// from every button.
DownloadFileDialogOptions DownloadFileDialogOptions::homeScreen()
{
    return {};
}

// Open leaves this dialog standing, so the file can be opened more than once; the future completes
// only with Ok or Cancel. Since closesScreen stays false, the result is false either way.
DownloadFileDialogOptions DownloadFileDialogOptions::stowageListViewer(const std::string& baplieFileName)
{
    DownloadFileDialogOptions options;
    options.thirdButton = ThirdButton::Open;
    options.baplieFileName = baplieFileName;
    options.openClosesDialog = false;
    return options;
}

// folderText is only shown, not derived from the path, so it has to be kept in step with the
// folder the screen really writes to.
DownloadFileDialogOptions DownloadFileDialogOptions::importTemplates()
{
    DownloadFileDialogOptions options;
    options.thirdButton = ThirdButton::Open;
    options.closesScreen = true;
    options.headerStrip = true;
    options.folderText = "Documents Folder";
    return options;
}

DownloadFileDialogOptions DownloadFileDialogOptions::reportList(bool open)
{
    DownloadFileDialogOptions options;
    options.thirdButton = open ? ThirdButton::Open : ThirdButton::Share;
    options.headerStrip = true;
    return options;
}

DownloadFileDialogOptions DownloadFileDialogOptions::repairReport()
{
    DownloadFileDialogOptions options;
    options.thirdButton = ThirdButton::Open;
    options.closesScreen = true;
    options.headerStrip = true;
    return options;
}

DownloadFileDialogOptions DownloadFileDialogOptions::syncTempData()
{
    DownloadFileDialogOptions options;
    options.thirdButton = ThirdButton::Open;
    options.folderText = "Documents Folder";
    return options;
}

// For "/a/b.xlsx" the last slash is at 2 and the result is "b.xlsx". A path that ends in a slash
// gives an empty name.
std::string DownloadFileDialog::fileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The options are moved into options_, so the body must read the member and not the parameter.
DownloadFileDialog::DownloadFileDialog(const std::string& path, DownloadFileDialogOptions options, QWidget* parent)
    : ModalDialog(parent, false)
    , path_(path)
    , options_(std::move(options))
{
    setObjectName("downloadFileDialog");
    // As wide as the window allows (up to the bound of dialogs), so long names keep to few lines.
    resize(CommonWidget::containerSize().maxWidth, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(0);

    auto* title = new QLabel("Download File", this);
    title->setObjectName("title");
    FontConstStyle::setRole(title, TextRole::dialogTitle);
    if (options_.headerStrip) {
        title->setProperty("dialogStrip", true);
    } else {
        title->setContentsMargins(24, 20, 24, 4);
    }
    layout->addWidget(title);

    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(24, 12, 24, 20);
    rows->setSpacing(8);
    // The row labels measure their text while they are being constructed, so they need the
    // finished font at that moment rather than a role set afterwards.
    const QFont rowFont = FontConstStyle::style(TextRole::body, this).font;
    auto addRow = [&](const std::string& text, int maxLines, const char* name) {
        auto* row = new ElidedLinesLabel(QString::fromStdString(text), maxLines, rowFont, this);
        row->setObjectName(name);
        rows->addWidget(row);
    };
    if (options_.baplieFileName)
        addRow("Baplie File: " + *options_.baplieFileName, 2, "baplieFile");
    addRow("File Name: " + fileNameOf(path_), 3, "fileName");
    addRow("File Path: " + options_.folderText, 2, "filePath");
    layout->addLayout(rows);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    QPushButton* cancel = button("Cancel", "cancelButton", this);
    QPushButton* ok = button("Ok", "okButton", this);
    // One flag selects the text, the object name and the slot of the third button, which keeps the
    // three consistent.
    const bool opens = options_.thirdButton == DownloadFileDialogOptions::ThirdButton::Open;
    QPushButton* third = button(opens ? "Open" : "Share", opens ? "openButton" : "shareButton", this);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    buttons->addWidget(third);
    layout->addLayout(buttons);

    // Cancel gives false whatever the options say; Ok passes on closesScreen.
    connect(cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(ok, &QPushButton::clicked, this, [this] { finish(options_.closesScreen); });
    connect(third, &QPushButton::clicked, this,
        opens ? &DownloadFileDialog::openWrittenFile : &DownloadFileDialog::shareWrittenFile);
}

namespace {

// The dialog is not deleted here because it deletes itself once closed. Its result arrives as a
// QVariant and is reduced to a bool.
QFuture<bool> openDownloadFileDialog(const std::string& path, DownloadFileDialogOptions options, QWidget* parent)
{
    auto* dialog = new DownloadFileDialog(path, std::move(options), parent);
    return dialog->showModal().then([](const QVariant& value) { return value.toBool(); });
}

} // namespace

QFuture<bool> presentDownloadFileDialog(const std::string& path, DownloadFileDialogOptions options, QWidget* parent)
{
    // A work that ends while the quit question is open does not cover the question: its dialog waits
    // until the officer stays, and does not open when the window closes.
    QFuture<void> afterQuestion = WindowCloseHandler::afterCloseQuestion();
    if (afterQuestion.isFinished())
        return openDownloadFileDialog(path, std::move(options), parent);
    // The continuation needs an object to be bound to. With a parent it is the parent, so the
    // captured pointer is not used after that widget is destroyed; without one the application
    // object serves.
    QObject* context = parent ? static_cast<QObject*>(parent) : QCoreApplication::instance();
    // The lambda is mutable so that the captured options can be moved on. It returns a future, and
    // unwrap makes the caller wait for the dialog's end, not just for its opening.
    return afterQuestion
        .then(context,
            [path, options = std::move(options), parent]() mutable {
                return openDownloadFileDialog(path, std::move(options), parent);
            })
        .unwrap();
}

// The file is handed over before finish, as closing leads to the deletion of the dialog and path_
// with it.
void DownloadFileDialog::openWrittenFile()
{
    CommonWidget::commonOpenFile(path_);
    if (options_.openClosesDialog)
        finish(options_.closesScreen);
}

// Sharing closes the dialog but never the screen beneath, even when closesScreen is set.
void DownloadFileDialog::shareWrittenFile()
{
    CommonWidget::shareFile(path_);
    finish(false);
}

#include "moc_download_file_dialog.cpp"
