#include "models/all_data_text_reader.h"

#include "models/all_data_export_import_model.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

// One value of the text as the parser hands it over.
struct Scalar {
    enum class Kind { null, boolean, integer, unsignedInteger, real, text };
    Kind kind = Kind::null;
    bool boolean = false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0;
    std::string* text = nullptr;
};

// The kind names of record_detail::kindName, for values that are not in a tree.
const char* kindName(Scalar::Kind kind)
{
    switch (kind) {
    case Scalar::Kind::text:
        return "String";
    case Scalar::Kind::boolean:
        return "bool";
    case Scalar::Kind::integer:
    case Scalar::Kind::unsignedInteger:
        return "int";
    case Scalar::Kind::real:
        return "double";
    case Scalar::Kind::null:
        break;
    }
    return "Null";
}

constexpr const char* mapKind = "Map";
constexpr const char* listKind = "List";

// The records of one key of the document: one record or a list of them. Fields are found by key and
// set with the strict kinds of record_detail::read; a field's wrong kind is kept until the record
// ends, since a later value of the same key replaces it.
class RecordSink {
public:
    explicit RecordSink(const char* key)
        : key_(key)
    {
    }
    virtual ~RecordSink() = default;

    const char* key() const { return key_; }
    virtual bool isList() const = 0;
    virtual void reserve(std::size_t count) = 0;
    // The key's value starts again (the key is given once more): what an earlier value made goes.
    virtual void restart() = 0;
    virtual void beginRecord() = 0;
    // -1 for a key the record does not have.
    virtual int fieldIndex(std::string_view key) = 0;
    virtual const char* fieldKey(int index) const = 0;
    virtual void setField(int index, Scalar& value) = 0;
    virtual void setFieldKindError(int index, const char* found) = 0;
    virtual void endRecord() = 0;

    // An element of the key's list begins; the errors name it by its row.
    void countRow() { ++rows_; }
    std::size_t rows() const { return rows_; }

    // The first error of the key's value, as a reading of the parsed tree would throw it: of the value itself (`row` 0)
    // or of the element at `row`.
    void noteKindError(const char* expected, const char* found, std::size_t row)
    {
        if (!kindError_)
            kindError_ = AllDataKindError(RecordTypeError(key_, expected, found), key_, row, {});
    }
    void noteRecordError(const char* field, const char* expected, const char* found)
    {
        if (!recordError_)
            recordError_ = AllDataKindError(RecordTypeError(field, expected, found), key_, isList() ? rows_ : 0, field);
    }
    void throwFirstError() const
    {
        // The value's and the elements' kinds are checked before any record is read.
        if (kindError_)
            throw *kindError_;
        if (recordError_)
            throw *recordError_;
    }

protected:
    void clearErrors()
    {
        kindError_.reset();
        recordError_.reset();
        rows_ = 0;
    }

private:
    const char* key_;
    std::size_t rows_ = 0;
    std::optional<AllDataKindError> kindError_;
    std::optional<AllDataKindError> recordError_;
};

template <class Record> class RecordFields {
public:
    static constexpr std::size_t count = std::tuple_size_v<decltype(Record::fields())>;
    // Gives the found kind when the value does not fit the field, else nothing.
    using Setter = const char* (*)(Record&, Scalar&);

    static const RecordFields& instance()
    {
        static const RecordFields fields;
        return fields;
    }

    int indexOf(std::string_view key, int guess) const
    {
        // The keys come in the records' own order in every file we write.
        if (guess >= 0 && guess < static_cast<int>(count) && keys_[guess] == key)
            return guess;
        const auto found = indexByKey_.find(key);
        return found == indexByKey_.end() ? -1 : found->second;
    }
    const char* key(int index) const { return keys_[index].data(); }
    const char* expected(int index) const { return expected_[index]; }
    const char* set(int index, Record& record, Scalar& value) const { return setters_[index](record, value); }

private:
    RecordFields()
    {
        [this]<std::size_t... I>(std::index_sequence<I...>)
        {
            ((keys_[I] = std::get<I>(Record::fields()).key, setters_[I] = &setField<I>,
                 expected_[I] = expectedKind<I>()),
                ...);
        }
        (std::make_index_sequence<count>());
        for (std::size_t i = 0; i < count; ++i)
            indexByKey_.emplace(keys_[i], static_cast<int>(i));
    }

    template <std::size_t I>
    using ValueOf =
        typename std::decay_t<decltype(std::declval<Record&>().*(std::get<I>(Record::fields()).member))>::value_type;

    template <std::size_t I> static constexpr const char* expectedKind()
    {
        using Value = ValueOf<I>;
        if constexpr (std::is_same_v<Value, std::string>)
            return "String?";
        else if constexpr (std::is_same_v<Value, bool>)
            return "bool?";
        else if constexpr (std::is_same_v<Value, int64_t>)
            return "int?";
        else
            return "double?";
    }

    template <std::size_t I> static const char* setField(Record& record, Scalar& value)
    {
        using Value = ValueOf<I>;
        using Kind = Scalar::Kind;
        auto& field = record.*(std::get<I>(Record::fields()).member);
        if (value.kind == Kind::null) {
            field.reset();
            return nullptr;
        }
        if constexpr (std::is_same_v<Value, std::string>) {
            if (value.kind == Kind::text) {
                field = std::move(*value.text);
                return nullptr;
            }
        } else if constexpr (std::is_same_v<Value, bool>) {
            if (value.kind == Kind::boolean) {
                field = value.boolean;
                return nullptr;
            }
        } else if constexpr (std::is_same_v<Value, int64_t>) {
            if (value.kind == Kind::integer) {
                field = value.integer;
                return nullptr;
            }
            if (value.kind == Kind::unsignedInteger) {
                if (value.unsignedInteger > uint64_t(INT64_MAX))
                    return "BigInt";
                field = static_cast<int64_t>(value.unsignedInteger);
                return nullptr;
            }
        } else {
            static_assert(std::is_same_v<Value, double>, "unsupported record field kind");
            if (value.kind == Kind::real) {
                field = value.real;
                return nullptr;
            }
        }
        return kindName(value.kind);
    }

    std::array<std::string_view, count> keys_ {};
    std::array<Setter, count> setters_ {};
    std::array<const char*, count> expected_ {};
    std::unordered_map<std::string_view, int> indexByKey_;
};

template <class Record> class TypedSink final : public RecordSink {
public:
    TypedSink(const char* key, std::vector<Record>& list)
        : RecordSink(key)
        , list_(&list)
    {
    }
    TypedSink(const char* key, std::optional<Record>& single)
        : RecordSink(key)
        , single_(&single)
    {
    }

    bool isList() const override { return list_ != nullptr; }

    void reserve(std::size_t count) override
    {
        if (list_)
            list_->reserve(count);
    }

    void restart() override
    {
        if (list_)
            list_->clear();
        else
            single_->reset();
        clearErrors();
    }

    void beginRecord() override
    {
        current_ = list_ ? &list_->emplace_back() : &single_->emplace();
        fieldErrors_.fill(nullptr);
        lastIndex_ = -1;
    }

    int fieldIndex(std::string_view key) override
    {
        lastIndex_ = fields().indexOf(key, lastIndex_ + 1);
        return lastIndex_;
    }

    const char* fieldKey(int index) const override { return fields().key(index); }

    void setField(int index, Scalar& value) override { fieldErrors_[index] = fields().set(index, *current_, value); }

    void setFieldKindError(int index, const char* found) override { fieldErrors_[index] = found; }

    void endRecord() override
    {
        // A record's fields are read in the record's order, and the first that does not fit is told.
        for (std::size_t i = 0; i < fieldErrors_.size(); ++i) {
            if (fieldErrors_[i]) {
                const int index = static_cast<int>(i);
                noteRecordError(fields().key(index), fields().expected(index), fieldErrors_[i]);
                break;
            }
        }
    }

private:
    static const RecordFields<Record>& fields() { return RecordFields<Record>::instance(); }

    std::vector<Record>* list_ = nullptr;
    std::optional<Record>* single_ = nullptr;
    Record* current_ = nullptr;
    std::array<const char*, RecordFields<Record>::count> fieldErrors_ {};
    int lastIndex_ = -1;
};

// Builds the tree of one value, for the patrol lists, whose readers work on element objects.
class TreeBuilder {
public:
    void value(OrderedJson value)
    {
        if (open_.empty())
            root_ = std::move(value);
        else if (open_.back()->is_array())
            open_.back()->push_back(std::move(value));
        else
            (*open_.back())[key_] = std::move(value);
    }
    void open(OrderedJson container)
    {
        OrderedJson* placed;
        if (open_.empty()) {
            root_ = std::move(container);
            placed = &root_;
        } else if (open_.back()->is_array()) {
            open_.back()->push_back(std::move(container));
            placed = &open_.back()->back();
        } else {
            placed = &((*open_.back())[key_] = std::move(container));
        }
        open_.push_back(placed);
    }
    void key(std::string key) { key_ = std::move(key); }
    // True when the value's outermost container closed.
    bool close()
    {
        open_.pop_back();
        return open_.empty();
    }
    OrderedJson take() { return std::move(root_); }

private:
    OrderedJson root_;
    std::vector<OrderedJson*> open_;
    std::string key_;
};

// The number of element objects in each top-level list of the text, found by one quick pass over its
// bytes, so each list is reserved once instead of growing (a voyage's readings are tens of thousands
// of records of a kilobyte each). Only a hint: the parser decides what the text holds. The text may
// come in pieces.
class ElementCounter {
public:
    void feed(std::string_view text)
    {
        for (const char ch : text) {
            if (inString_) {
                if (escaped_)
                    escaped_ = false;
                else if (ch == '\\')
                    escaped_ = true;
                else if (ch == '"')
                    inString_ = false;
                else if (keyHere_)
                    lastKey_ += ch;
                continue;
            }
            if (ch == '"') {
                inString_ = true;
                keyHere_ = open_.size() == 1 && open_.back() == '{';
                if (keyHere_)
                    lastKey_.clear();
            } else if (ch == '{' || ch == '[') {
                if (ch == '{' && open_.size() == 2 && open_[0] == '{' && open_[1] == '[')
                    ++counts_[lastKey_];
                open_.push_back(ch);
            } else if ((ch == '}' || ch == ']') && !open_.empty()) {
                open_.pop_back();
            }
        }
    }
    std::unordered_map<std::string, std::size_t> take() { return std::move(counts_); }

private:
    std::unordered_map<std::string, std::size_t> counts_;
    std::vector<char> open_; // the open containers, '{' or '['
    std::string lastKey_;
    bool inString_ = false;
    bool escaped_ = false;
    bool keyHere_ = false;
};

// A file read in pieces, for the parser's input: its bytes one by one, a piece of it in memory at a time.
class FilePieces {
public:
    static constexpr qint64 pieceSize = 1 << 20;

    explicit FilePieces(const std::string& path)
        : file_(QString::fromStdString(path))
    {
        if (!file_.open(QIODevice::ReadOnly))
            throw AllDataFileReadError(file_.errorString().toStdString());
        piece_.resize(pieceSize);
    }

    // The next piece, empty at the end of the file.
    std::string_view next()
    {
        const qint64 read = file_.read(piece_.data(), pieceSize);
        if (read < 0)
            throw AllDataFileReadError(file_.errorString().toStdString());
        return { piece_.data(), static_cast<std::size_t>(read) };
    }

    bool atEnd()
    {
        if (position_ < current_.size())
            return false;
        current_ = next();
        position_ = 0;
        return current_.empty();
    }
    char current() const { return current_[position_]; }
    void advance() { ++position_; }

private:
    QFile file_;
    std::vector<char> piece_;
    std::string_view current_;
    std::size_t position_ = 0;
};

// FilePieces as the input iterator the parser takes; the default one is the end.
struct FileByteIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    FilePieces* file = nullptr;

    char operator*() const { return file->current(); }
    FileByteIterator& operator++()
    {
        file->advance();
        return *this;
    }
    bool operator==(const FileByteIterator& other) const { return atEnd() == other.atEnd(); }
    bool operator!=(const FileByteIterator& other) const { return !(*this == other); }

private:
    bool atEnd() const { return !file || file->atEnd(); }
};

class DocumentReader {
public:
    DocumentReader(AllDataExportImportModel& model, std::unordered_map<std::string, std::size_t> expectedCounts)
        : model_(model)
        , expectedCounts_(std::move(expectedCounts))
    {
        forEachAllDataKey(model, [this](const char* key, auto& member) { addKey(key, member); });
    }

    // The errors a reading of the parsed tree would throw, in its order: the root's kind, each record key in document
    // order, then the patrol lists.
    void finish()
    {
        if (rootError_) {
            if (rootIsList_ && !rootListHasElements_)
                throw EmptyAllDataList(*rootError_);
            throw *rootError_;
        }
        for (const auto& sink : sinks_)
            sink->throwFirstError();
        model_.readPatrolLists(patrols_);
    }

    // The parser's events.
    bool null() { return scalar(Scalar {}); }
    bool boolean(bool value) { return scalar(Scalar { .kind = Scalar::Kind::boolean, .boolean = value }); }
    bool number_integer(int64_t value) { return scalar(Scalar { .kind = Scalar::Kind::integer, .integer = value }); }
    bool number_unsigned(uint64_t value)
    {
        return scalar(Scalar { .kind = Scalar::Kind::unsignedInteger, .unsignedInteger = value });
    }
    bool number_float(double value, const std::string&)
    {
        return scalar(Scalar { .kind = Scalar::Kind::real, .real = value });
    }
    bool string(std::string& value) { return scalar(Scalar { .kind = Scalar::Kind::text, .text = &value }); }
    bool binary(OrderedJson::binary_t&) { return true; } // JSON text has none
    bool start_object(std::size_t) { return container(true); }
    bool start_array(std::size_t) { return container(false); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }

    bool key(std::string& key)
    {
        Frame& frame = frames_.back();
        // A key with a NUL is no record's: its value would be dropped without a word, so the file is refused.
        if ((frame.where == Where::record || frame.where == Where::root) && key.find('\0') != std::string::npos) {
            valueError_ = frame.where == Where::root
                ? AllDataValueError(AllDataValueError::Fault::nulInKey, {}, 0, key)
                : AllDataValueError(AllDataValueError::Fault::nulInKey, frame.sink->key(),
                    frame.sink->isList() ? frame.sink->rows() : 0, key);
            return false;
        }
        switch (frame.where) {
        case Where::root:
            startTopKey(key);
            break;
        case Where::record:
            frame.field = frame.sink->fieldIndex(key);
            // Kept for a refusal that names the field; the record's own keys are named by their index.
            if (frame.field < 0)
                otherField_ = key;
            break;
        case Where::tree:
            tree_.key(key);
            break;
        case Where::list:
        case Where::skip:
            break;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        parseError_ = error.what();
        // The parser's number overflow: a value no record takes, told where it lies.
        constexpr int numberOverflow = 406;
        if (error.id == numberOverflow)
            valueError_ = placedValueError(AllDataValueError::Fault::numberTooLarge);
        return false;
    }

    const std::string& parseError() const { return parseError_; }
    const std::optional<AllDataValueError>& valueError() const { return valueError_; }

private:
    enum class Where { root, list, record, tree, skip };
    struct Frame {
        Where where;
        RecordSink* sink = nullptr;
        int field = -1;
    };
    // What the value of the current top-level key goes to.
    struct TopKey {
        RecordSink* sink = nullptr;
        bool patrol = false;
        std::string name;
    };

    // A key of records gets a sink of its record; a patrol list is kept as its tree.
    template <class Record> void addKey(const char* key, std::optional<Record>& target)
    {
        addSink<Record>(key, target);
    }
    template <class Record> void addKey(const char* key, std::vector<Record>& target) { addSink<Record>(key, target); }
    void addKey(const char* key, std::vector<OrderedJson>&) { patrolKeys_.emplace(key); }

    template <class Record, class Target> void addSink(const char* key, Target& target)
    {
        sinks_.push_back(std::make_unique<TypedSink<Record>>(key, target));
        sinkByKey_.emplace(key, sinks_.back().get());
    }

    void startTopKey(const std::string& key)
    {
        top_ = TopKey {};
        top_.name = key;
        if (const auto found = sinkByKey_.find(key); found != sinkByKey_.end()) {
            top_.sink = found->second;
            top_.sink->restart();
            if (const auto count = expectedCounts_.find(key); count != expectedCounts_.end())
                top_.sink->reserve(count->second);
        } else if (patrolKeys_.count(key)) {
            top_.patrol = true;
        }
    }

    void storePatrolValue(OrderedJson value) { patrols_[top_.name] = std::move(value); }

    static AllDataKindError rootKindError(const char* found)
    {
        return AllDataKindError(RecordTypeError("", "Map<String, dynamic>", found), {}, 0, {});
    }

    bool scalar(Scalar value)
    {
        noteRootListElement();
        if (frames_.empty()) {
            rootError_ = rootKindError(kindName(value.kind));
            return true;
        }
        Frame& frame = frames_.back();
        // A record's text with a NUL would be stored cut there; the file is refused at once.
        if (frame.where == Where::record && frame.field >= 0 && value.kind == Scalar::Kind::text
            && value.text->find('\0') != std::string::npos) {
            valueError_ = placedValueError(AllDataValueError::Fault::nulInText);
            return false;
        }
        switch (frame.where) {
        case Where::root:
            if (top_.patrol)
                storePatrolValue(treeValue(value));
            else if (top_.sink && value.kind != Scalar::Kind::null)
                top_.sink->noteKindError(
                    top_.sink->isList() ? "List<dynamic>?" : "Map<String, dynamic>?", kindName(value.kind), 0);
            break;
        case Where::list:
            frame.sink->countRow();
            frame.sink->noteKindError("Map<String, dynamic>", kindName(value.kind), frame.sink->rows());
            break;
        case Where::record:
            if (frame.field >= 0)
                frame.sink->setField(frame.field, value);
            break;
        case Where::tree:
            tree_.value(treeValue(value));
            break;
        case Where::skip:
            break;
        }
        return true;
    }

    void noteRootListElement()
    {
        if (rootIsList_ && frames_.size() == 1)
            rootListHasElements_ = true;
    }

    bool container(bool object)
    {
        noteRootListElement();
        if (frames_.empty()) {
            if (object)
                frames_.push_back({ Where::root });
            else {
                rootIsList_ = true;
                rootError_ = rootKindError(listKind);
                frames_.push_back({ Where::skip });
            }
            return true;
        }
        Frame& frame = frames_.back();
        switch (frame.where) {
        case Where::root:
            if (top_.patrol) {
                tree_.open(object ? OrderedJson::object() : OrderedJson::array());
                frames_.push_back({ Where::tree });
            } else if (top_.sink && object == !top_.sink->isList()) {
                if (object)
                    top_.sink->beginRecord();
                frames_.push_back({ object ? Where::record : Where::list, top_.sink });
            } else {
                if (top_.sink)
                    top_.sink->noteKindError(top_.sink->isList() ? "List<dynamic>?" : "Map<String, dynamic>?",
                        object ? mapKind : listKind, 0);
                frames_.push_back({ Where::skip });
            }
            break;
        case Where::list:
            frame.sink->countRow();
            if (object) {
                frame.sink->beginRecord();
                frames_.push_back({ Where::record, frame.sink });
            } else {
                frame.sink->noteKindError("Map<String, dynamic>", listKind, frame.sink->rows());
                frames_.push_back({ Where::skip });
            }
            break;
        case Where::record:
            if (frame.field >= 0)
                frame.sink->setFieldKindError(frame.field, object ? mapKind : listKind);
            frames_.push_back({ Where::skip });
            break;
        case Where::tree:
            tree_.open(object ? OrderedJson::object() : OrderedJson::array());
            frames_.push_back({ Where::tree });
            break;
        case Where::skip:
            frames_.push_back({ Where::skip });
            break;
        }
        return true;
    }

    // Where the value being read lies: the innermost frame that is not skipped (a patrol list is named
    // by its key alone).
    AllDataValueError placedValueError(AllDataValueError::Fault fault) const
    {
        auto frame
            = std::find_if(frames_.rbegin(), frames_.rend(), [](const Frame& f) { return f.where != Where::skip; });
        if (frame == frames_.rend())
            return AllDataValueError(fault, {}, 0, {});
        switch (frame->where) {
        case Where::record:
            return AllDataValueError(fault, frame->sink->key(), frame->sink->isList() ? frame->sink->rows() : 0,
                frame->field >= 0 ? std::string(frame->sink->fieldKey(frame->field)) : otherField_);
        case Where::list:
            // The element whose value the parser could not read was not counted yet.
            return AllDataValueError(fault, frame->sink->key(), frame->sink->rows() + 1, {});
        case Where::root:
        case Where::tree:
        case Where::skip:
            break;
        }
        return AllDataValueError(fault, top_.name, 0, {});
    }

    bool end()
    {
        const Frame frame = frames_.back();
        frames_.pop_back();
        if (frame.where == Where::record)
            frame.sink->endRecord();
        else if (frame.where == Where::tree && tree_.close())
            storePatrolValue(tree_.take());
        return true;
    }

    static OrderedJson treeValue(const Scalar& value)
    {
        switch (value.kind) {
        case Scalar::Kind::boolean:
            return value.boolean;
        case Scalar::Kind::integer:
            return value.integer;
        case Scalar::Kind::unsignedInteger:
            return value.unsignedInteger;
        case Scalar::Kind::real:
            return value.real;
        case Scalar::Kind::text:
            return std::move(*value.text);
        case Scalar::Kind::null:
            break;
        }
        return nullptr;
    }

    AllDataExportImportModel& model_;
    std::unordered_map<std::string, std::size_t> expectedCounts_;
    std::vector<std::unique_ptr<RecordSink>> sinks_;
    std::unordered_map<std::string, RecordSink*> sinkByKey_;
    std::set<std::string> patrolKeys_;
    std::vector<Frame> frames_;
    TopKey top_;
    TreeBuilder tree_;
    OrderedJson patrols_ = OrderedJson::object();
    std::optional<AllDataKindError> rootError_;
    bool rootIsList_ = false;
    bool rootListHasElements_ = false;
    std::string parseError_;
    std::optional<AllDataValueError> valueError_;
    std::string otherField_; // the last key of a record that the record does not have
};

} // namespace

AllDataExportImportModel readAllDataFile(const std::string& path)
{
    // Two passes over the file, a piece at a time: the lists' sizes, then the records.
    ElementCounter counter;
    {
        FilePieces pieces(path);
        for (std::string_view piece = pieces.next(); !piece.empty(); piece = pieces.next())
            counter.feed(piece);
    }
    AllDataExportImportModel model;
    DocumentReader reader(model, counter.take());
    FilePieces pieces(path);
    if (!OrderedJson::sax_parse(FileByteIterator { &pieces }, FileByteIterator {}, &reader)) {
        if (reader.valueError())
            throw *reader.valueError();
        throw std::runtime_error(reader.parseError());
    }
    reader.finish();
    return model;
}
