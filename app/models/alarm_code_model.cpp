/*
 * Converts alarm-code entries to and from JSON, and builds a text form for storage by hand. Both
 * writers walk fields(), so a field added to that table reaches them in its place without a change
 * here. They share one rule, which has to stay the same in both: alarmCode is written even when
 * absent, other keys only when present.
 */
#include "models/alarm_code_model.h"

#include "models/record_json.h"

namespace {

// Puts a backslash before each quote or backslash; other characters, control characters included,
// pass unchanged.
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    result += '"';
    return result;
}

} // namespace

AlarmCodeModel AlarmCodeModel::fromJson(const OrderedJson& map)
{
    return recordFromJson<AlarmCodeModel>(map);
}

OrderedJson AlarmCodeModel::toJson() const
{
    OrderedJson map = OrderedJson::object();
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const Text& value = this->*(f.member);
                    if (value)
                        map[f.key] = *value;
                    else if (std::string_view(f.key) == "alarmCode")
                        map[f.key] = nullptr;
                }(),
                ...);
        },
        fields());
    return map;
}

std::vector<std::pair<std::string, std::string>> AlarmCodeModel::toJsonLocal() const
{
    std::vector<std::pair<std::string, std::string>> entries;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const Text& value = this->*(f.member);
                    const bool always = std::string_view(f.key) == "alarmCode";
                    // Absence becomes a bare null, which stays distinct from the quoted text
                    // "null".
                    if (value || always)
                        entries.emplace_back(quoted(f.key), value ? quoted(*value) : std::string("null"));
                }(),
                ...);
        },
        fields());
    return entries;
}

std::string AlarmCodeModel::toJsonLocalText() const
{
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : toJsonLocal()) {
        if (!first)
            text += ", ";
        first = false;
        text += key + ": " + value;
    }
    return text + "}";
}

AlarmCodeModel alarmCodeModelFromJson(std::string_view text)
{
    const OrderedJson decoded = OrderedJson::parse(text);
    // Valid JSON such as [1] parses but is refused here; malformed text has already thrown in
    // parse.
    if (!decoded.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(decoded));
    return AlarmCodeModel::fromJson(decoded);
}
