#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

// The texts screens show for a stored value that may be absent and for a failure.

// The value as text; empty when it is absent.
inline QString displayText(const std::optional<std::string>& value)
{
    return QString::fromStdString(value.value_or(""));
}

// The failure's own message, as the toasts and dialogs show it.
inline QString failureText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}
