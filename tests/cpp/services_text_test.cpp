// Trimming and counting of pasted keys and tokens, including Unicode spaces and broken UTF-8.
#include <gtest/gtest.h>

#include "services/text_trim.hpp"

namespace vantoro::testing {
namespace {

TEST(TrimSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"  ghp_abc  ", "ghp_abc"},
      {"\t\r\n\v\fkey\n", "key"},
      {"\xC2\xA0key\xE3\x80\x80", "key"},                      // no-break space, ideographic space
      {"\xE2\x80\x83key\xE2\x80\xAF\xC2\x85", "key"},          // em space, narrow no-break space, NEL
      {"a b\xC2\xA0" "c", "a b\xC2\xA0" "c"},                  // inner spaces stay
      {"\xE2\x80\x8Bkey", "\xE2\x80\x8Bkey"},                  // zero-width space is not white space
      {"\xFFkey \xFF", "\xFFkey \xFF"},                        // stray bytes are kept
      {" \xC3", "\xC3"},                                       // cut-off sequence at the end
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(services::trim_space(in), out) << in;
}

TEST(CharCount, CountsCodePoints) {
  EXPECT_EQ(services::char_count("ghp_"), 4u);
  EXPECT_EQ(services::char_count("\xC3\xA9\xE2\x9C\x93\xF0\x9F\x94\x91"), 3u);
  EXPECT_EQ(services::char_count("\xFF\xFE"), 2u);
  EXPECT_EQ(services::char_count(""), 0u);
}

}  // namespace
}  // namespace vantoro::testing
