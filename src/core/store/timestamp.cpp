// Formatting of store timestamps.
#include "store/timestamp.hpp"

#include <cstdint>
#include <cstdio>

namespace vantoro::store {

// Turns a clock value into UTC text by calendar arithmetic alone: the value is floored to 100-ns
// ticks, then split into whole seconds and a remainder, and the seconds into a date and a time of
// day. store_timestamp_now passes the system clock through it. No time zone is consulted and no
// state is kept between calls.
std::string format_store_timestamp(std::chrono::system_clock::time_point tp) {
  using namespace std::chrono;
  using ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // The clock is read at 100-ns precision; finer digits would claim more than it knows.
  const auto t = floor<ticks>(tp.time_since_epoch());
  // Flooring keeps the remainder at zero or above before 1970 too: -0.5 s gives secs = -1 and
  // 5,000,000 ticks left, so the text ends in 59.500.
  const auto secs = floor<seconds>(t);
  const std::int64_t frac_ns = (t - duration_cast<ticks>(secs)).count() * 100;
  const auto day = floor<days>(secs);
  const year_month_day ymd{sys_days{day}};
  const hh_mm_ss<seconds> hms{secs - day};

  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                        static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                        static_cast<int>(hms.seconds().count()));
  std::string out(buf, static_cast<size_t>(n));
  if (frac_ns != 0) {
    // 1,500,000 ns is not a whole number of milliseconds but is one of microseconds, so it prints
    // as .001500.
    if (frac_ns % 1'000'000 == 0)
      n = std::snprintf(buf, sizeof buf, ".%03lld", static_cast<long long>(frac_ns / 1'000'000));
    else if (frac_ns % 1'000 == 0)
      n = std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(frac_ns / 1'000));
    else
      n = std::snprintf(buf, sizeof buf, ".%09lld", static_cast<long long>(frac_ns));
    out.append(buf, static_cast<size_t>(n));
  }
  out += "+00:00";
  return out;
}

std::string store_timestamp_now() { return format_store_timestamp(std::chrono::system_clock::now()); }

}  // namespace vantoro::store
