#pragma once

#include "models/temp_data_model.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace readings_exchange {

// Readings gathered in blocks of a fixed count, in order: a list that doubles as it grows would hold a
// large voyage's rows twice over for a moment, and one list of the exact size would have to be filled
// by moving every row once more. A block holds over 32 MB, so the allocator maps each apart and hands
// it back to the system whole once it is let go.
class ReadingBlocks {
public:
    static constexpr std::size_t rowsPerBlock = 32768;

    ReadingBlocks() = default;
    ReadingBlocks(std::vector<TempDataModel> rows)
    {
        if (!rows.empty())
            blocks_.push_back(std::move(rows));
        size_ = blocks_.empty() ? 0 : blocks_.front().size();
    }
    ReadingBlocks(std::initializer_list<TempDataModel> rows)
        : ReadingBlocks(std::vector<TempDataModel>(rows))
    {
    }

    void push_back(TempDataModel row)
    {
        if (blocks_.empty() || blocks_.back().size() >= rowsPerBlock)
            blocks_.emplace_back().reserve(rowsPerBlock);
        blocks_.back().push_back(std::move(row));
        ++size_;
    }
    void clear()
    {
        blocks_.clear();
        size_ = 0;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const TempDataModel& operator[](std::size_t index) const
    {
        for (const std::vector<TempDataModel>& block : blocks_) {
            if (index < block.size())
                return block[index];
            index -= block.size();
        }
        throw std::out_of_range("no reading at that index");
    }

    // Hands every row in order to `take`, which may move it away; each block is let go once its rows are
    // taken, so the rows held shrink as they are used.
    template <class Take> void consume(Take take) &&
    {
        for (std::vector<TempDataModel>& block : blocks_) {
            for (TempDataModel& row : block)
                take(row);
            std::vector<TempDataModel>().swap(block);
        }
        clear();
    }

private:
    std::vector<std::vector<TempDataModel>> blocks_;
    std::size_t size_ = 0;
};

} // namespace readings_exchange
