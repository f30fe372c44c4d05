#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A pull parser for the large parts of a workbook (sheets, shared texts), which are read once front to
// back: no tree is built, so memory stays with what the caller keeps. It checks that tags nest and
// close, decodes the five entities and character references, and normalises line ends as XML does.
// Document types are refused (workbook parts have none, and they are where entity tricks live).
// Errors throw std::runtime_error naming the byte offset.
class XmlScanner {
public:
    enum class Event { start, end, text, done };

    explicit XmlScanner(std::string_view xml);

    Event next();
    // The element's name without its prefix (start and end events).
    std::string_view name() const { return localName_; }
    // An attribute of the current start element by its full name, as written (no entity decoding).
    std::optional<std::string_view> attribute(std::string_view qualifiedName) const;
    // The decoded text (text events).
    const std::string& text() const { return text_; }

private:
    [[noreturn]] void fail(const std::string& what) const;
    void readStartTag();
    void readEndTag();
    void readText();
    void decodeInto(std::string_view raw);
    std::string_view readName();
    void skipBlanks();

    std::string_view xml_;
    std::size_t at_ = 0;
    std::vector<std::string_view> open_;
    std::vector<std::pair<std::string_view, std::string_view>> attributes_;
    std::string_view localName_;
    std::string text_;
    bool pendingEnd_ = false;
    bool seenRoot_ = false;
};
