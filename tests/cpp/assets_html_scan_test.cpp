// Finding inline scripts and the head of a page, and the policy form of a script hash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/csp_hash.hpp"
#include "assets/html_scan.hpp"

namespace vantoro::assets {
namespace {

// Table-driven checks of the HTML scanner and of the hash text used in the security policy. Each
// row of a table becomes a test of its own, named after its first field. One table pins which
// script texts count as inline and exactly which characters they hold, as a hash over them has to
// match what the browser computes. The other pins where text can be inserted at the start of a
// page's head. The last test compares hashes with values made by a separate tool.
struct ScriptCase {
  const char* name;
  // A std::string and not a char pointer, because one case holds a NUL byte: its length of 20 is 8
  // for the start tag, 3 for the content and 9 for the end tag.
  std::string html;
  // Expected texts in document order. An empty list means no inline script, while a list with one
  // empty string means a script without content.
  std::vector<std::string> scripts;
};

class InlineScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(InlineScripts, FindsExactlyTheInlineScriptTexts) {
  EXPECT_EQ(html::inline_scripts(GetParam().html), GetParam().scripts) << GetParam().html;
}

// The texts are expected as an HTML parser sees them, not as raw bytes: CRLF and a lone CR become
// LF, and NUL becomes U+FFFD. After "<!--" inside a script, a nested "<script>" makes the next
// "</script>" part of the text, so the escaped write ends at the second end tag. "<scripts>" does
// not start that state, because the name must be followed by a delimiter. Any src attribute, even
// an empty one, makes the script external and its content ignored. Row names must be unique and
// use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InlineScripts,
    ::testing::Values(
        ScriptCase{"plain", "<head><script>a()</script></head>", {"a()"}},
        ScriptCase{"in_order", "<script>a()</script><p>x</p><script>b()</script>", {"a()", "b()"}},
        ScriptCase{"src_is_not_inline", "<script src=\"/x.js\">ignored()</script>", {}},
        ScriptCase{"unquoted_src", "<script type=module src=/x.js></script>", {}},
        ScriptCase{"empty_src_still_src", "<script src>ignored()</script>", {}},
        ScriptCase{"uppercase_src", "<SCRIPT SRC='/x.js'></SCRIPT><ScRiPt>f()</sCrIpT>", {"f()"}},
        ScriptCase{"inline_module", "<script type=\"module\">import \"/a.js\";</script>", {"import \"/a.js\";"}},
        ScriptCase{"gt_in_double_quoted_attribute", "<script data-x=\"a>b\">c()</script>", {"c()"}},
        ScriptCase{"end_tag_in_single_quoted_attribute", "<script data-x='</script>'>d()</script>", {"d()"}},
        ScriptCase{"data_src_is_not_src", "<script data-src=\"x.js\">e()</script>", {"e()"}},
        ScriptCase{"srcset_like_name_is_not_src", "<script srcdoc=\"x\">e()</script>", {"e()"}},
        ScriptCase{"comment_hides_script", "<!-- <script>g()</script> --><script>h()</script>", {"h()"}},
        ScriptCase{"short_comments", "<!--><script>i()</script><!---><script>j()</script>", {"i()", "j()"}},
        ScriptCase{"style_is_raw_text", "<style>a::after{content:\"<script>x()</script>\"}</style>", {}},
        ScriptCase{"title_is_raw_text", "<title><script>x()</script></title><script>k()</script>", {"k()"}},
        ScriptCase{"textarea_is_raw_text", "<textarea><script>x()</script></textarea>", {}},
        ScriptCase{"noscript_is_raw_text", "<noscript><script>x()</script></noscript>", {}},
        ScriptCase{"end_tag_with_space", "<script>l()</script ><script>m()</script\n>", {"l()", "m()"}},
        ScriptCase{"longer_name_does_not_end", "<script>s=\"</scriptx>\";n()</script>", {"s=\"</scriptx>\";n()"}},
        ScriptCase{"markup_inside_script_is_text", "<script>document.write(\"<b>\")</script>",
                   {"document.write(\"<b>\")"}},
        ScriptCase{"other_element_named_like_script", "<scripty>o()</scripty>", {}},
        ScriptCase{"crlf_becomes_lf", "<script>\r\np()\r\nq()\rr()</script>", {"\np()\nq()\nr()"}},
        ScriptCase{"nul_becomes_replacement", std::string("<script>a\0b</script>", 20), {"a\xEF\xBF\xBD" "b"}},
        ScriptCase{"unterminated_runs_to_end", "<script>t()", {"t()"}},
        ScriptCase{"empty_script", "<script></script>", {""}},
        ScriptCase{"data_block", "<script type=\"application/json\">{\"a\":1}</script>", {"{\"a\":1}"}},
        ScriptCase{"doctype_and_bogus_markup", "<!DOCTYPE html><?xml x?></ ><script>u()</script>", {"u()"}},
        ScriptCase{"self_closing_syntax_is_ignored", "<script/>v()</script>", {"v()"}},
        ScriptCase{"lt_in_text", "a < b <3 <script>w()</script>", {"w()"}},
        ScriptCase{"escaped_write_of_a_script", "<script><!-- document.write(\"<script>x()</script>\"); --></script>",
                   {"<!-- document.write(\"<script>x()</script>\"); -->"}},
        ScriptCase{"escaped_without_inner_script_ends_normally", "<script><!-- y()</script><script>z()</script>",
                   {"<!-- y()", "z()"}},
        ScriptCase{"escape_closed_at_once", "<script><!-->a()</script>", {"<!-->a()"}},
        ScriptCase{"double_escape_needs_a_delimiter", "<script><!--<scripts></script>", {"<!--<scripts>"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeadCase {
  const char* name;
  std::string html;
  std::string before;  // the text that must end right at the insertion point
};

class HeadInsert : public ::testing::TestWithParam<HeadCase> {};

TEST_P(HeadInsert, GoesRightAfterTheRightTag) {
  const auto& c = GetParam();
  // A byte offset into the page. An offset beyond the end would make substr() throw and fail the
  // test.
  size_t at = html::head_insert_offset(c.html);
  // Comparing the text before the offset shows on failure which tag was chosen, where a bare
  // number would not.
  EXPECT_EQ(c.html.substr(0, at), c.before);
}

// The choice falls back in steps: after the head tag, else after the html tag, else after a
// leading doctype and comments, else at offset 0. In the row with body before head, the body tag
// ends the search, so the offset is 6, right after "<html>". Tags inside comments or quoted
// attribute values do not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadInsert,
    ::testing::Values(
        HeadCase{"head", "<!doctype html><html><head><meta charset=utf-8></head>", "<!doctype html><html><head>"},
        HeadCase{"head_with_attributes", "<html><head data-x=\"<head>\" id=h><title>t</title>",
                 "<html><head data-x=\"<head>\" id=h>"},
        HeadCase{"uppercase", "<HTML><HEAD><TITLE>", "<HTML><HEAD>"},
        HeadCase{"commented_head_is_skipped", "<!-- <head> --><html><head>x", "<!-- <head> --><html><head>"},
        HeadCase{"no_head", "<!doctype html><html lang=en><title>t</title>", "<!doctype html><html lang=en>"},
        HeadCase{"body_before_head", "<html><body><head>", "<html>"},
        HeadCase{"no_html", "<!doctype html>\n<!-- c --><title>t</title>", "<!doctype html>\n<!-- c -->"},
        HeadCase{"bare_fragment", "<p>x</p>", ""},
        HeadCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CspHash, MatchesTheOpenSslCommandLine) {
  // Reference values from: printf '%s' TEXT | openssl dgst -sha256 -binary | base64
  EXPECT_EQ(csp_sha256(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  // A SHA-256 digest is 32 bytes, which base64 turns into 44 characters with one "=" at the end.
  // The single quotes belong to the policy syntax and are part of the result.
  EXPECT_EQ(csp_sha256("alert(1)"), "'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='");
  // Text outside ASCII is hashed as its UTF-8 bytes, written here as escapes so that the source
  // file's encoding has no influence.
  EXPECT_EQ(csp_sha256("console.log(\"h\xC3\xA9llo \xE2\x80\x94 \xE2\x9C\x93\")"),
            "'sha256-ZA3lJN3x5UILGA6Q0sOjgJ69mJf7Enx7yr29pSDbI3A='");
}

}  // namespace
}  // namespace vantoro::assets
