// Store timestamps and record ids: exact text forms.
#include <gtest/gtest.h>

#include <set>

#include "store/ids.hpp"
#include "store/timestamp.hpp"
#include "store_test_support.hpp"

namespace vantoro::testing {
namespace {

using std::chrono::system_clock;

// Pins the text form of store timestamps and the shape of record ids. The timestamp test builds
// time points from whole seconds plus 100-ns ticks, compares exact strings, then covers finer
// input, the epoch, a time before it and the current time. The id test draws many ids and checks
// form and uniqueness.
TEST(StoreTimestamp, ShortestExactFraction) {
  using ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const std::int64_t base = 1741079702;  // 2025-03-04T09:15:02Z
  struct Case {
    std::int64_t extra_ticks;
    const char* expected;
  } cases[] = {
      {0, "2025-03-04T09:15:02+00:00"},
      {1'230'000, "2025-03-04T09:15:02.123+00:00"},
      {1'000'000, "2025-03-04T09:15:02.100+00:00"},
      {1'234'560, "2025-03-04T09:15:02.123456+00:00"},
      {10, "2025-03-04T09:15:02.000001+00:00"},
      {1'234'567, "2025-03-04T09:15:02.123456700+00:00"},
      {1, "2025-03-04T09:15:02.000000100+00:00"},
      {9'999'999, "2025-03-04T09:15:02.999999900+00:00"},
  };
  // The fraction has no digits, three, six or nine, whichever is the shortest that is exact.
  // 1'230'000 ticks are 0.123 s and give .123; 1'234'567 ticks need seven digits, so nine are
  // written.
  for (const auto& c : cases) {
    system_clock::time_point tp{std::chrono::duration_cast<system_clock::duration>(
        ticks(base * 10'000'000 + c.extra_ticks))};
    EXPECT_EQ(store::format_store_timestamp(tp), c.expected) << c.extra_ticks;
  }
  // Digits past the 100-ns clock precision are not written.
  system_clock::time_point fine{std::chrono::duration_cast<system_clock::duration>(
      std::chrono::nanoseconds(base * 1'000'000'000LL + 123'456'789))};
  EXPECT_EQ(store::format_store_timestamp(fine), "2025-03-04T09:15:02.123456700+00:00");
  EXPECT_EQ(store::format_store_timestamp(system_clock::time_point{}), "1970-01-01T00:00:00+00:00");
  // Before the epoch the seconds must round down to -1 with fraction .999, not toward zero.
  EXPECT_EQ(store::format_store_timestamp(system_clock::time_point{} - std::chrono::milliseconds(1)),
            "1969-12-31T23:59:59.999+00:00");
  EXPECT_TRUE(is_store_timestamp(store::store_timestamp_now()));
}

TEST(RecordIds, AreDistinctVersion4Uuids) {
  std::set<std::string> seen;
  for (int k = 0; k < 2000; ++k) {
    auto id = store::new_record_id();
    // Stops here on failure, because the next lines read the value.
    ASSERT_TRUE(id.ok());
    EXPECT_TRUE(is_uuid_v4(*id)) << *id;
    EXPECT_TRUE(seen.insert(*id).second);
  }
}

}  // namespace
}  // namespace vantoro::testing
