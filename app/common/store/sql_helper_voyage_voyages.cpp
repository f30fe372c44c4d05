/*
 * Creates, changes, finds and deletes voyages, and looks up and deletes users by a single
 * condition. The methods turn their arguments into bound values and pass a job to run, which gives
 * the result as a future. A missing argument is bound as null: in a written column it stores null,
 * and in a WHERE it matches no row.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "models/login_user_detail.h"
#include "models/voyage_model.h"

using namespace voyage_store;

QFuture<int64_t> SqlHelperVoyage::createVoyage(const Text& voyageNo, const Text& myFrom, const Text& myTo,
    const Text& leftBerth, const Text& vesselName, const Text& IMONo)
{
    // The six parameters have the same type, so the compiler cannot catch a swap; this order must
    // match the column list of the insert below.
    std::vector<OrderedJson> values { textValue(voyageNo), textValue(myFrom), textValue(myTo), textValue(leftBerth),
        textValue(vesselName), textValue(IMONo) };
    return run([values = std::move(values)](SQLite::Database& database) {
        return insertValues(
            database, "voyage", { "voyageNo", "myFrom", "myTo", "leftBerth", "vesselName", "IMONo" }, values);
    });
}

// Writes all six columns, so a missing text clears the stored one to null instead of keeping it.
QFuture<int> SqlHelperVoyage::updateVoyage(std::optional<int64_t> id, const Text& voyageNo, const Text& myFrom,
    const Text& myTo, const Text& leftBerth, const Text& vesselName, const Text& IMONo)
{
    // The id stands last because its question mark is in the WHERE, after the six of the SET list.
    std::vector<OrderedJson> values { textValue(voyageNo), textValue(myFrom), textValue(myTo), textValue(leftBerth),
        textValue(vesselName), textValue(IMONo), numberValue(id) };
    return run([values = std::move(values)](SQLite::Database& database) {
        return executeStatement(database,
            "UPDATE voyage SET voyageNo = ?, myFrom = ?, myTo = ?, leftBerth = ?, vesselName = ?, IMONo = ? "
            "WHERE id = ?",
            values);
    });
}

// Gives a list because nothing here keeps a voyage number unique: createVoyage inserts without
// looking for an existing one. The rows come in id order.
QFuture<std::vector<VoyageModel>> SqlHelperVoyage::getVoyageDataFromVoyageNo(const Text& voyageNo)
{
    return run([voyageNo](SQLite::Database& database) {
        return readRecords<VoyageModel>(
            database, "SELECT * FROM voyage WHERE voyageNo = ? ORDER BY id", { textValue(voyageNo) });
    });
}

QFuture<int> SqlHelperVoyage::deleteVoyage()
{
    // Has no WHERE: it removes all voyages, not a single one.
    return run([](SQLite::Database& database) { return executeStatement(database, "DELETE FROM voyage"); });
}

QFuture<std::optional<LoginUserDetail>> SqlHelperVoyage::getUserDataTableFromEmail(const Text& email)
{
    return run([email](SQLite::Database& database) {
        // If several users share the email, the one with the lowest id is given; if none has it,
        // the result is empty.
        return readFirstRecord<LoginUserDetail>(
            database, "SELECT * FROM user_data WHERE email = ? ORDER BY id", { textValue(email) });
    });
}

// Without an id nothing is deleted, since "id = NULL" matches no row.
QFuture<int> SqlHelperVoyage::deleteUser(std::optional<int64_t> id)
{
    return run([id](SQLite::Database& database) {
        return executeStatement(database, "DELETE FROM user_data WHERE id = ?", { numberValue(id) });
    });
}
