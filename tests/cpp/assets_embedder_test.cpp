// The build-time embedder run on a small web folder: entries, inline-script hashes, host scripts,
// reproducible output and refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace vantoro::assets {
namespace {

namespace fs = std::filesystem;

// Runs the real embed_assets tool as a child process and checks the C++ source it writes. The tool
// is looked up beside the running test binary, and the tests are skipped if it is not there. The
// fixture fills a temporary folder with host scripts, embed() runs the tool over them and the
// checked-in web folder, and the regex helpers pick paths and hashes out of the generated text.
// The tests therefore depend on the exact layout of that text as well as on its content.
fs::path embedder() {
  std::error_code ec;
  // If the link cannot be read the error is dropped and the path becomes plain embed_assets,
  // relative to the working directory.
  return fs::read_symlink("/proc/self/exe", ec).parent_path() / "embed_assets";
}

// Two steps up from this source file, so tests/cpp/x.cpp leads to tests/fixtures/web.
const fs::path kFixtureWeb = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "web";

// Binary mode keeps line ends as written. A missing file reads as an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The temporary stream is closed at the end of the statement, so the embedder sees the complete
  // file.
  std::ofstream(p, std::ios::binary) << text;
}

// Runs the embedder with `args`; the exit status, stderr thrown away.
int run(const std::vector<std::string>& args) {
  // Single quotes protect spaces in paths; an argument must not contain a single quote itself.
  std::string cmd = "'" + embedder().string() + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " 2>/dev/null";
  int status = std::system(cmd.c_str());
  // -1 lies outside the exit status range, so a tool ended by a signal is not mistaken for one
  // that exited with 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Embedder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(embedder())) GTEST_SKIP() << "embed_assets is not built beside the tests";
    write(scripts / "bridge.js", "window.b = 1;\n");
    // Has to stay out of the output, since only .js files count as host scripts.
    write(scripts / "notes.txt", "not a script");
    write(more / "link_rule.js", "window.l = \"\\\\\";\n");
  }

  std::string embed() {
    fs::path out = dir.path() / "out.cpp";
    // The third script folder does not exist; the tool is expected to pass over it and still exit
    // with 0.
    EXPECT_EQ(run({"--out", out.string(), "--web", kFixtureWeb.string(), "--scripts", scripts.string(), "--scripts",
                   more.string(), "--scripts", (dir.path() / "missing").string()}),
              0);
    return slurp(out);
  }

  // Must be declared before scripts and more, whose initialisers call dir.path().
  testing::TempDir dir;
  fs::path scripts = dir.path() / "scripts";
  fs::path more = dir.path() / "more";
};

// The entries' paths in table order.
std::vector<std::string> table_paths(const std::string& src) {
  std::vector<std::string> out;
  // Matches rows whose data is named d0, d1 and so on; host script rows use s0, s1 and are left
  // out. The re delimiter is needed because the pattern contains a closing parenthesis followed by
  // a quote.
  std::regex entry(R"re(\n    \{"([^"]*)", \{d\d+, \d+\}, \d+, )re");
  for (auto it = std::sregex_iterator(src.begin(), src.end(), entry); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

// The hash list emitted for the entry named `path`.
std::vector<std::string> hashes_of(const std::string& src, const std::string& path) {
  // Dots and slashes in the path are escaped, and the leading newline and slashes tie the match to
  // the whole comment line, so index.html does not find settings/index.html.
  std::regex entry("\n// " + std::regex_replace(path, std::regex(R"([./])"), R"(\$&)") +
                   R"(\nconstexpr unsigned char (d\d+)\[\])");
  std::smatch m;
  if (!std::regex_search(src, m, entry)) return {"<no entry>"};
  // The number links the two arrays: data d5 has its hashes in h5.
  std::string index = m[1].str().substr(1);
  std::smatch list;
  std::regex hashes("constexpr std::string_view h" + index + R"(\[\] = \{([^}]*)\};)");
  // No list means a page without inline scripts, which stays distinct from the missing entry
  // reported above.
  if (!std::regex_search(src, list, hashes)) return {};
  std::vector<std::string> out;
  std::regex quoted(R"re("('sha256-[A-Za-z0-9+/=]+')")re");
  // A named copy, because the regex iterator keeps pointing into the string it walks.
  std::string body = list[1];
  for (auto it = std::sregex_iterator(body.begin(), body.end(), quoted); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

TEST_F(Embedder, EveryFileInByteOrder) {
  // Bytes decide the order: the digit in 404.html sorts before letters, and app.css before app.js.
  EXPECT_EQ(table_paths(embed()), (std::vector<std::string>{"404.html", "assets/app.css", "assets/app.js",
                                                            "assets/logo.svg", "favicon.ico", "index.html",
                                                            "legacy/index.html", "settings/index.html",
                                                            "settings/index.txt"}));
}

TEST_F(Embedder, InlineScriptHashesMatchOpenSsl) {
  // printf '%s' SCRIPT_TEXT | openssl dgst -sha256 -binary | base64, for each inline script of the
  // fixture pages in document order (settings/index.html has CRLF line ends: hashed as LF).
  std::string src = embed();
  EXPECT_EQ(hashes_of(src, "index.html"), (std::vector<std::string>{
                                              "'sha256-XTkhCU58TENfof2Q50+SbZcGx8OM8NvM6OJS7Y3EXDE='",
                                              "'sha256-B9Dk9koh//zgdj3RQOzhgql/BdIHVcgWWmAfxKkHzlU='",
                                              "'sha256-YqiF1B9nEehKmohOzp8YkalqXBloxJCOVoZuh1/uRiY='",
                                              "'sha256-myFEEvxP/KttpsoSoq8LJsFKz79Or19XAs85isb35zQ='",
                                          }));
  EXPECT_EQ(hashes_of(src, "settings/index.html"),
            std::vector<std::string>{"'sha256-yv6HYGdXLYCtMwJPYoXd5L1HLNBQmyBKXbQYCRP5M4o='"});
  // legacy/index.html: a script wrapped in "<!-- -->" that writes a "<script>...</script>" string.
  EXPECT_EQ(hashes_of(src, "legacy/index.html"),
            std::vector<std::string>{"'sha256-alJY05NTkAzqP7+66aF31o4Icz5hTvEm2bp181hAAWo='"});
  // An empty result also proves that the entry exists, since a missing one would give the marker
  // text.
  EXPECT_EQ(hashes_of(src, "404.html"), std::vector<std::string>{});
}

TEST_F(Embedder, HostScriptsAreTextWithTheirHashes) {
  std::string src = embed();
  // printf 'window.b = 1;\n' | openssl dgst -sha256 -binary | base64
  EXPECT_NE(src.find(R"({"bridge.js", {s0, 14}, "'sha256-)"), std::string::npos) << src;
  // 17 is the byte count of the script text itself, with its two backslashes and the newline, not
  // of the escaped literal.
  EXPECT_NE(src.find(R"({"link_rule.js", {s1, 17}, "'sha256-)"), std::string::npos);
  EXPECT_EQ(src.find("notes.txt"), std::string::npos);
  EXPECT_NE(src.find(R"("window.l = \"\\\\\";\n")"), std::string::npos) << "quotes and backslashes escaped";
}

TEST_F(Embedder, SameInputSameOutput) {
  std::string first = embed();
  EXPECT_EQ(embed(), first);
}

TEST_F(Embedder, RefusesBadInput) {
  fs::path out = dir.path() / "refused.cpp";
  // Same file name as in the scripts folder, so the lookup by name would be ambiguous.
  write(dir.path() / "dup" / "bridge.js", "x");
  EXPECT_NE(run({"--out", out.string(), "--web", (dir.path() / "no-web").string()}), 0);
  EXPECT_NE(run({"--out", out.string(), "--web", kFixtureWeb.string(), "--scripts", scripts.string(), "--scripts",
                 (dir.path() / "dup").string()}),
            0)
      << "two host scripts with one name";
  EXPECT_NE(run({"--web", kFixtureWeb.string()}), 0);
  EXPECT_NE(run({"--out", out.string(), "--web", kFixtureWeb.string(), "--bogus", "x"}), 0);
  // Checked after all the runs: none of the refusals may leave an output file behind.
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace vantoro::assets
