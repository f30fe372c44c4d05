#pragma once

#include <QFuture>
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

    // Asks for the media-library permission (requesting it once when denied), then builds the document
    // and streams it into the file on the store worker. Never fails: every problem is an outcome.
    static QFuture<Outcome> exportSaveDatafile(ContainerLayoutScreenState& state);
};
