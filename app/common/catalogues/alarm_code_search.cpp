/*
 * Finds alarm codes of one make by a piece of the code, ignoring spaces and letter case. search()
 * reduces the typed text to a key once, and codeMatches() reduces each row's code in the same way.
 */
#include "common/catalogues/alarm_code_search.h"

#include "common/catalogues/alarm_code_details.h"

#include <QString>

namespace alarm_code_search {

const std::vector<std::string>& makes()
{
    static const std::vector<std::string> list { "Carrier", "Starcool", "Daikin" };
    return list;
}

// " AL 05" becomes "al05", which also matches a stored "AL05".
std::string searchKey(const std::string& text)
{
    const QString input = QString::fromStdString(text);
    QString key;
    key.reserve(input.size());
    for (QChar c : input) {
        if (!c.isSpace())
            key.append(c);
    }
    return key.toLower().toStdString();
}

bool codeMatches(const AlarmCodeModel& row, const std::string& key)
{
    if (key.empty())
        return true;
    return searchKey(row.alarmCode.value_or("")).find(key) != std::string::npos;
}

std::vector<AlarmCodeModel> search(const std::string& make, const std::string& text)
{
    AlarmCodeDetails details;
    // Names are compared exactly, and any name other than the first two selects the Daikin table.
    std::vector<AlarmCodeModel>& rows = make == "Carrier" ? details.carrierAlarmCodes
        : make == "Starcool"                              ? details.starcoolAlarmCodes
                                                          : details.daikinAlarmCodes;
    const std::string key = searchKey(text);
    std::vector<AlarmCodeModel> kept;
    for (AlarmCodeModel& row : rows) {
        if (codeMatches(row, key))
            kept.push_back(std::move(row));
    }
    return kept;
}

} // namespace alarm_code_search
