#pragma once

#include "logic/stowage/baplie/baplie_screen_host.h"
#include "logic/stowage/voyage_replacement.h"
#include "platform/core/lifetime.h"
#include "platform/services/file_picker.h"

#include <QFuture>
#include <QObject>
#include <memory>
#include <optional>

// The import of a BAPLIE stowage file into the stowage table, run as an operation of the home screen:
// pick a ".edi", ".bap" or ".txt" file, store its whole text as the last imported file, read its
// containers and add them, then let the screen compute its plan. Reading runs on a worker thread; the
// text and all rows are stored in one transaction, so a failure leaves the stored plan as it was. The
// readings of containers that are no longer in the plan go in that transaction too.
class BaplieImport : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Stopped, // the home screen left, or a file came after the quit began to save (nothing stored)
        Cancelled,
        WrongExtension,
        Unreadable,
        TooLarge,
        EmptyText,
        NotValid, // no containers read; the text is stored unless a voyage was to be replaced
        Failed, // the store refused; nothing changed
        Imported,
    };

    explicit BaplieImport(BaplieScreenHost& host, QObject* parent = nullptr);

    // Without `prepared` the open-file dialog is shown and the first-run state ends ("isNewUser" false).
    // With `replacing` the stored voyage goes in the transaction that stores an accepted file, and the
    // file's name and date are recorded only then; a refused file is not stored.
    QFuture<Outcome> pickEDIFileFromGallery(std::optional<FilePickerResult> prepared = std::nullopt,
        std::optional<VoyageReplacement> replacing = std::nullopt);

    static bool hasStowageExtension(const std::string& fileName);

private:
    struct FileContent;
    using Finish = std::function<void(Outcome)>;

    void continueWithPick(
        std::optional<FilePickerResult> picked, std::optional<VoyageReplacement> replacing, const Finish& finish);
    void continueWithText(const std::shared_ptr<FileContent>& content, const Finish& finish);
    void storeRefusedText(
        const std::shared_ptr<FileContent>& content, const std::string& message, const Finish& finish);
    void fail(const std::string& message, Outcome outcome, const Finish& finish);

    BaplieScreenHost& host_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
