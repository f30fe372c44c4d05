#pragma once

#include "models/all_data_export_import_model.h"
#include "models/record_fields.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

// What the reader throws for a text that is an empty list ("[]"): no document, and nothing in it either.
class EmptyAllDataList : public RecordTypeError {
public:
    explicit EmptyAllDataList(const RecordTypeError& error)
        : RecordTypeError(error)
    {
    }
};

// What the reader throws for a value of the wrong kind inside the document, with where it lies: the
// document's key ("baplieData"), the row of that key's list (counted from 1; 0 for the key's value
// itself or its one record) and the record's field ("cargoWeightMt"; empty for the row or the value
// itself). The root of the text has an empty key. `what()` is RecordTypeError's.
class AllDataKindError : public RecordTypeError {
public:
    AllDataKindError(const RecordTypeError& error, std::string documentKey, std::size_t row, std::string field)
        : RecordTypeError(error)
        , documentKey_(std::move(documentKey))
        , row_(row)
        , field_(std::move(field))
    {
    }

    const std::string& documentKey() const { return documentKey_; }
    std::size_t row() const { return row_; }
    const std::string& field() const { return field_; }

private:
    std::string documentKey_;
    std::size_t row_;
    std::string field_;
};

// What the reader throws for a value that no record can take as it stands, placed as AllDataKindError
// places it: a text holding a NUL character (the store would keep only what comes before it), a key holding
// one (its value would be dropped unseen: no record has such a key; `field` is that key), or a number beyond
// the range of any (1e400). The document's key is empty when the value is the whole text.
class AllDataValueError : public std::runtime_error {
public:
    enum class Fault { nulInText, nulInKey, numberTooLarge };

    AllDataValueError(Fault fault, std::string documentKey, std::size_t row, std::string field)
        : std::runtime_error(std::string(fault == Fault::numberTooLarge ? "number overflow"
                                     : fault == Fault::nulInKey         ? "NUL character in a key"
                                                                        : "NUL character in a text")
            + " at \"" + documentKey + "\" row " + std::to_string(row) + " \"" + field + "\"")
        , fault_(fault)
        , documentKey_(std::move(documentKey))
        , row_(row)
        , field_(std::move(field))
    {
    }

    Fault fault() const { return fault_; }
    const std::string& documentKey() const { return documentKey_; }
    std::size_t row() const { return row_; }
    const std::string& field() const { return field_; }

private:
    Fault fault_;
    std::string documentKey_;
    std::size_t row_;
    std::string field_;
};

// Reads the all-data file at `path` straight into its records, event by event, a piece of the file at a
// time: neither its text nor the JSON tree of it is ever held whole (a voyage's readings make the text
// tens of megabytes, and the tree of it would cost more than the records themselves), so any file the
// program wrote reads back however large. It takes exactly what reading the parsed tree key by key
// would take, with the same values (a key given twice counts with its last value, a record's fields have
// record_detail::read's strict kinds), and throws where that would: AllDataValueError for a record's text
// with a NUL character and for a number too large, the parser's error for other text
// that is not one JSON value, RecordTypeError for a value of the wrong kind (the root's first, then each key in
// document order, the patrol lists last), AllDataFileReadError with the system's reason when the file
// cannot be read.
class AllDataFileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
AllDataExportImportModel readAllDataFile(const std::string& path);
