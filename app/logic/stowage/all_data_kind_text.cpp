/*
 * Turns the errors of the all-data reader into sentences for the user. Both public functions build
 * a place and a statement of what is wrong, and join them. An empty document key stands for the
 * document as a whole, and row 0 for a value outside a list's rows; the wording branches on these
 * two.
 */
#include "logic/stowage/all_data_kind_text.h"

#include "models/all_data_text_reader.h"

#include <cstddef>
#include <string_view>

namespace {

// The kinds as the record readers name them, in plain words.
std::string kindWords(std::string_view kind)
{
    // A nullable kind reads like its plain one: "String?" is cut to "String" and becomes "a text".
    // Only the view is shortened.
    if (kind.ends_with('?'))
        kind.remove_suffix(1);
    if (kind == "String")
        return "a text";
    if (kind == "bool")
        return "true or false";
    if (kind == "int")
        return "a whole number";
    if (kind == "double")
        return "a number with a decimal point";
    if (kind == "BigInt")
        return "a whole number too large to store";
    // Matched by its beginning, so a kind with its element types written after the name is found
    // as well.
    if (kind.starts_with("Map"))
        return "a record in braces ({ })";
    if (kind.starts_with("List"))
        return "a list in brackets ([ ])";
    return "nothing (null)";
}

std::string quoted(const std::string& key)
{
    return "\"" + key + "\"";
}

// Where a value lies, as in: the row 3 of "baplieData": "cargoWeightMt". `documentKey` is not empty.
std::string placeWords(const std::string& documentKey, std::size_t row, const std::string& field)
{
    std::string where
        = row == 0 ? quoted(documentKey) : "the row " + std::to_string(row) + " of " + quoted(documentKey);
    if (!field.empty())
        where += ": " + quoted(field);
    return where;
}

} // namespace

std::string allDataKindText(const RecordTypeError& error)
{
    const std::string holds = " should hold " + kindWords(error.expected()) + ", it holds " + kindWords(error.found());
    // Only the derived error knows the document key, the row and the field. A plain one is placed
    // by its own key, or in general words when that is empty.
    const auto* placed = dynamic_cast<const AllDataKindError*>(&error);
    if (!placed)
        return (error.key().empty() ? std::string("a value in the file") : quoted(error.key())) + holds;
    if (placed->documentKey().empty())
        return "the file is not an all-data file: it" + holds;
    return placeWords(placed->documentKey(), placed->row(), placed->field()) + holds;
}

std::string allDataValueText(const AllDataValueError& error)
{
    if (error.fault() == AllDataValueError::Fault::nulInKey) {
        // The key is shown with its NUL written out, as the file's JSON writes it.
        std::string key = error.field();
        // One character becomes six, so the search goes on six places later. For a key of `a`,
        // NUL, `b` the NUL is at 1, the text grows from 3 to 8 characters and the next search
        // starts at 7, on the `b`.
        for (std::size_t at = key.find('\0'); at != std::string::npos; at = key.find('\0', at + 6))
            key.replace(at, 1, "\\u0000");
        const std::string named = "the key \"" + key + "\" holds a NUL character";
        // The field is left out of the place, since the sentence already names the key that is at
        // fault.
        return error.documentKey().empty() ? "the file is not an all-data file: " + named
                                           : placeWords(error.documentKey(), error.row(), {}) + ": " + named;
    }
    const std::string holds = error.fault() == AllDataValueError::Fault::nulInText
        ? " holds a NUL character"
        : " holds a number too large to store";
    if (error.documentKey().empty())
        return "the file is not an all-data file: it" + holds;
    return placeWords(error.documentKey(), error.row(), error.field()) + holds;
}
