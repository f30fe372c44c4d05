#pragma once

#include <string>

// Space, tab, line breaks, form feed or vertical tab.
bool isBlankChar(char c);

// The text without surrounding blanks (space, tab, line breaks, form feed, vertical tab).
std::string trimmedText(const std::string& text);
