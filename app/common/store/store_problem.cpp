/*
 * Sorts SQLite result codes into a few kinds of store problem and words the dialog text for each.
 * kindOf chooses the kind from a code; message then puts together what is wrong, the cause, the
 * path, what became of the file and what the user can do.
 */
#include "common/store/store_problem.h"

#include <sqlite3.h>

StoreProblem::Kind StoreProblem::kindOf(int resultCode)
{
    // The low byte is the primary code, so extended codes fall in with their group:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Kind::damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Kind::readOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Kind::locked;
    // Codes not listed end up here. notOwn and noPlace never come from a result code; whoever
    // examines the path has to set them.
    default:
        return Kind::unavailable;
    }
}

std::string StoreProblem::title()
{
    return "The data store cannot be used";
}

std::string StoreProblem::message() const
{
    std::string what;
    // Holds for the kinds where a store file is in place; notOwn and noPlace replace it below.
    std::string left = "The file is left as it is. ";
    std::string remedy;
    // Has no default, so a compiler can warn when a new kind lacks its text.
    switch (kind) {
    case Kind::damaged:
        what = "The data store is damaged";
        remedy = "Quit, then put back a copy of the file or move it aside; Vantrel starts with an empty store "
                 "when the file is gone.";
        break;
    case Kind::readOnly:
        what = "The data store can be read but not written";
        remedy = "Quit and make the file and its folder writable, then start again.";
        break;
    case Kind::locked:
        what = "The data store is locked by another program";
        remedy = "Quit, close the other program and start again.";
        break;
    case Kind::unavailable:
        what = "The data store cannot be opened";
        remedy = "Quit, check the file and its folder, and start again.";
        break;
    case Kind::notOwn:
        what = "The data store cannot be used";
        left = "It is left as it is: nothing was read from it or written to it. ";
        remedy = "Quit, then make the path lead to a store file of your own, or move what is there aside so that "
                 "Vantrel makes a new store, and start again.";
        break;
    case Kind::noPlace:
        what = "The data store cannot be made";
        left = "Nothing was made. "; // there is no file to speak of
        remedy = "Quit, make sure that folder is there and you can write in it, and start again.";
        break;
    }
    // For a locked store, the first line could read "The data store is locked by another program
    // (database is locked):", with the path on the next line and the advice after a blank one.
    std::string text = what + " (" + cause + "):\n" + path + "\n\n" + left + remedy;
    // Depends on the flag alone, not on the kind, so whoever sets readable must keep it false for
    // a damaged file.
    if (readable)
        text += " Or continue without saving: you see the stored data, but nothing you change is kept.";
    return text;
}
