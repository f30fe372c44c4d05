#pragma once

#include "logic/baplie_file_picker.h"
#include "logic/baplie_screen_host.h"
#include "logic/baplie_timestamp.h"

#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// The import of a BAPLIE stowage file into the stowage table, run as an operation of the home screen:
// pick a ".edi", ".bap" or ".txt" file, store its whole text as the last imported file, read its
// containers and add them, then let the screen compute its plan. Reading runs on a worker thread; the
// text and all rows are stored in one transaction, so a failure leaves the stored plan as it was.
class BaplieImport : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Stopped, // the home screen left
        Cancelled,
        WrongExtension,
        Unreadable,
        TooLarge,
        EmptyText,
        NotValid, // no containers read; the text is stored
        Failed, // the store refused; nothing changed
        Imported,
    };

    BaplieImport(BaplieScreenHost& host, std::shared_ptr<BaplieFilePicker> picker, QObject* parent = nullptr);

    // Without `prepared` the open-file dialog is shown and the first-run state ends ("isNewUser" false).
    QFuture<Outcome> pickEDIFileFromGallery(std::optional<FilePickResult> prepared = std::nullopt);

    void setClock(std::function<BaplieTimestamp()> clock) { clock_ = std::move(clock); }

    static bool hasStowageExtension(const std::string& fileName);

private:
    struct FileContent;
    void continueWithText(const std::shared_ptr<FileContent>& content, const std::function<void(Outcome)>& finish);
    void storeRefusedText(std::string text, const std::string& message, const std::function<void(Outcome)>& finish);
    void fail(const std::string& message, Outcome outcome, const std::function<void(Outcome)>& finish);

    BaplieScreenHost& host_;
    std::shared_ptr<BaplieFilePicker> picker_;
    std::function<BaplieTimestamp()> clock_ = BaplieTimestamp::now;
};
