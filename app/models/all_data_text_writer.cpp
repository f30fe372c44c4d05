#include "models/all_data_text_writer.h"

#include "models/all_data_export_import_model.h"
#include "platform/core/utf8_text.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

namespace {

// Pieces of about this size go to the sink: few enough calls, little held.
constexpr std::size_t pieceSize = 1 << 20;

// Printable ASCII other than the quote and the backslash is written as it is (DEL included, as the
// JSON library writes it); nearly every text of a voyage is only that.
bool needsNoEscapes(const std::string& text)
{
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x80 || ch == '"' || ch == '\\')
            return false;
    }
    return true;
}

// The document's text written straight from the records, as the JSON library's compact dump of its
// tree would write it, without building the whole tree first (a voyage's readings make it large).
void appendString(std::string& out, const std::string& text)
{
    if (needsNoEscapes(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    if (!isWellFormedUtf8(text)) {
        // The JSON library's own replacement of broken sequences.
        out += OrderedJson(text).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
        return;
    }
    out += '"';
    for (const char ch : text) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                static const char* const hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[(static_cast<unsigned char>(ch) >> 4) & 0xF];
                out += hex[static_cast<unsigned char>(ch) & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

template <class Value> void appendValue(std::string& out, const std::optional<Value>& value)
{
    if (!value)
        out += "null";
    else if constexpr (std::is_same_v<Value, std::string>)
        appendString(out, *value);
    else if constexpr (std::is_same_v<Value, int64_t>) {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, *value).ptr);
    } else if constexpr (std::is_same_v<Value, bool>)
        out += *value ? "true" : "false";
    else
        out += OrderedJson(*value).dump();
}

// Each key of a record as it stands before its value: "{\"key\":" for the first, ",\"key\":" after.
template <class Record> const auto& keyPrefixes()
{
    static const auto prefixes = [] {
        std::array<std::string, std::tuple_size_v<decltype(Record::fields())>> made;
        std::size_t i = 0;
        std::apply([&](const auto&... f) { ((made[i] = (i ? ",\"" : "{\"") + std::string(f.key) + "\":", ++i), ...); },
            Record::fields());
        return made;
    }();
    return prefixes;
}

template <class Record> void appendRecord(std::string& out, const Record& record)
{
    const auto& prefixes = keyPrefixes<Record>();
    std::size_t i = 0;
    std::apply([&](const auto&... f) { ((out += prefixes[i++], appendValue(out, record.*(f.member))), ...); },
        Record::fields());
    out += '}';
}

} // namespace

AllDataTextWriter::AllDataTextWriter(Sink sink, std::size_t expectedSize)
    : sink_(std::move(sink))
{
    out_.reserve(sink_ ? pieceSize + 64 * 1024 : expectedSize);
}

void AllDataTextWriter::key(const char* key)
{
    out_ += firstKey_ ? '{' : ',';
    firstKey_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
}

void AllDataTextWriter::handOnWhenFull()
{
    if (sink_ && out_.size() >= pieceSize) {
        sink_(out_);
        out_.clear();
    }
}

template <class Record> void AllDataTextWriter::object(const char* name, const std::optional<Record>& record)
{
    key(name);
    if (record)
        appendRecord(out_, *record);
    else
        out_ += "null";
}

void AllDataTextWriter::beginList(const char* name)
{
    key(name);
    out_ += '[';
    firstElement_ = true;
}

template <class Record> void AllDataTextWriter::element(const Record& record)
{
    if (!firstElement_)
        out_ += ',';
    firstElement_ = false;
    if constexpr (std::is_same_v<Record, OrderedJson>)
        out_ += record.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    else
        appendRecord(out_, record);
    handOnWhenFull();
}

void AllDataTextWriter::endList()
{
    out_ += ']';
}

void AllDataTextWriter::finish()
{
    out_ += '}';
    if (sink_) {
        sink_(out_);
        out_.clear();
    }
}

template void AllDataTextWriter::object(const char*, const std::optional<LoginUserDetail>&);
template void AllDataTextWriter::object(const char*, const std::optional<VoyageModel>&);
template void AllDataTextWriter::object(const char*, const std::optional<ReportData>&);
template void AllDataTextWriter::element(const DataInfo&);
template void AllDataTextWriter::element(const TempDataModel&);
template void AllDataTextWriter::element(const RepairReportData&);
template void AllDataTextWriter::element(const MaerskReeferMalfunctionReportModel&);
template void AllDataTextWriter::element(const InventoryPartExcelDataModel&);
template void AllDataTextWriter::element(const InventoryPartUsedData&);
template void AllDataTextWriter::element(const OrderedJson&);
