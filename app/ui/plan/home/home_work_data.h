#pragma once

#include <QFuture>
#include <functional>
#include <string>

class ContainerLayoutScreenState;

// The work-data file written when the user quits: the all-data document of the state, as
// "Save_Work_Data_<yyyy_MM_dd_HH_mm>_<epoch ms>.txt" in the Documents folder, written whole or not at all.
class HomeWorkData {
public:
    struct Outcome {
        enum class Kind { written, denied, permanentlyDenied, failed };
        Kind kind = Kind::failed;
        std::string path;
        // For `failed`: what went wrong, naming the folder.
        std::string message;
    };
    // Told what the quit is doing, as it changes: waiting for an import to be stored, then saving.
    using Telling = std::function<void(const std::string& text)>;

    // The quit's work, in this order: no import begins storing from now on (the state's StoreWork is
    // closed; one that gets its file later is dropped before anything of it is stored), the
    // media-library permission is asked for (requested once when denied), the imports that already
    // have their file end their writes, and then the document is streamed from the store into the file
    // on the store worker, queued behind every write those imports asked for. So the file holds what
    // the store holds when the program ends. Any outcome but `written` lets imports begin again. Never
    // fails: every problem is an outcome.
    static QFuture<Outcome> exportSaveDatafile(ContainerLayoutScreenState& state, Telling tell = {});
};
