/*
 * Builds a modal help dialog from one Help record and offers a ready-made variant for each import.
 * The constructor stacks a title strip, a scrolling body with the texts and an optional picture,
 * and a row with "Cancel". The static functions differ only in the record they pass;
 * installImportHelpRoutes() puts them behind home route targets, where they are called without a
 * parent.
 */
#include "ui/stowage/import_help_dialog.h"
#include "ui/stowage/import_help_routes.h"

#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "ui/plan/home/home_routes.h"
#include "ui/sheet_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Reads the record during construction only and copies its strings into the widgets, so a
// temporary may be passed.
ImportHelpDialog::ImportHelpDialog(const import_help_texts::Help& help, QWidget* parent)
    : ModalDialog(parent, false)
{
    setObjectName("importHelpDialog");
    setWindowTitle(QString::fromStdString(help.title));
    CommonWidget::applyContainerSize(this);
    // Asks for the full container width; Qt raises the height of 0 to the dialog's minimum.
    resize(CommonWidget::containerSize().maxWidth, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(0);

    auto* title = new QLabel(QString::fromStdString(help.title));
    title->setObjectName("title");
    title->setProperty("dialogStrip", true);
    title->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(title, TextRole::dialogTitle);
    layout->addWidget(title);

    auto* scroll = new QScrollArea;
    scroll->setObjectName("helpBody");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body is resized to the viewport's width and its texts wrap, so only the picture can be
    // too wide, and that has a strip of its own.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 8);
    column->setSpacing(16);
    for (const std::string& text : help.texts) {
        auto* label = new QLabel(QString::fromStdString(text));
        label->setObjectName("helpText");
        label->setWordWrap(true);
        // Plain text keeps Qt from guessing at markup, so a "<" or "&" in a help text shows as
        // written.
        label->setTextFormat(Qt::PlainText);
        FontConstStyle::setRole(label, TextRole::body);
        column->addWidget(label);
    }
    // An empty asset name means a help without a picture, and no strip is added.
    if (!help.pictureAsset.empty()) {
        auto* picture = new QLabel;
        picture->setObjectName("helpPicture");
        const QImage image = SheetPicture::ofAsset(QString::fromStdString(help.pictureAsset), parent);
        // If there is no image the label stays blank, and the dialog still opens with its texts.
        if (!image.isNull())
            picture->setPixmap(QPixmap::fromImage(image));
        // A sheet wider than the dialog scrolls sideways at its own size, so its texts stay readable.
        auto* strip = new QScrollArea;
        strip->setObjectName("pictureStrip");
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The pixmap must be set before this: the scroll area does not resize its widget to fit,
        // so the label takes its size from its hint here, and the height below comes from the same
        // hint. A hint of 300 gives a strip of 314; with the vertical bar off, whatever does not
        // fit cannot be scrolled to.
        strip->setWidget(picture);
        strip->setFixedHeight(picture->sizeHint().height() + 14);
        column->addWidget(strip);
    }
    // Takes up spare height, so short helps stay at the top.
    column->addStretch(1);
    scroll->setWidget(body);
    // Only the body stretches; the title and the "Cancel" row keep their height and stay in view
    // while the texts scroll.
    layout->addWidget(scroll, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 8, 16, 0);
    row->addStretch(1);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("cancelButton");
    cancel->setProperty("buttonStyle", "text");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { finish(); });
    row->addWidget(cancel);
    layout->addLayout(row);
}

// Like its three siblings, returns a new dialog that is not yet shown; without a parent the caller
// has to see to its deletion.
ImportHelpDialog* ImportHelpDialog::ediFormatPopup(QWidget* parent)
{
    return new ImportHelpDialog(import_help_texts::ediFormat(), parent);
}

ImportHelpDialog* ImportHelpDialog::containerListFormatPopup(QWidget* parent)
{
    return new ImportHelpDialog(import_help_texts::containerListFormat(), parent);
}

ImportHelpDialog* ImportHelpDialog::excelFormatPopup(QWidget* parent)
{
    return new ImportHelpDialog(import_help_texts::excelFormat(), parent);
}

ImportHelpDialog* ImportHelpDialog::inventoryExcelFormatPopup(QWidget* parent)
{
    return new ImportHelpDialog(import_help_texts::inventoryExcelFormat(), parent);
}

void installImportHelpRoutes()
{
    HomeRoutes::set(
        HomeTarget::EdiFormatHelp, [](const HomeRouteArguments&) { return ImportHelpDialog::ediFormatPopup(); });
    HomeRoutes::set(HomeTarget::ContainerListFormatHelp,
        [](const HomeRouteArguments&) { return ImportHelpDialog::containerListFormatPopup(); });
    HomeRoutes::set(
        HomeTarget::ExcelFormatHelp, [](const HomeRouteArguments&) { return ImportHelpDialog::excelFormatPopup(); });
    HomeRoutes::set(HomeTarget::InventoryExcelFormatHelp,
        [](const HomeRouteArguments&) { return ImportHelpDialog::inventoryExcelFormatPopup(); });
}

#include "moc_import_help_dialog.cpp"
