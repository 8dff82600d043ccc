// Case folding for searches: every script, and bytes that are not UTF-8 left as they were.
#include <gtest/gtest.h>

#include "store/database.hpp"
#include "store/text_fold.hpp"
#include "store_test_support.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

std::string folded(std::string_view s) {
  std::string out;
  store::append_folded(out, s);
  return out;
}

TEST(TextFold, LowerCasesEveryScriptAndKeepsBrokenBytes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Plain ASCII 123 [X]", "plain ascii 123 [x]"},
      {"@AZ[`az{@AZ[`az{~", "@az[`az{@az[`az{~"},  // the edges of A-Z, eight bytes at a time
      {"ABCDEFGÉHIJKLMNOPQRS", "abcdefgéhijklmnopqrs"},
      {"ȺȺȺȺȺȺȺȺȺȺȺȺ", "ⱥⱥⱥⱥⱥⱥⱥⱥⱥⱥⱥⱥ"},  // each letter grows from two bytes to three
      {"ÀÉÎÕÜ Ÿ", "àéîõü ÿ"},
      {"ЖИЛЬЁ", "жильё"},
      {"ΑΘΗΝΑ", "αθηνα"},
      {"ẞ", "ß"},
      {"日本 🙂", "日本 🙂"},
      {"", ""},
      {std::string("A\xFF" "B\xC3", 4), std::string("a\xFF" "b\xC3", 4)},    // a stray byte, a cut sequence
      {std::string("\xC0\xAF" "X", 3), std::string("\xC0\xAF" "x", 3)},      // an overlong form stays bytes
      {std::string("\xED\xA0\x80" "Q", 4), std::string("\xED\xA0\x80" "q", 4)},  // a surrogate stays bytes
  };
  for (const auto& c : cases) EXPECT_EQ(folded(c.in), c.out) << c.in;
}

TEST(TextFold, TheSqlFunctionMatchesIgnoringCaseAndPassesNullThrough) {
  TempDir dir;
  auto db = store::open_database(dir.path() / "t.db");
  ASSERT_TRUE(db.ok());
  sqlite3* c = db->get();
  struct Case {
    const char* sql;
    const char* answer;
  } cases[] = {
      {"SELECT contains_folded('Über Homes', 'über')", "1"},
      {"SELECT contains_folded('Über Homes', 'HOMES')", "1"},
      {"SELECT contains_folded('Über Homes', 'uber')", "0"},
      {"SELECT contains_folded('50%_off', '%_')", "1"},
      {"SELECT contains_folded('anything', '')", "1"},
      {"SELECT contains_folded(NULL, 'x') IS NULL", "1"},
      {"SELECT contains_folded('x', NULL)", "1"},  // NULL reads as empty
      {"SELECT count(*) FROM (SELECT 'ΑΘΗΝΑ' AS t UNION ALL SELECT 'αθηνα' UNION ALL SELECT 'x') "
       "WHERE contains_folded(t, 'Αθηνα')",
       "2"},
  };
  for (const auto& k : cases) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(c, k.sql, -1, &st, nullptr), SQLITE_OK) << k.sql;
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << k.sql;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    EXPECT_STREQ(text ? text : "NULL", k.answer) << k.sql;
    sqlite3_finalize(st);
  }
}

}  // namespace
}  // namespace vantoro::testing
