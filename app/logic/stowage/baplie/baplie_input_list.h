#pragma once

#include "models/data_info.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the containers of a stowage message (UN/EDIFACT BAPLIE) by the leading tags of its segments:
// one record per stowage position, in text order. It is no full EDIFACT parser: the separators are
// fixed and a UNA segment is not interpreted.
class InputList {
public:
    InputList();
    ~InputList();

    // The records of `text`, or nothing when a temperature or weight is given in a unit the reader does
    // not know, or a data element or field has more than 32,767 characters (a workbook cell's most). Temperatures are
    // kept in degrees Celsius and weights in tonnes, whatever known unit the file uses. A container whose weight value,
    // type or UN number is missing or unreadable keeps its place without that detail. Synchronous and cheap; callers on
    // the UI thread run it on a worker for large files.
    std::optional<std::vector<DataInfo>> readVBAMacroInputList(std::string_view text);
    // Why the last read gave nothing: what failed and in which segment; empty after a good read.
    const std::string& lastError() const { return lastError_; }

private:
    enum Slot {
        NameOfCargo = 1,
        PortOfOrigin,
        PortOfDestination,
        ContainerNumber,
        CargoWeightMt,
        ContainerType,
        Temp,
        Baroti,
        Imo,
        Classun,
        VentCbm,
        Rh,
        C02,
        O2,
        IsTemp,
        SlotCount
    };

    void readSegment(std::string_view segment);
    void readWeight(std::string_view segment, std::string_view tag);
    void flush();
    void resetWorkRecord();

    std::array<std::string, SlotCount> slots_;
    bool groupOpen_ = false; // a position segment was read and its container not yet flushed
    std::vector<DataInfo> list_;
    std::string lastError_;
};
