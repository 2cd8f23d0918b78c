// Local time from the C library, with an override for tests.
#include "engine/system/LocalTime.h"

#include <sys/time.h>

#include <ctime>
#include <optional>

namespace Tolm {

namespace {
// Splits the system clock into local calendar fields, unless a copied override is held here, which
// is then returned unchanged without reading the clock.
std::optional<LocalTime> g_override;
}

LocalTime GetLocalTime() {
    if (g_override) {
        return *g_override;
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm tm{};
    time_t seconds = tv.tv_sec;
    localtime_r(&seconds, &tm);
    LocalTime t;
    // tm counts years from 1900 and months from 0, so 100 and 0 become 2000 and 1.
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(tv.tv_usec / 1000);
    return t;
}

void SetLocalTimeOverride(const LocalTime* time) {
    if (time != nullptr) {
        g_override = *time;
    } else {
        g_override.reset();
    }
}

}  // namespace Tolm
