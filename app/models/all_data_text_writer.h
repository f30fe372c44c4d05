#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes the all-data document's text (compact UTF-8 JSON) key by key and element by element, so that the lists can
// come from wherever they are (a store query row by row) and the text can go out in pieces: a voyage's document reaches
// hundreds of megabytes.
//
// The caller gives the fourteen keys in document order (forEachAllDataKey):
//
//   AllDataTextWriter writer([&](std::string_view piece) { file.append(piece); });
//   writer.object("loginUserData", user);
//   writer.beginList("baplieData");
//   for (const DataInfo& row : rows) writer.element(row);
//   writer.endList();
//   ...
//   writer.finish();
class AllDataTextWriter {
public:
    using Sink = std::function<void(std::string_view)>;

    // Without a sink the whole text collects in text().
    explicit AllDataTextWriter(Sink sink = {}, std::size_t expectedSize = 0);

    template <class Record> void object(const char* key, const std::optional<Record>& record);
    void beginList(const char* key);
    // Records of the fourteen keys' kinds; an OrderedJson is a patrol element in its written layout.
    template <class Record> void element(const Record& record);
    void endList();
    template <class Record> void list(const char* key, const std::vector<Record>& records)
    {
        beginList(key);
        for (const Record& record : records)
            element(record);
        endList();
    }
    // A key of the document whatever its kind: a record or a list.
    template <class Record> void value(const char* key, const std::optional<Record>& record) { object(key, record); }
    template <class Record> void value(const char* key, const std::vector<Record>& records) { list(key, records); }
    // Closes the document and hands the rest to the sink.
    void finish();

    std::string& text() { return out_; }

private:
    void key(const char* key);
    void handOnWhenFull();

    Sink sink_;
    std::string out_;
    bool firstKey_ = true;
    bool firstElement_ = true;
};
