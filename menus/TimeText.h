// A time in seconds as the screens show it, "{0:D2}:{1:D2}": total minutes (hours × 60 +
// minutes) and seconds, each at least two digits: 00:07, 12:34, 105:00. Used by the play scene's
// clock and best time and by every screen that shows a record.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace tessera {

// The longest time the text can show: hours run to 23, so a time of a day or more (a clock left
// running, or any value a store may hold up to infinity) shows as this rather than wrapping.
inline constexpr double kLongestShownSeconds = 24 * 3600 - 1;

inline std::string TimeText(float seconds) {
    // Not a number or not above zero: no time at all.
    const double s = seconds > 0 ? static_cast<double>(seconds) : 0;
    // Whole milliseconds first, so that 59.9999 s does not show as a minute; the comparison
    // comes before any conversion, which is undefined past the range of the integer.
    const double ms = std::round(s * 1000.0);
    const long long total = ms >= (kLongestShownSeconds + 1) * 1000
                                ? static_cast<long long>(kLongestShownSeconds)
                                : static_cast<long long>(ms / 1000.0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", total / 60, total % 60);
    return buf;
}

}  // namespace tessera
