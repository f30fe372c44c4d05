/*
 * Turns the raw text of sheet cells, CSV fields and file names into the forms the imports store
 * and compare, and turns a failed file pick into toast text. The functions keep no state and can
 * be called in any order. The signed number form builds on the unsigned one, and the check for a
 * CSV file builds on the file type.
 */
#include "logic/stowage/import_sheet_text.h"
#include "common/helpers/common_data.h"
#include "engine/method_channel.h"
#include "logic/stowage/baplie/baplie_error_text.h"

#include <QUnhandledException>
#include <algorithm>

namespace ImportSheetText {

std::string cellText(const SheetCell& cell)
{
    return CommonData::convertValidStringFromCell(cell.value());
}

std::string digitsAndDots(const std::string& text)
{
    std::string kept;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.')
            kept.push_back(c);
    }
    return kept;
}

std::string signedDigitsAndDots(const std::string& text)
{
    // Without a digit the search gives npos, so the next line looks through the whole text; the
    // last line then drops the sign, and "-" alone gives an empty text. "Set -18.5 C" gives
    // "-18.5", while "5-7" gives "57" because its "-" follows a digit.
    const size_t firstDigit = text.find_first_of("0123456789");
    const bool negative = text.substr(0, firstDigit).find('-') != std::string::npos;
    const std::string digits = digitsAndDots(text);
    return negative && firstDigit != std::string::npos ? "-" + digits : digits;
}

std::string normalisedNumber(const std::string& number)
{
    std::string key;
    key.reserve(number.size());
    for (char c : number) {
        if (c != ' ' && c != '-')
            key.push_back(c);
    }
    return key;
}

std::string fileType(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string type = fileName.substr(dot + 1);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(
        type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

std::optional<bool> sheetFileIsCsv(const std::string& fileName)
{
    const std::string type = fileType(fileName);
    if (type != "xlsx" && type != "xlsm" && type != "csv")
        return std::nullopt;
    return type == "csv";
}

std::string pickFailureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException& wrapped) {
        // Qt wraps an exception that is not a QException when it crosses a future, so the wrapped
        // one is unpacked and judged again by the same rules.
        if (wrapped.exception())
            return pickFailureText(wrapped.exception());
        return baplieErrorText(std::current_exception());
    } catch (const engine::PlatformException& e) {
        return std::string("Unsupported operation: ") + e.what();
    } catch (...) {
        return baplieErrorText(std::current_exception());
    }
}

} // namespace ImportSheetText
