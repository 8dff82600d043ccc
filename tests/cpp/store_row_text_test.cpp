// The direct JSON text writer of result rows must answer exactly what the row objects dump to.
#include <gtest/gtest.h>

#include "store/database.hpp"
#include "store/row.hpp"
#include "store/row_text.hpp"
#include "store_test_support.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

// A fresh store file, through the store's own connection and a raw one for fixtures.
class RowText : public ::testing::Test {
 protected:
  TempDir dir;
  Result<store::DbPtr> db = store::open_database(dir.path() / "t.db");
  RawDb raw{dir.path() / "t.db"};
  void SetUp() override { ASSERT_TRUE(db.ok()); }
};

TEST_F(RowText, MatchesTheRowObjectsForEveryKindOfValue) {
  ASSERT_EQ(raw.exec("CREATE TABLE v (k INTEGER, x)"), "");
  const char* values[] = {
      "0", "-9223372036854775808", "9223372036854775807", "2.0", "2.5", "-0.0", "1e300", "1e-300", "9e999",
      "-9e999", "NULL", "X'00FF'", "''", "'plain ascii text that is longer than eight bytes'",
      "'quote \" backslash \\ slash /'", "char(1) || 'a' || char(8) || char(9) || char(10) || char(12) || char(13) || char(31) || char(127)",
      "'é ü 日本 🙂'", "CAST(X'41FF42C0AF43EDA080' AS TEXT)", "'\"\"\"\"\"\"\"\"\\\\\\\\\\\\\\\\'",
  };
  for (size_t i = 0; i < std::size(values); ++i)
    ASSERT_EQ(raw.exec("INSERT INTO v VALUES (" + std::to_string(i) + ", " + values[i] + ")"), "") << values[i];

  for (const char* sql : {"SELECT * FROM v ORDER BY k", "SELECT x AS \"we\"\"ird\\name\", k FROM v ORDER BY k",
                          "SELECT * FROM v WHERE k < 0"}) {
    auto tree = store::query_rows(db->get(), sql);
    auto text = store::query_rows_text(db->get(), sql);
    ASSERT_TRUE(tree.ok() && text.ok()) << sql;
    EXPECT_EQ(text->text, tree->dump(-1, ' ', false, Json::error_handler_t::replace)) << sql;
  }
  // A repeated column name keeps the later value, as the row objects do.
  auto text = store::query_rows_text(db->get(), "SELECT k AS a, x AS a FROM v WHERE k = 4");
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(text->text, "[{\"a\":2.5}]");
  auto bad = store::query_rows_text(db->get(), "SELECT * FROM missing");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().display(), "database error: no such table: missing");
}

// The buffer grows ahead of the rows; a row far wider than any before it must still land whole.
TEST_F(RowText, RowsOfVeryDifferentWidthsComeBackWhole) {
  ASSERT_EQ(raw.exec("CREATE TABLE w (k INTEGER, x TEXT)"), "");
  ASSERT_EQ(raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO w SELECT i, CASE WHEN i = 7 THEN replace(hex(zeroblob(1500000)), '0', 'q\"') "
                     "WHEN i % 500 = 0 THEN hex(zeroblob(40000)) ELSE 'r' || i END FROM n"),
            "");
  const char* sql = "SELECT * FROM w ORDER BY k";
  auto tree = store::query_rows(db->get(), sql);
  auto text = store::query_rows_text(db->get(), sql);
  ASSERT_TRUE(tree.ok() && text.ok());
  EXPECT_GT(text->text.size(), 6'000'000u);
  EXPECT_EQ(text->text, tree->dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace
}  // namespace vantoro::testing
