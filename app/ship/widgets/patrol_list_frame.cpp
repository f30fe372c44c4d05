/*
 * Lays out a list screen and ties its buttons to callbacks that the screen supplies. Export asks
 * for the records and hands them to the exporter; import goes from the file picker through an
 * empty-file check to the screen's import callback, then to a redraw. connect() uses the buttons
 * that build() creates, so it must run on a built frame.
 */
#include "ship/widgets/patrol_list_frame.h"

#include "kit/widgets/common_widget.h"
#include "logic/stowage/import_file_pick.h"
#include "platform/core/lifetime.h"
#include "platform/services/file_picker.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/list_holder.h"
#include "ship/utils/export_to_excel.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace ship {

PatrolListFrame PatrolListFrame::build(QWidget* screen, const Texts& texts, QWidget* note)
{
    PatrolListFrame frame;
    frame.column = PatrolPage::build(screen, new CustomAppBar(texts.title));
    if (note)
        frame.column->addWidget(note);
    frame.add = new CustomButton(texts.add, ButtonTxtStyle::buttonTextStyle());
    frame.column->addWidget(frame.add);
    frame.list = new PatrolCardList(texts.empty);
    frame.column->addWidget(frame.list, 1);
    auto* bottom = new QHBoxLayout;
    frame.importButton = new CustomButton(texts.importText, AddCheckPoint::checkTextStyle(), 45);
    frame.exportButton = new CustomButton(texts.exportText, AddCheckPoint::checkTextStyle(), 45);
    bottom->addWidget(frame.importButton);
    bottom->addWidget(frame.exportButton);
    frame.column->addLayout(bottom);
    return frame;
}

void PatrolListFrame::connect(QWidget* screen, const Lifetime& life, const std::string& exportName,
    std::function<OrderedJson()> listAsJson, std::function<QFuture<void>(const std::string&)> importFile,
    ListHolder& holder, std::function<void()> redraw) const
{
    // listAsJson runs at the click, so the export holds the records as they are then, not as they
    // were when the screen was wired.
    QObject::connect(exportButton, &QPushButton::clicked, screen,
        [exportName, listAsJson] { ExportToExcel::commonTextExcelData(listAsJson(), exportName); });
    // `life` is captured by reference, so it must last as long as this connection.
    QObject::connect(importButton, &QPushButton::clicked, screen, [&life, importFile, redraw] {
        FilePicker::instance()
            .pickFile({})
            .then(life.context(), life([&life, importFile, redraw](std::optional<FilePickerResult> pick) {
                // A pick that yields no file ends quietly, with neither toast nor redraw.
                if (!pick || pick->files.empty())
                    return;
                if (pickedFileIsEmpty(pick->files.front())) {
                    ::CommonWidget::commonToast(QString::fromStdString(emptyImportFileText(pick->files.front().name)));
                    return;
                }
                // The import's future is not returned into the outer chain. If it fails, this
                // redraw is skipped and the onFailed below does not see it, so importFile has to
                // report its own failures.
                importFile(pick->files.front().path).then(life.context(), life([redraw] { redraw(); }));
            }))
            .onFailed(
                life.context(), life([](const std::exception& e) { qDebug() << "file pick failed:" << e.what(); }));
    });
    QObject::connect(&holder, &ListHolder::changed, screen, redraw);
    // The direct call after the listener applies the flag's present value, so a holder that is
    // already busy shows the overlay at once.
    holder.loader2.listen(screen, [screen](const bool& busy) { ::CommonWidget::loadingWidget(screen, busy); });
    ::CommonWidget::loadingWidget(screen, holder.loader2.get());
}

} // namespace ship
