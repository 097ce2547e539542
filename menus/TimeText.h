// A time in seconds as the screens show it, "{0:D2}:{1:D2}": total minutes (hours × 60 +
// minutes, whole days dropped) and seconds, each at least two digits: 00:07, 12:34, 105:00.
// Used by the play scene's clock and best time and by every screen that shows a record.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace tessera {

inline std::string TimeText(float seconds) {
    // Whole milliseconds first, so that 59.9999 s does not show as a minute.
    const double ms = std::isfinite(seconds) && seconds > 0 ? std::round(seconds * 1000.0) : 0;
    const long long total = static_cast<long long>(ms / 1000.0);
    const long long secs = total % 60;
    const long long mins = (total / 60) % 60;
    const long long hours = (total / 3600) % 24;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", hours * 60 + mins, secs);
    return buf;
}

}  // namespace tessera
