#pragma once

#include <stdexcept>
#include <string>

// The one error of the workbook, CSV and archive layer. `what()` is a text a screen may show as it is.
class WorkbookError : public std::runtime_error {
public:
    enum class Kind {
        // The caller asked for something a workbook cannot hold (a bad address, an overlapping merge,
        // a text over the cell limit, a bad sheet name).
        invalidRequest,
        // The bytes are not a ZIP-packed workbook, or not CSV text.
        unsupported,
        // A workbook or archive whose parts are broken or missing.
        damaged,
        // Inflated sizes or entry counts beyond the limits.
        tooLarge,
        // Reading or writing a file failed.
        io,
    };

    WorkbookError(Kind kind, const std::string& message)
        : std::runtime_error(message)
        , kind_(kind)
    {
    }
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};
