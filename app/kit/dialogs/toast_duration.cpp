#include "kit/dialogs/toast_duration.h"

#include <algorithm>

namespace toast_duration {

int forMessage(const QString& message)
{
    // Characters as a reader sees them: a character beyond the basic plane is one, not two halves.
    const qsizetype characters
        = message.size() - std::count_if(message.cbegin(), message.cend(), [](QChar c) { return c.isLowSurrogate(); });
    const qsizetype wanted = baseMs + qsizetype(perCharacterMs) * characters;
    return int(std::clamp<qsizetype>(wanted, shortestMs, longestMs));
}

} // namespace toast_duration
