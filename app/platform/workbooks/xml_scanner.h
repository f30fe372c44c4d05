#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A pull parser for the large parts of a workbook (sheets, shared texts), which are read once front to
// back: no tree is built, so memory stays with what the caller keeps. It checks that tags nest and
// close, decodes the five entities and character references, and normalises line ends as XML does.
// Document types are refused (workbook parts have none, and they are where entity tricks live).
// Errors throw std::runtime_error naming the byte offset. A part may also be read piece by piece as it
// inflates, so that a sheet of a million rows is never held whole; the names and texts an event gives
// then hold until the next call of next(). Read so, a long text (or CDATA section) comes as several text
// events in a row, and comments and processing instructions are passed over as they come: what the
// scanner holds stays within a piece or two, whatever the document holds that its reader does not keep.
class XmlScanner {
public:
    enum class Event { start, end, text, done };
    // Appends the document's next bytes to `into`; false once it has none left.
    using Source = std::function<bool(std::string& into)>;

    explicit XmlScanner(std::string_view xml);
    explicit XmlScanner(Source source);

    Event next();
    // The element's name without its prefix (start and end events).
    std::string_view name() const { return localName_; }
    // An attribute of the current start element by its full name, as written (no entity decoding).
    std::optional<std::string_view> attribute(std::string_view qualifiedName) const;
    // The decoded text (text events).
    const std::string& text() const { return text_; }

private:
    // Thrown where a token runs past the bytes at hand while the source has more: next() takes them
    // and reads the token again from its start.
    struct OutOfInput { };

    [[noreturn]] void fail(const std::string& what) const;
    // The same, naming the offset `at` in the whole document.
    [[noreturn]] void failAt(std::size_t at, const std::string& what) const;
    std::size_t offset() const { return dropped_ + at_; }
    Event readToken();
    // True at the end of the document; throws OutOfInput at the end of the bytes at hand.
    bool atEnd() const;
    void needMore() const;
    // A construct not closed within the bytes at hand: OutOfInput while the source has more, else `what`.
    [[noreturn]] void incomplete(const std::string& what) const;
    // Drops the bytes scanned (the open elements' names are kept aside) and appends the source's next.
    void refill();
    void readStartTag();
    void readEndTag();
    // Passes over the comment or processing instruction being skipped; true once its end is passed.
    void passSkipped();
    // The CDATA section's next text; false at its end.
    bool readCData();
    void readText();
    void decodeInto(std::string_view raw);
    std::string_view readName();
    void skipBlanks();

    std::string_view xml_;
    std::size_t at_ = 0;
    std::size_t mark_ = 0; // where the token being read began: it is read again from there with more bytes
    Source source_;
    std::string buffer_; // the bytes at hand, when read from a source
    std::vector<char> heldNames_; // open elements' names whose bytes were dropped
    std::size_t dropped_ = 0; // bytes dropped before buffer_, for the offsets in messages
    bool ended_ = true; // the source has no more
    std::vector<std::string_view> open_;
    std::vector<std::pair<std::string_view, std::string_view>> attributes_;
    std::string_view localName_;
    std::string text_;
    // The closing of the comment or processing instruction being passed over ("-->", "?>"), or of an
    // open CDATA section ("]]>"), and where it opened; none while between tokens.
    std::string_view closing_;
    std::size_t openedAt_ = 0;
    bool pendingEnd_ = false;
    bool seenRoot_ = false;
};
