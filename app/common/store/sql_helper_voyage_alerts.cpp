/*
 * Keeps the input-alert rules as rows of input_alert_table, read back in id order. Insert and
 * update each capture a copy of the rule, because the job runs later on the store worker, when the
 * caller's reference may be gone.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "models/input_alert_model.h"

#include <nlohmann/json.hpp>

using namespace voyage_store;

QFuture<int64_t> SqlHelperVoyage::insertInputAlertTable(const InputAlertModel& rule)
{
    return run([rule](SQLite::Database& database) {
        return insertValues(database, "input_alert_table", { "title", "value", "isAllow" },
            { textValue(rule.title), rule.value ? OrderedJson(*rule.value) : OrderedJson(nullptr),
                numberValue(rule.isAllow) });
    });
}

// Writes all three columns, so a rule passed without a value clears the stored one; an id that
// matches no row gives 0.
QFuture<int> SqlHelperVoyage::updateInputAlertTable(const InputAlertModel& rule)
{
    return run([rule](SQLite::Database& database) {
        return executeStatement(database, "UPDATE input_alert_table SET title = ?, value = ?, isAllow = ? WHERE id = ?",
            { textValue(rule.title), rule.value ? OrderedJson(*rule.value) : OrderedJson(nullptr),
                numberValue(rule.isAllow), numberValue(rule.id) });
    });
}

QFuture<std::vector<InputAlertModel>> SqlHelperVoyage::getInputAlertTable()
{
    return run([](SQLite::Database& database) {
        return readRecords<InputAlertModel>(database, "SELECT * FROM input_alert_table ORDER BY id");
    });
}
