// Local time, read from the system or from a time a test has set.
#pragma once

namespace Tolm {

struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

LocalTime GetLocalTime();
// Makes GetLocalTime answer this time (nullptr returns to the system clock).
void SetLocalTimeOverride(const LocalTime* time);

}  // namespace Tolm
