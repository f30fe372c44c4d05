// Any text given as a stowage file ends in containers or a refusal, and what is read stores in a
// fresh main store without a crash.
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/baplie/baplie_input_list.h"
#include "logic/stowage/baplie/baplie_segments.h"
#include "common/store/baplie_store.h"
#include "logic/stowage/baplie/baplie_text_file.h"

#include <SQLiteCpp/Database.h>
#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!BaplieTextFile::isValidUtf8(text))
        return 0;
    (void)baplieEnvelopeIsComplete(text);
    (void)splitBaplieSegments(text);
    InputList list;
    const auto containers = list.readVBAMacroInputList(text);
    if (!containers || containers->empty())
        return 0;
    SQLite::Database database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SqlHelperVoyage::onCreate(database);
    try {
        BaplieStore::storeImportedFile(database, std::string(text), *containers);
    } catch (const SQLite::Exception&) {
        // A refusal by the store is an answer; the import shows it and keeps the plan.
    }
    return 0;
}
