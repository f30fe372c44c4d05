#pragma once

#include <string>
#include <string_view>
#include <vector>

// One UTF-16 text as UTF-8; null, empty or not valid UTF-16 (an unpaired surrogate) gives the empty text.
std::string Utf16ToUtf8(const char16_t* text);

// Splits a command line as the Windows shell does: the program name ends at the first blank or closing
// quote; later arguments follow the backslash and quote rules. Blanks are spaces and tabs.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

// The arguments after the program name, in order, one UTF-8 text each (the empty text for one that
// does not convert).
std::vector<std::string> CommandLineArgumentsUtf8(std::u16string_view commandLine);

// The same for this process's own command line, as the system recorded it when the process started.
std::vector<std::string> CommandLineArgumentsUtf8();
