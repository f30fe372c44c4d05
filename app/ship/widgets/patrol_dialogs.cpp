/*
 * Builds the modal dialogs of the patrol screens and words the messages for failed scans and
 * imports. Each dialog is made, filled and shown in one call, and its buttons end it through
 * finish. Only message, conflicts and noReader hand the caller a future; the others return at once
 * and leave the dialog open. The scanning dialog is the one piece of shared state: it is kept in a
 * single pointer so that closeScanning can end it from anywhere.
 */
#include "ship/widgets/patrol_dialogs.h"

#include "kit/dialogs/modal_dialog.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "platform/nfc/nfc_reader_service.h"
#include "platform/settings/app_assets.h"
#include "platform/workbooks/import_file_read.h"
#include "ship/constant/patrol_styles.h"
#include "ship/database/patrol_imports.h"
#include "ship/models/view_patrol_modal.h"
#include "ship/widgets/patrol_controls.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ship {

namespace {
// Holds the scanning dialog now open, if there is one. QPointer turns null when the dialog is
// destroyed, so closeScanning cannot reach a deleted one.
QPointer<ModalDialog>& scanningDialog()
{
    static QPointer<ModalDialog> dialog;
    return dialog;
}

QVBoxLayout* dialogColumn(ModalDialog* dialog)
{
    dialog->setObjectName("patrolDialog");
    dialog->setMinimumWidth(300);
    dialog->setMaximumWidth(600);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(12);
    return column;
}
} // namespace

QFuture<QVariant> PatrolDialogs::message(
    QWidget* parent, const QString& title, const QString& message, const QStringList& buttons, bool dismissible)
{
    auto* dialog = new ModalDialog(parent, dismissible);
    QVBoxLayout* column = dialogColumn(dialog);
    // An empty title or message adds no label, so no blank line is left in its place.
    if (!title.isEmpty()) {
        QLabel* heading = PatrolPage::label(title, PatrolText::cardTitle(dialog));
        heading->setObjectName("patrolDialogTitle");
        column->addWidget(heading);
    }
    if (!message.isEmpty()) {
        QLabel* text = PatrolPage::label(message, PatrolText::body(dialog));
        text->setObjectName("patrolDialogMessage");
        column->addWidget(text);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new CustomButton(buttons[i], AddCheckPoint::checkTextStyle(), 40);
        button->setMinimumWidth(90);
        // Each button ends the dialog with its place in the list: with "Cancel" and "OK", the
        // second finishes with 1. Callers therefore depend on the order in which they pass the
        // texts.
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, i] { dialog->finish(i); });
        row->addWidget(button);
    }
    column->addLayout(row);
    return dialog->showModal();
}

QFuture<QVariant> PatrolDialogs::conflicts(QWidget* parent, const QString& countLine, const QString& heading,
    const std::vector<std::pair<QString, QString>>& rows)
{
    auto* dialog = new ModalDialog(parent, true);
    auto* column = new QVBoxLayout(dialog);
    dialog->setObjectName("patrolDialog");
    dialog->setMinimumWidth(320);
    dialog->setMaximumWidth(600);
    // No side margins here, so the coloured header reaches both edges; the body below sets its own
    // of 20.
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(10);
    QLabel* header = PatrolPage::label("Conflict Data", ButtonTxtStyle::buttonTextStyle());
    header->setObjectName("patrolDialogTitle");
    header->setAlignment(Qt::AlignCenter);
    header->setAutoFillBackground(true);
    header->setStyleSheet(
        header->styleSheet() + QStringLiteral(" background: %1; padding: 12px;").arg(ColorConst::blueColor().name()));
    column->addWidget(header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 0, 20, 0);
    QLabel* count = PatrolPage::label(countLine, PatrolText::label(dialog));
    count->setObjectName("patrolDialogMessage");
    body->addWidget(count);
    if (!heading.isEmpty())
        body->addWidget(PatrolPage::label(heading, PatrolText::body(dialog)));
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [left, right] : rows) {
        auto* line = new QHBoxLayout;
        line->addWidget(PatrolPage::label(left, PatrolText::body(dialog)), 1);
        // A row without a right text gets only the left label, which then has the whole width.
        if (!right.isEmpty())
            line->addWidget(PatrolPage::label(right, PatrolText::cardDetail(dialog)));
        listLayout->addLayout(line);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A long list scrolls inside this height, which keeps the OK button from being pushed further
    // down by every row.
    scroll->setMaximumHeight(260);
    body->addWidget(scroll);
    auto* ok = new CustomButton("OK", AddCheckPoint::checkTextStyle(), 40);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->finish(0); });
    body->addWidget(ok);
    column->addLayout(body);
    return dialog->showModal();
}

QFuture<QVariant> PatrolDialogs::noReader(QWidget* parent)
{
    return message(parent, QString(), "NFC Reader is not available or not enabled", { "OK" });
}

// Chooses the message by the error's type. Only a missing reader opens a dialog, which the user
// has to answer; a timeout or any other failure shows a passing toast. The dialog's future is not
// kept, so the caller goes on at once.
void PatrolDialogs::scanFailed(QWidget* parent, const std::exception& error)
{
    if (dynamic_cast<const NfcTimeoutError*>(&error))
        ::CommonWidget::commonToast("NFC Reader scanning timeout please scan again");
    else if (dynamic_cast<const NfcUnavailableError*>(&error))
        noReader(parent);
    else
        ::CommonWidget::commonToast("NFC scan failed, please scan again");
}

// Cancel ends the dialog by itself, but Ok only calls onOk and leaves it open. The callback gets
// the dialog so that it can do its work first and then end it, for instance with close(). Until
// then Ok can be pressed again and calls onOk once more.
void PatrolDialogs::clearDataQuestion(QWidget* parent, const QString& text, std::function<void(QWidget* dialog)> onOk)
{
    auto* dialog = new ModalDialog(parent, false);
    dialog->setObjectName("patrolDialog");
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(12);
    QLabel* title = PatrolPage::label("Clear Data", PatrolText::cardTitle(dialog));
    title->setObjectName("patrolDialogTitle");
    column->addWidget(title);
    QLabel* message = PatrolPage::label(text, PatrolText::body(dialog));
    message->setObjectName("patrolDialogMessage");
    column->addWidget(message);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new CustomButton("Cancel", AddCheckPoint::checkTextStyle(), 40);
    auto* ok = new CustomButton("Ok", AddCheckPoint::checkTextStyle(), 40);
    cancel->setMinimumWidth(90);
    ok->setMinimumWidth(90);
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    // onOk is captured by copy, as this function returns while the dialog is still open.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, onOk] { onOk(dialog); });
    dialog->showModal();
}

// Only shows the expected layout of the workbook and the warning that old data will go. It starts
// no import, and its one button closes it.
void PatrolDialogs::excelFormat(QWidget* parent)
{
    auto* dialog = new ModalDialog(parent, false);
    dialog->setObjectName("patrolDialog");
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 16);
    QLabel* band = PatrolPage::label("Import Excel File", ButtonTxtStyle::buttonTextStyle());
    band->setObjectName("patrolDialogTitle");
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(
        band->styleSheet() + QStringLiteral(" background: %1; padding: 12px;").arg(ColorConst::blueColor().name()));
    column->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 8, 20, 0);
    body->addWidget(
        PatrolPage::label("All previous checkpoints, routes and patrols will be cleared.", PatrolText::body(dialog)));
    auto* picture = new QLabel;
    // Scaled to a fixed width with its proportions kept. If the picture cannot be loaded the
    // pixmap is null and the label stays empty.
    picture->setPixmap(
        QPixmap(AppAssets::path("assets/nfc_excel_format.png")).scaledToWidth(520, Qt::SmoothTransformation));
    body->addWidget(picture);
    auto* cancel = new CustomButton("Cancel", AddCheckPoint::checkTextStyle(), 40);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    body->addWidget(cancel);
    column->addLayout(body);
    dialog->showModal();
}

void PatrolDialogs::noDataMatch(QWidget* parent, const std::vector<ViewPatrolModal>& rows)
{
    auto* dialog = new ModalDialog(parent, false);
    dialog->setObjectName("patrolDialog");
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 16);
    column->addWidget(PatrolPage::label("No Data Match", PatrolText::cardTitle(dialog)));
    column->addWidget(
        PatrolPage::label("Date time of imported patrol does not match the selected time", PatrolText::body(dialog)));
    // The count is the number of rows passed in, the same rows the table lists below.
    column->addWidget(
        PatrolPage::label(QString::number(rows.size()) + " tag are not matched", PatrolText::label(dialog)));
    auto* table = new QGridLayout;
    const QStringList headers { "Patrol", "Route", "Location", "Tag No", "Start Time" };
    for (int c = 0; c < headers.size(); ++c)
        table->addWidget(PatrolPage::label(headers[c], PatrolText::label(dialog)), 0, c);
    for (size_t r = 0; r < rows.size(); ++r) {
        const ViewPatrolModal& row = rows[r];
        // The cells stand in the order of the headers above, and the loop's 5 is the length of
        // both. A new column has to be added in all three places.
        const std::string cells[] = { row.patrol, row.route, row.location, row.tagNo, row.selectedDateAndTime };
        for (int c = 0; c < 5; ++c)
            table->addWidget(
                PatrolPage::label(QString::fromStdString(cells[c]), PatrolText::cardDetail(dialog)), int(r) + 1, c);
    }
    column->addLayout(table);
    auto* ok = new CustomButton("OK", AddCheckPoint::checkTextStyle(), 40);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->finish(0); });
    column->addWidget(ok);
    dialog->showModal();
}

// Ends a dialog known only as a QWidget, such as the one onOk receives. For null or a widget of
// another kind the cast gives null, nothing is closed and the result is false.
bool PatrolDialogs::close(QWidget* dialog)
{
    auto* modal = qobject_cast<ModalDialog*>(dialog);
    if (modal)
        modal->finish();
    return modal != nullptr;
}

void PatrolDialogs::showScanning(QWidget* parent)
{
    // Ends an earlier scanning dialog first. The pointer holds only one, so without this the older
    // dialog would stay open with nothing left to close it.
    closeScanning();
    // It has no button and is made not dismissible, so whoever shows it must call closeScanning on
    // every way out of the scan, failures included.
    auto* dialog = new ModalDialog(parent, false);
    QVBoxLayout* column = dialogColumn(dialog);
    QLabel* title = PatrolPage::label("Scanning...", PatrolText::cardTitle(dialog));
    title->setObjectName("patrolDialogTitle");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    column->addWidget(bar);
    // Stored before it is shown, so that a closeScanning from then on finds it.
    scanningDialog() = dialog;
    dialog->showModal();
}

// Does nothing when no scanning dialog is open, so it can be called more than once.
void PatrolDialogs::closeScanning()
{
    if (ModalDialog* dialog = scanningDialog())
        dialog->finish();
    // Cleared at once, as the finished dialog may live a little longer and a second call must not
    // finish it again.
    scanningDialog() = nullptr;
}

QString PatrolDialogs::importFailureText(const std::exception& error)
{
    // These two types mean the chosen file itself is at fault, so their text becomes a request to
    // select a valid one. A list without entries, refused by TextListFile with "the file holds no
    // ...", ends up here. Every other error is told as a failed import with its own words.
    if (dynamic_cast<const patrol_imports::RefusedFile*>(&error) || dynamic_cast<const ImportFileTooLarge*>(&error))
        return QString::fromStdString(pleaseSelectValidFile(error.what()));
    return QString("The data could not be imported: %1").arg(QString::fromUtf8(error.what()));
}

void PatrolDialogs::importFailed(const char* importName, const std::exception& error)
{
    // The import's name goes only to the log; the user sees just the failure text.
    qDebug() << importName << "import ended:" << error.what();
    ::CommonWidget::commonToast(importFailureText(error));
}

} // namespace ship
