#pragma once

#include <QString>

// How long a toast stays: long enough to read it. A short line stays about four seconds; a longer
// text gets more time with every character (a refusal that names a file, its folder and the reason
// runs over several lines), up to a bound so that nothing lingers for good.
namespace toast_duration {

constexpr int baseMs = 2000;
constexpr int perCharacterMs = 60;
constexpr int shortestMs = 4000;
constexpr int longestMs = 12000;
// Once the pointer leaves a toast it stayed on, the toast stays at least this long more.
constexpr int afterPointerMs = 2000;

// baseMs plus perCharacterMs for each character, within shortestMs and longestMs.
int forMessage(const QString& message);

} // namespace toast_duration
