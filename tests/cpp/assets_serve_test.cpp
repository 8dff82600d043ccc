// Serving pages from a page table: path rules, path attacks, content types, the security policy.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/csp_hash.hpp"
#include "assets/serve.hpp"

namespace vantoro::assets {
namespace {

// A page table built in the test from real Brotli-compressed files.
class FixtureTable {
 public:
  // What a test states about one file: its path in the table, its content before compression and
  // the hashes of its inline scripts, already in quoted policy form.
  struct File {
    std::string path;
    std::string content;
    std::vector<std::string> hashes;
  };

  // Entries keep the order they are given in; nothing here sorts them. The shared fixture lists
  // its files in byte order, as the embedder does.
  explicit FixtureTable(std::vector<File> files) {
    for (auto& f : files) add(std::move(f));
  }
  // The span points into assets_, so the FixtureTable has to outlive it.
  std::span<const Asset> table() const { return assets_; }

 private:
  // An Asset only holds views, so the file, its compressed bytes and its hash views are stored
  // first and the entry is built from the stored copies. After the move, f must not be used.
  void add(File f) {
    auto& file = files_.emplace_back(std::move(f));
    // Sized for the worst case plus a margin, which also leaves room when the content is empty.
    auto& packed = packed_.emplace_back(BrotliEncoderMaxCompressedSize(file.content.size()) + 16, '\0');
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    size_t size = packed.size();
    EXPECT_TRUE(BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC,
                                      file.content.size(), reinterpret_cast<const uint8_t*>(file.content.data()),
                                      &size, reinterpret_cast<uint8_t*>(packed.data())));
    // Cut to the real length before the entry below takes its pointer and size.
    packed.resize(size);
    // The views refer to the strings inside the stored file, not to the parameter.
    auto& views = views_.emplace_back(file.hashes.begin(), file.hashes.end());
    // The third value is the size before compression. serve() reports an error when it does not
    // fit the data, so it has to be exact.
    assets_.push_back({file.path,
                       {reinterpret_cast<const unsigned char*>(packed.data()), packed.size()},
                       file.content.size(),
                       {views.data(), views.size()}});
  }
  std::deque<File> files_;  // deques: addresses stay put while the table grows
  std::deque<std::string> packed_;
  std::deque<std::vector<std::string_view>> views_;
  // May move its elements while growing, which does no harm: the texts they point to live in the
  // deques.
  std::vector<Asset> assets_;
};

// Computed from the same script text as in the fixture page, so the two must be changed together.
const std::string kIndexHash = csp_sha256("a()");
const std::string kSettingsHash = csp_sha256("b()");

const FixtureTable& fixture() {
  // Built at the first call and then shared by the tests. By then the hash constants above are
  // initialised, as tests run after the file's static objects are set up.
  static const FixtureTable t({
      {"404.html", "<html><body>not found</body></html>", {}},
      {"404/index.html", "<html><body>not found too</body></html>", {}},
      {"about.html", "<html><body>about</body></html>", {}},
      {"assets/app-1a2b.js", "console.log(1)", {}},
      {"assets/app.css", "body{}", {}},
      {"assets/\xC3\xBCn\xC3\xAF.txt", "unicode name", {}},
      {"docs/a b.txt", "spaced name", {}},
      {"empty.txt", "", {}},
      {"favicon.ico", std::string("\0\0\1\0\1\0\x10\x10\xff\xfe", 10), {}},
      {"index.html", "<!doctype html><html><head><script>a()</script></head><body>start</body></html>", {kIndexHash}},
      {"interviews/index.html", "<html><body>interviews</body></html>", {}},
      {"interviews/index.txt", "route data", {}},
      {"settings/index.html", "<html><head><script>b()</script></head><body>settings</body></html>", {kSettingsHash}},
  });
  return t;
}

struct LookupCase {
  const char* request;
  const char* expected;
};

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, ResolvesToTheRightEntry) {
  const Asset* a = lookup(fixture().table(), GetParam().request);
  // ASSERT and not EXPECT: the next line reads through the pointer, so the test has to stop on
  // null.
  ASSERT_NE(a, nullptr) << GetParam().request;
  EXPECT_EQ(a->path, GetParam().expected) << "request " << GetParam().request;
}

// Query and fragment are cut off before percent-decoding. "/settings?tab=keys" becomes "settings",
// while "/about%3Fx" decodes to the name "about?x", which matches nothing and gets the start page.
// A name is tried as it stands, then with ".html", then with "/index.html", so "/404" finds
// 404.html although 404/index.html exists too. Slashes at either end are ignored, and case counts:
// "/INTERVIEWS" is an unknown path.
INSTANTIATE_TEST_SUITE_P(Rules, Lookup,
                         ::testing::Values(LookupCase{"", "index.html"},                              //
                                           LookupCase{"/", "index.html"},                             //
                                           LookupCase{"/index.html", "index.html"},                   //
                                           LookupCase{"/interviews", "interviews/index.html"},        //
                                           LookupCase{"/interviews/", "interviews/index.html"},       //
                                           LookupCase{"/interviews//", "interviews/index.html"},      //
                                           LookupCase{"interviews", "interviews/index.html"},         //
                                           LookupCase{"/interviews/index.txt", "interviews/index.txt"},
                                           LookupCase{"/settings", "settings/index.html"},            //
                                           LookupCase{"/settings?tab=keys#top", "settings/index.html"},
                                           LookupCase{"/about", "about.html"},                        //
                                           LookupCase{"/about/", "about.html"},                       //
                                           LookupCase{"/404", "404.html"},  // ".html" comes before "/index.html"
                                           LookupCase{"/404/index.html", "404/index.html"},           //
                                           LookupCase{"/assets/app-1a2b.js", "assets/app-1a2b.js"},   //
                                           LookupCase{"/assets/app-1a2b.js?v=3", "assets/app-1a2b.js"},
                                           LookupCase{"/assets/app-1a2b.js#x", "assets/app-1a2b.js"}, //
                                           LookupCase{"/%61bout", "about.html"},                      //
                                           LookupCase{"/docs/a%20b.txt", "docs/a b.txt"},             //
                                           LookupCase{"/assets/%C3%BCn%C3%AF.txt", "assets/\xC3\xBCn\xC3\xAF.txt"},
                                           LookupCase{"/assets%2Fapp-1a2b.js", "assets/app-1a2b.js"}, //
                                           LookupCase{"//interviews", "interviews/index.html"},       //
                                           LookupCase{"/nope", "index.html"},                         //
                                           LookupCase{"/interviews/nope", "index.html"},              //
                                           LookupCase{"/INTERVIEWS", "index.html"},                   //
                                           LookupCase{"/about%3Fx", "index.html"},                    //
                                           LookupCase{"/about.html.html", "index.html"}));

// Whatever the encoding, a request can only ever be answered with a table entry; none of these
// names one, so each gets the start page.
class PathAttack : public ::testing::TestWithParam<const char*> {};

TEST_P(PathAttack, OnlyEverAnswersTheStartPage) {
  auto table = fixture().table();
  const Asset* a = lookup(table, GetParam());
  ASSERT_NE(a, nullptr);
  // Looks at the address and not just the name: the result must be an element of this very table,
  // not a copy or something outside it.
  EXPECT_TRUE(a >= table.data() && a < table.data() + table.size());
  EXPECT_EQ(a->path, "index.html") << "request " << GetParam();
  // C++ has no zero-length arrays, so a one-element array is passed as a span of length 0, meaning
  // no host hashes.
  std::string_view none[] = {""};
  // The same request through the full path, to show that serve() settles on the same entry as
  // lookup().
  auto served = serve(table, GetParam(), std::span<const std::string_view>(none, 0));
  ASSERT_TRUE(served.ok());
  EXPECT_EQ(served->path, "index.html");
}

// Names are decoded once and compared as they are, with no clean-up of dots or inner slashes.
// "/assets/../favicon.ico" is not shortened to favicon.ico, although that entry exists, and
// "/assets//app.css" does not find assets/app.css. "%252e" decodes to the text "%2e" and goes no
// further. A "%00" does not cut the name short, so "/favicon.ico%00" is unknown as well. Broken
// escapes such as "/%zz" also end at the start page.
INSTANTIATE_TEST_SUITE_P(
    Nasty, PathAttack,
    ::testing::Values("/../../etc/passwd", "/..%2f..%2fetc%2fpasswd", "/%2e%2e/%2e%2e/etc/passwd",
                      "/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd", "/%252e%252e/%252e%252e/etc/passwd",
                      "/%252e%252e%252fetc%252fpasswd", "/..\\..\\etc\\passwd", "/..%5c..%5cetc%5cpasswd",
                      "/%c0%ae%c0%ae/etc/passwd", "/assets/../favicon.ico", "/assets/%2e%2e/favicon.ico",
                      "/./favicon.ico", "/assets/./app.css", "/assets//app.css", "/favicon.ico%00",
                      "/favicon.ico%00.html", "/index.html%00", "/%00", "/%", "/%zz", "/%2", "/....//favicon.ico",
                      "/%2f%2fetc/passwd", "/etc/passwd", "/C:\\Windows\\win.ini", "/\\\\server\\share",
                      "file:///etc/passwd", "/assets/app.css%0a", "/assets\\app.css", "/%2e", "/.."));

// The fallback needs an index.html entry. Without one, lookup() returns null and serve() turns
// that into an error, while paths that are in the table still work.
TEST(Lookup, TableWithoutStartPageAnswersNothingForUnknownPaths) {
  FixtureTable t(std::vector<FixtureTable::File>{{"a.txt", "a", {}}});
  EXPECT_EQ(lookup(t.table(), "/b"), nullptr);
  EXPECT_EQ(lookup(t.table(), "/a.txt")->path, "a.txt");
  std::string_view none[1];
  auto served = serve(t.table(), "/b", std::span<const std::string_view>(none, 0));
  ASSERT_FALSE(served.ok());
  // Shell::serve sends this text to the page as the body of a 500 response, so its wording can be
  // seen from outside.
  EXPECT_EQ(served.error().display(), "the page table has no index.html");
}

// Directive name → its sources, in order.
std::map<std::string, std::vector<std::string>> parse_policy(const std::string& csp) {
  // Splits at semicolons, then at white space: "img-src 'self' data:" gives the key img-src with
  // the two sources 'self' and data:.
  std::map<std::string, std::vector<std::string>> out;
  std::stringstream directives(csp);
  std::string d;
  while (std::getline(directives, d, ';')) {
    std::stringstream words(d);
    std::string name, source;
    words >> name;
    // Browsers ignore a repeated directive, so sources in the second one would have no effect. The
    // map alone would hide this by merging the two.
    EXPECT_FALSE(out.count(name)) << "directive twice: " << name;
    // Creates the key even when no source follows, so a directive without sources still shows up
    // in the comparison.
    auto& sources = out[name];
    while (words >> source) sources.push_back(source);
  }
  return out;
}

using Sources = std::vector<std::string>;

TEST(Policy, HasEveryDirectiveWithItsSources) {
  // No hashes are passed, which leaves the fixed part of the policy.
  auto p = parse_policy(content_security_policy({}));
  const std::map<std::string, Sources> expected = {
      {"default-src", {"'self'"}},
      {"script-src", {"'self'", "'unsafe-inline'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"img-src", {"'self'", "data:", "blob:", "https:"}},
      {"font-src", {"'self'", "data:"}},
      {"media-src", {"'self'", "blob:", "https:"}},
      {"connect-src",
       {"'self'", "ipc:", "https://*.supabase.co", "wss://*.supabase.co", "https://api.github.com",
        "https://raw.githubusercontent.com", "https://api.anthropic.com", "https://www.googleapis.com",
        "https://www.youtube.com"}},
      {"frame-ancestors", {"'none'"}},
      {"base-uri", {"'self'"}},
      {"form-action", {"'none'"}},
      {"object-src", {"'none'"}},
  };
  // Compares whole maps: a missing or extra directive fails, and so does a change in the order of
  // sources. The order of the directives themselves does not matter.
  EXPECT_EQ(p, expected);
}

TEST(Policy, AddsHashesToScriptSrcOnlyOnceAndOnlyWellFormed) {
  std::string h1 = csp_sha256("a()"), h2 = csp_sha256("b()");
  // h1 comes twice to test for duplicates. Of the others just the sha384 entry has the right form:
  // quotes, a known algorithm and a non-empty base64 part. The entry with a semicolon would end
  // script-src and open a directive of its own if it were copied unchecked.
  std::string_view hashes[] = {h1,
                               h2,
                               h1,
                               "'sha384-abc+/='",
                               "'unsafe-eval'",
                               "'sha256-abc'; script-src *",
                               "sha256-abc",
                               "'sha1-abc'",
                               "'sha256-'",
                               "*"};
  auto p = parse_policy(content_security_policy(hashes));
  // Kept hashes follow the fixed sources in the order they were first seen; the second h1 and the
  // malformed entries are gone.
  EXPECT_EQ(p["script-src"], (Sources{"'self'", "'unsafe-inline'", h1, h2, "'sha384-abc+/='"}));
  EXPECT_EQ(p["default-src"], Sources{"'self'"});
  // The same 11 directives as without hashes, so no entry has added one.
  EXPECT_EQ(p.size(), 11u);
}

TEST(Serve, HtmlCarriesThePolicyWithPageAndHostHashes) {
  std::string host = csp_sha256("host()");
  std::string_view extra[] = {host};
  // The trailing slash leads to settings/index.html, a page with an inline script of its own, so
  // both sources of hashes are in play.
  auto s = serve(fixture().table(), "/settings/", extra);
  ASSERT_TRUE(s.ok()) << s.error().display();
  EXPECT_EQ(s->path, "settings/index.html");
  EXPECT_EQ(s->content_type, "text/html; charset=utf-8");
  EXPECT_EQ(s->body, "<html><head><script>b()</script></head><body>settings</body></html>");
  // Has to hold before the optional is read below.
  ASSERT_TRUE(s->csp.has_value());
  // The page's own hashes come first, then the host's. Browsers that support hashes ignore
  // 'unsafe-inline' once one is listed, so an inline script whose hash is missing here would not
  // run.
  EXPECT_EQ(parse_policy(*s->csp)["script-src"], (Sources{"'self'", "'unsafe-inline'", kSettingsHash, host}));
}

// The hashes must belong to the page that is sent, not to the path that was asked for. An unknown
// route still succeeds, so the page's own router can handle it.
TEST(Serve, FallbackPageCarriesTheStartPagesHashes) {
  auto s = serve(fixture().table(), "/no/such/route", {});
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s->path, "index.html");
  ASSERT_TRUE(s->csp.has_value());
  EXPECT_EQ(parse_policy(*s->csp)["script-src"], (Sources{"'self'", "'unsafe-inline'", kIndexHash}));
}

// The icon holds NUL bytes, so its length of 10 is given explicitly; a plain literal would stop at
// the first byte. The empty file checks that a body of no bytes counts as success and not as
// failed decompression.
TEST(Serve, OtherFilesComeBackByteForByteWithoutPolicy) {
  struct Case {
    const char* request;
    std::string body;
    const char* type;
  } cases[] = {
      {"/favicon.ico", std::string("\0\0\1\0\1\0\x10\x10\xff\xfe", 10), "image/x-icon"},
      {"/empty.txt", "", "text/plain; charset=utf-8"},
      {"/assets/app-1a2b.js", "console.log(1)", "text/javascript; charset=utf-8"},
      {"/interviews/index.txt", "route data", "text/plain; charset=utf-8"},
  };
  for (const auto& c : cases) {
    auto s = serve(fixture().table(), c.request, {});
    ASSERT_TRUE(s.ok()) << c.request;
    EXPECT_EQ(s->body, c.body) << c.request;
    EXPECT_EQ(s->content_type, c.type) << c.request;
    // Just HTML pages carry the policy; these types get none.
    EXPECT_FALSE(s->csp.has_value()) << c.request;
  }
}

TEST(Serve, DamagedEntryIsAnErrorNotACrash) {
  static const unsigned char garbage[] = {0x1b, 0xff, 0x00, 0x42, 0x13, 0x37};
  FixtureTable good(std::vector<FixtureTable::File>{{"index.html", "<p>hello</p>", {}}});
  // Not valid Brotli data, though the stated size of 12 is plausible: it is the length of
  // "<p>hello</p>".
  Asset bad_bytes{"index.html", garbage, 12, {}};
  // The reverse case: sound data that unpacks to 12 bytes, while the entry claims 5. It borrows
  // the bytes from good, which must stay alive through the loop.
  Asset wrong_size{"index.html", good.table()[0].brotli, 5, {}};
  for (const Asset& a : {bad_bytes, wrong_size}) {
    // Treats the single entry as a whole table. It is named index.html, so "/" finds it and the
    // failure comes from decompression, not from the lookup.
    auto s = serve(std::span<const Asset>(&a, 1), "/", {});
    ASSERT_FALSE(s.ok());
    // Both kinds of damage give the same message, which names the entry.
    EXPECT_EQ(s.error().display(), "asset index.html could not be decompressed");
  }
}

TEST(ContentType, ByExtension) {
  // Just the last extension counts, whatever its case: "app.js.map" is JSON and "a/b.HTML" is
  // HTML. A dot in a folder name does not count, so "dir.js/file" has no extension. No extension
  // or an unknown one gives application/octet-stream.
  const std::pair<const char*, const char*> cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"a/b.HTML", "text/html; charset=utf-8"},
      {"app.js", "text/javascript; charset=utf-8"},
      {"worker.mjs", "text/javascript; charset=utf-8"},
      {"app.css", "text/css; charset=utf-8"},
      {"data.json", "application/json; charset=utf-8"},
      {"app.js.map", "application/json; charset=utf-8"},
      {"index.txt", "text/plain; charset=utf-8"},
      {"logo.svg", "image/svg+xml"},
      {"logo.png", "image/png"},
      {"favicon.ico", "image/x-icon"},
      {"photo.webp", "image/webp"},
      {"photo.jpg", "image/jpeg"},
      {"font.woff2", "font/woff2"},
      {"font.woff", "font/woff"},
      {"font.ttf", "font/ttf"},
      {"module.wasm", "application/wasm"},
      {"archive.bin", "application/octet-stream"},
      {"README", "application/octet-stream"},
      {"dir.js/file", "application/octet-stream"},
      {".hidden", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

TEST(HostScripts, FoundByExactName) {
  const HostScript scripts[] = {{"bridge.js", "b()", "'sha256-x'"}, {"link_rule.js", "l()", "'sha256-y'"}};
  // Stops the test on null, as the next line reads through the same result.
  ASSERT_NE(find_host_script(scripts, "link_rule.js"), nullptr);
  EXPECT_EQ(find_host_script(scripts, "link_rule.js")->source, "l()");
  // Case matters, and an unknown or empty name gives null. Shell::install relies on that null to
  // report missing scripts.
  EXPECT_EQ(find_host_script(scripts, "Bridge.js"), nullptr);
  EXPECT_EQ(find_host_script(scripts, ""), nullptr);
}

// The window hands over the page URL as the engine wrote it; the path reaches the rules above
// unchanged, malformed escapes included, as it does in the harness.
TEST(SplitUrl, HostAndTheRestAsWritten) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"vantoro://app/", "app", "/"},
      {"vantoro://app", "app", "/"},
      {"vantoro://app/%", "app", "/%"},
      {"vantoro://app/%zz/a%2fb", "app", "/%zz/a%2fb"},
      {"vantoro://app/settings?tab=keys", "app", "/settings?tab=keys"},
      {"vantoro://app?x=1", "app", "/?x=1"},
      {"vantoro://other/x", "other", "/x"},
      {"not a url", "", ""},
  };
  for (const auto& [url, host, path] : cases) {
    auto parts = split_url(url);
    // The host is reported as found, "other" included; turning away foreign hosts is left to
    // Shell::serve.
    EXPECT_EQ(parts.host, host) << url;
    EXPECT_EQ(parts.path, path) << url;
  }
}

}  // namespace
}  // namespace vantoro::assets
