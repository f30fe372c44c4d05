#pragma once

#include <string>

// Why the main store cannot be used as it is, found when the program starts. The file is left as it was.
struct StoreProblem {
    enum class Kind {
        damaged, // SQLite cannot make sense of the file
        readOnly, // it can be read but not written
        locked, // another program holds it
        unavailable, // it cannot be opened or created at all
        notOwn, // the path leads to no file of the user's own: links in a circle, no regular file, another user's
        noPlace, // there is no file yet and none can be made where the path leads (its folder)
    };

    Kind kind = Kind::unavailable;
    std::string path;
    std::string cause; // SQLite's own words, or what is wrong with where the path leads
    // The file can be read as it is, so going on without saving is safe. A damaged file never counts.
    bool readable = false;

    // The kind of an SQLite result code (primary or extended).
    static Kind kindOf(int resultCode);

    // The dialog's title and text: what is wrong, the file, that it is left untouched, and what to do.
    static std::string title();
    std::string message() const;
};
