#pragma once

// The access object of the patrol module's own store ("shipboard.db"). One instance for the process;
// creating it opens nothing, the store opens at its first query.
class DatabaseHelper {
public:
    static DatabaseHelper& instance();

    DatabaseHelper(const DatabaseHelper&) = delete;
    DatabaseHelper& operator=(const DatabaseHelper&) = delete;

private:
    DatabaseHelper() = default;
};
