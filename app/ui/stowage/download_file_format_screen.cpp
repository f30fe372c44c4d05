/*
 * Shows one clickable card for each import template and puts the chosen one into the documents
 * folder. The first card unpacks an archive into a folder, the others copy a single file; both
 * settle the target path first and then do the slow work in a background task. Success leads both
 * to showDownloadFileDialog, whose answer may close this page. The signal written reports how an
 * attempt ended: with the path just before the dialog opens, or with an empty string after a
 * failure.
 */
#include "ui/stowage/download_file_format_screen.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "platform_base/background_task.h"
#include "platform/core/clock.h"
#include "platform_base/standard_folders.h"
#include "kit/dialogs/navigator.h"
#include "platform/settings/app_assets.h"
#include "platform/workbooks/zip_archive.h"
#include "ui/stowage/download_file_dialog_options.h"
#include "kit/widgets/common_widget.h"
#include "platform_base/whole_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <iostream>

namespace {

// A card that runs its action on a click anywhere on it, or on Enter or Space while it has the focus.
class TemplateTile : public QFrame {
public:
    TemplateTile(const import_format_templates::Tile& tile, std::function<void()> action)
        : action_(std::move(action))
    {
        setObjectName("templateTile");
        // The card is a frame and has no text of its own, so assistive tools are given the title.
        setAccessibleName(QString::fromStdString(tile.title));
        setProperty("card", true);
        // Accepts the focus by Tab as well as by click; without it keyPressEvent would get no
        // keys.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(16);
        auto* icon = new QLabel;
        icon->setPixmap(MaterialIcons::pixmap(QString::fromStdString(tile.icon), ColorConst::blueColor(), 32));
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QLabel(QString::fromStdString(tile.title));
        title->setObjectName("tileTitle");
        FontConstStyle::setRole(title, TextRole::fieldLabel);
        auto* description = new QLabel(QString::fromStdString(tile.description));
        description->setObjectName("tileDescription");
        description->setWordWrap(true);
        FontConstStyle::setRole(description, TextRole::hint);
        texts->addWidget(title);
        texts->addWidget(description);
        // The stretch gives the texts all spare width, which holds the download icon at the right
        // edge.
        row->addLayout(texts, 1);
        auto* download = new QLabel;
        download->setPixmap(MaterialIcons::pixmap("file_download", ColorConst::blueColor(), 28));
        row->addWidget(download);
    }

protected:
    // Acts on release, and only inside the card, so a press can be called off by dragging away.
    // The labels do not handle the mouse themselves, so a click on a text or icon arrives here
    // too.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            action_();
    }
    // Other keys go to the base class, which leaves them unhandled, so that the scroll area around
    // the cards can still react to them.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            action_();
        else
            QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> action_;
};

// Creates missing folders on the way to the file first. The view passed to write refers to the
// memory of bytes without copying it, which holds because bytes outlives the call.
void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    whole_file::write(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

DownloadFileFormatScreen::DownloadFileFormatScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("DownloadFileFormatScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("Download File Formats", false));
    auto* scroll = new QScrollArea;
    // The list follows the width of the viewport, so long descriptions wrap instead of running out
    // to the side.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const auto& tiles = import_format_templates::tiles();
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        // A copy, because the action runs long after this loop and keeps its own tile.
        const import_format_templates::Tile tile = tiles[index];
        column->addWidget(new TemplateTile(tile, [this, tile, index] {
            // The choice goes by position, so the archive's tile must stay first in tiles(). Its
            // action takes the archive and folder from fixed names and not from the tile.
            if (index == 0)
                extractZipFromAssets();
            else
                writeFile(tile);
        }));
    }
    // Takes the space below the last card, so that the cards stay together at the top.
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll, 1);
}

// Copies one template under a name that depends on the time of the click. The folder and name are
// worked out before the task starts, and a failure there ends the attempt with an empty written
// signal.
void DownloadFileFormatScreen::writeFile(const import_format_templates::Tile& tile)
{
    std::string path;
    try {
        path = StandardFolders::instance().documents() + "/"
            + import_format_templates::destinationName(tile, Clock::instance().now());
    } catch (const std::exception& e) {
        qWarning() << "template not copied:" << e.what();
        emit written(QString());
        return;
    }
    // The task captures its own strings and neither the tile nor this screen. Closing the screen
    // therefore lets a copy in progress run to its end; only the continuations bound to life_ are
    // dropped.
    const QString asset = QString::fromStdString(tile.asset);
    runInBackground([asset, path] {
        writeWholeFile(QString::fromStdString(path), AppAssets::load(asset));
        return path;
    })
        .then(life_.context(), life_([this](const std::string& written) { showDownloadFileDialog(written); }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            qWarning() << "template not copied:" << e.what();
            CommonWidget::commonToast(QString("The template could not be copied: %1").arg(QString::fromUtf8(e.what())));
            emit written(QString());
        }));
}

// Unpacks the example archive into one folder below the documents folder. It runs through the same
// stages as writeFile, but hands a folder on to the dialog, which then shows the last part of that
// path as the file name.
void DownloadFileFormatScreen::extractZipFromAssets()
{
    std::string destination;
    try {
        destination = StandardFolders::instance().documents() + "/" + import_format_templates::exampleFolder;
    } catch (const std::exception& e) {
        std::cerr << "Error extracting ZIP: " << e.what() << "\nError: " << e.what() << std::endl;
        emit written(QString());
        return;
    }
    runInBackground([destination] {
        const QByteArray bytes = AppAssets::load(import_format_templates::exampleArchive);
        // mkpath also returns true for a folder that already exists, so unpacking a second time
        // gets past this point. A false result is turned into an exception, the way for the task
        // to reach onFailed.
        if (!QDir().mkpath(QString::fromStdString(destination)))
            throw std::runtime_error("cannot create " + destination);
        // Built with an explicit length, since an archive contains zero bytes at which a plain C
        // string would end.
        extractFlattened(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), destination);
        return destination;
    })
        .then(life_.context(), life_([this](const std::string& folder) { showDownloadFileDialog(folder); }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            // Files already written stay; a full disk or an unwritable folder is told, not only logged.
            std::cerr << "Error extracting ZIP: " << e.what() << "\nError: " << e.what() << std::endl;
            CommonWidget::commonToast(
                QString("The example files could not be unpacked: %1").arg(QString::fromUtf8(e.what())));
            emit written(QString());
        }));
}

// The signal goes out before the dialog opens, so a listener learns the path without waiting for
// the user.
void DownloadFileFormatScreen::showDownloadFileDialog(const std::string& path)
{
    emit written(QString::fromStdString(path));
    QPointer<DownloadFileFormatScreen> self(this);
    // With these options the answer is true after Ok or Open and false after Cancel, which leaves
    // the page open for another template.
    presentDownloadFileDialog(path, DownloadFileDialogOptions::importTemplates(), this)
        .then(life_.context(), life_([self](bool closeScreen) {
            if (closeScreen)
                Navigator::closePage(self);
        }));
}

#include "moc_download_file_format_screen.cpp"
