#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One reading as the readings exchange's table shows it, not as a full record: its id, the three texts
// the grouping orders by, whether it carries a creation stamp, and the other shown texts packed in one
// string. A voyage's 200,000 readings held for the table take a fraction of what their records would.
class ReadingTableRow {
public:
    // The shown columns after the container number, in the table's order, by their keys in the store.
    static constexpr std::array<const char*, 20> packedKeys { "stowagePosition", "POL", "POD", "commodity", "setTemp",
        "loadingTemp", "DAT", "RAT", "freshAir", "CO2set", "CO2actual", "O2set", "O2actual", "CA", "CT", "AmbientTemp",
        "SeaWaterTemp", "remark", "errorCode", "userName" };
    static constexpr std::size_t packedCount = packedKeys.size();
    using PackedTexts = std::array<std::optional<std::string>, packedCount>;

    std::optional<std::int64_t> idReport;
    std::optional<std::string> containerNo;
    std::optional<std::string> reportDate;
    std::optional<std::string> reportTime;
    // `createdTempReportDate` is set: a reading taken here, not imported.
    bool stamped = false;

    // The texts of packedKeys, in order; an absent one is shown as empty.
    void setPacked(const PackedTexts& texts)
    {
        packed_.clear();
        for (std::size_t i = 0; i < packedCount; ++i) {
            if (texts[i])
                packed_ += *texts[i];
            ends_[i] = static_cast<std::uint32_t>(packed_.size());
        }
        packed_.shrink_to_fit();
    }
    // The text of packedKeys[index].
    std::string_view packed(std::size_t index) const
    {
        const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(packed_).substr(start, ends_[index] - start);
    }

private:
    std::string packed_;
    std::array<std::uint32_t, packedCount> ends_ {};
};
