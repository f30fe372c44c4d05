#include "platform/workbooks/cell_text_check.h"

#include "platform/core/utf8_text.h"
#include "platform/workbooks/cell_address.h"

namespace {

// No UTF-8 character takes more bytes, so a longer text is too long whatever it holds; the count below
// stays bounded.
constexpr std::size_t maxUtf8CharacterBytes = 4;

} // namespace

CellTextFault cellTextFault(std::string_view text)
{
    if (text.size() > maxCellTextLength * maxUtf8CharacterBytes)
        return CellTextFault::tooLong;
    if (!isWellFormedUtf8(text))
        return CellTextFault::notUtf8;
    if (text.find('\0') != std::string_view::npos)
        return CellTextFault::nul;
    if (text.size() > maxCellTextLength && utf8CodePoints(text) > maxCellTextLength)
        return CellTextFault::tooLong;
    return CellTextFault::none;
}

std::string cellTextFaultText(CellTextFault fault)
{
    switch (fault) {
    case CellTextFault::none:
        break;
    case CellTextFault::notUtf8:
        return "holds text that is not UTF-8";
    case CellTextFault::nul:
        return "holds a NUL character";
    case CellTextFault::tooLong:
        return "holds more than 32,767 characters, the most a cell can hold";
    }
    return {};
}
