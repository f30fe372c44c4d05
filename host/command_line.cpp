/*
 * Turns a command line, given as UTF-16 or taken from the process itself, into UTF-8 arguments
 * without the program name. A given line passes through SplitCommandLine() and then Utf16ToUtf8().
 * For the process's own line, Windows does the splitting, while on Linux the pieces arrive already
 * separated and are only checked. An argument that does not convert stays in the list as an empty
 * text, so the others keep their positions.
 */
#include "host/command_line.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#else
#include "platform_base/utf8_encode.h"

#include <QFile>
#include <QStringDecoder>
#endif

namespace {

#ifndef _WIN32
bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Arguments are bytes on Linux; one that is not valid UTF-8 is handed on as the empty text, as on Windows.
std::string ValidUtf8OrEmpty(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? std::string() : text.toStdString();
}
#endif

bool IsBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t';
}

} // namespace

std::string Utf16ToUtf8(const char16_t* text)
{
    if (!text)
        return {};
#ifdef _WIN32
    const auto* wide = reinterpret_cast<const wchar_t*>(text);
    // A length of -1 makes the count include the terminating NUL, which is taken off again.
    // Failure thus gives -1 and an empty text 0, and both return early.
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, nullptr, 0, nullptr, nullptr) - 1;
    if (size <= 0)
        return {};
    std::string result(static_cast<size_t>(size), '\0');
    const int converted = ::WideCharToMultiByte(
        CP_UTF8, WC_ERR_INVALID_CHARS, wide, static_cast<int>(wcslen(wide)), result.data(), size, nullptr, nullptr);
    return converted == 0 ? std::string() : result;
#else
    std::string result;
    for (const char16_t* unit = text; *unit; ++unit) {
        if (IsHighSurrogate(*unit)) {
            // At the end of the text unit[1] is the terminating NUL, which is no low surrogate, so
            // a trailing high one is rejected too.
            if (!IsLowSurrogate(unit[1]))
                return {};
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            const char32_t codePoint = 0x10000 + ((char32_t(unit[0]) - 0xD800) << 10) + (char32_t(unit[1]) - 0xDC00);
            appendUtf8(result, codePoint);
            ++unit;
        } else if (IsLowSurrogate(*unit)) {
            return {};
        } else {
            appendUtf8(result, *unit);
        }
    }
    return result;
#endif
}

std::vector<std::u16string> SplitCommandLine(std::u16string_view line)
{
    std::vector<std::u16string> arguments;
    size_t at = 0;
    const size_t end = line.size();
    if (end == 0)
        return arguments;

    // The program name: no escapes, a quote only delimits.
    std::u16string program;
    // An unclosed quote takes the rest of the line. After a closing quote no blank is needed: "a
    // b"c gives the program a b and the argument c.
    if (line[0] == u'"') {
        for (++at; at < end && line[at] != u'"'; ++at)
            program += line[at];
        if (at < end)
            ++at;
    } else {
        for (; at < end && !IsBlank(line[at]); ++at)
            program += line[at];
    }
    arguments.push_back(std::move(program));

    while (true) {
        while (at < end && IsBlank(line[at]))
            ++at;
        if (at >= end)
            break;
        std::u16string argument;
        int quotes = 0; // 1 while inside quotes
        size_t backslashes = 0;
        while (at < end) {
            const char16_t unit = line[at];
            if (IsBlank(unit) && quotes == 0)
                break;
            // Backslashes are copied at once and counted; only a quote right after them takes some
            // back, so C:\dir stays as written.
            if (unit == u'\\') {
                argument += unit;
                ++backslashes;
                ++at;
                continue;
            }
            if (unit != u'"') {
                argument += unit;
                backslashes = 0;
                ++at;
                continue;
            }
            // 2n backslashes and a quote: n backslashes and a delimiting quote; 2n+1: n backslashes and a quote.
            if (backslashes % 2 == 0) {
                // Two backslashes before the quote: one is removed, one stays, and the quote opens
                // or closes.
                argument.resize(argument.size() - backslashes / 2);
                ++quotes;
            } else {
                // Three backslashes before the quote: two are removed, one stays, and the quote
                // itself is added as text.
                argument.resize(argument.size() - backslashes / 2 - 1);
                argument += u'"';
            }
            ++at;
            backslashes = 0;
            // Inside quotes, each further pair of quotes gives one literal quote.
            for (; at < end && line[at] == u'"'; ++at) {
                if (++quotes == 3) {
                    argument += u'"';
                    quotes = 0;
                }
            }
            // Two means the quoted part has closed. In "a""b" the count goes 1, 2, 3, which gives
            // a"b, while "" alone leaves an empty argument that is still added.
            if (quotes == 2)
                quotes = 0;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::vector<std::string> CommandLineArgumentsUtf8(std::u16string_view commandLine)
{
    const std::vector<std::u16string> split = SplitCommandLine(commandLine);
    std::vector<std::string> arguments;
    for (size_t i = 1; i < split.size(); ++i)
        arguments.push_back(Utf16ToUtf8(split[i].c_str()));
    return arguments;
}

std::vector<std::string> CommandLineArgumentsUtf8()
{
    std::vector<std::string> arguments;
#ifdef _WIN32
    int count = 0;
    wchar_t** split = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!split)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf16ToUtf8(reinterpret_cast<const char16_t*>(split[i])));
    ::LocalFree(split);
#else
    // QApplication removes the options it recognises from argv, but this file still lists them.
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return arguments;
    const QByteArray all = file.readAll();
    // Each argument ends with a NUL; the first is the program name.
    qsizetype start = 0;
    bool first = true;
    // The bytes prog NUL NUL x NUL give an empty argument and then x.
    while (start < all.size()) {
        qsizetype stop = all.indexOf('\0', start);
        if (stop < 0)
            stop = all.size();
        if (!first)
            arguments.push_back(ValidUtf8OrEmpty(all.mid(start, stop - start)));
        first = false;
        start = stop + 1;
    }
#endif
    return arguments;
}
