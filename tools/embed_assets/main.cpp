// Build-time embedder: compresses the web build into C++ source (the page asset table), records the
// inline-script hashes of every HTML page for the security policy, and embeds the host's own
// page-side scripts as text with their hashes.
//
//   embed_assets --out FILE.cpp --web WEB_DIST_DIR --scripts DIR [--scripts DIR...]
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../../src/core/assets/csp_hash.hpp"
#include "../../src/core/assets/html_scan.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path out;
  fs::path web;
  std::vector<fs::path> scripts;
};

bool parse_args(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "embed_assets: " << a << " needs a value\n";
      return false;
    }
    if (a == "--out") o.out = argv[++i];
    else if (a == "--web") o.web = argv[++i];
    else if (a == "--scripts") o.scripts.emplace_back(argv[++i]);
    else {
      std::cerr << "embed_assets: unknown argument " << a << "\n";
      return false;
    }
  }
  if (o.out.empty() || o.web.empty()) {
    std::cerr << "usage: embed_assets --out FILE.cpp --web WEB_DIST_DIR [--scripts DIR]...\n";
    return false;
  }
  return true;
}

bool read_file(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(ss).str();
  return true;
}

bool has_extension(const fs::path& p, std::initializer_list<std::string_view> exts) {
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  for (auto x : exts)
    if (e == x) return true;
  return false;
}

// Quality 11 with the largest standard window: the output stays a plain Brotli stream that any
// decoder (and a browser, as Content-Encoding: br) accepts.
bool compress(const std::string& in, std::string& out, BrotliEncoderMode mode) {
  size_t size = BrotliEncoderMaxCompressedSize(in.size());
  if (size == 0) size = in.size() + 1024;
  out.resize(size);
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_MAX_WINDOW_BITS, mode, in.size(),
                             reinterpret_cast<const uint8_t*>(in.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data())))
    return false;
  out.resize(size);
  return true;
}

// A C++ string literal body. Every escape is three octal digits, so a following digit can never
// extend it; printable ASCII goes through as is.
void append_literal(std::string& out, std::string_view bytes, bool break_at_newlines) {
  static const char* oct = "01234567";
  size_t line = 0;
  out += '"';
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      line += 2;
    } else if (c == '\n' && break_at_newlines) {
      out += "\\n\"\n\"";
      line = 0;
      continue;
    } else if (c >= 0x20 && c < 0x7f && c != '?') {  // '?' escaped: no trigraph surprises on old compilers
      out += static_cast<char>(c);
      ++line;
    } else {
      out += '\\';
      out += oct[(c >> 6) & 7];
      out += oct[(c >> 3) & 7];
      out += oct[c & 7];
      line += 4;
    }
    if (line >= 160 && i + 1 < bytes.size()) {
      out += "\"\n\"";
      line = 0;
    }
  }
  out += '"';
}

// A file name as a one-line comment: no backslash (line splice) and no control bytes.
std::string comment_safe(std::string_view s) {
  std::string out;
  for (unsigned char c : s) out += (c < 0x20 || c == 0x7f || c == '\\') ? '_' : static_cast<char>(c);
  return out;
}

struct Entry {
  std::string path;  // relative, '/'-separated
  std::string compressed;
  size_t raw_size = 0;
  std::vector<std::string> hashes;
};

struct Script {
  std::string name;
  std::string text;
  std::string hash;
};

bool collect_web(const fs::path& root, std::vector<Entry>& entries) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::cerr << "embed_assets: web build folder " << root << " does not exist\n";
    return false;
  }
  std::vector<std::pair<std::string, fs::path>> files;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    files.emplace_back(fs::relative(it->path(), root, ec).generic_string(), it->path());
  }
  if (ec) {
    std::cerr << "embed_assets: reading " << root << ": " << ec.message() << "\n";
    return false;
  }
  std::sort(files.begin(), files.end());  // byte order: reproducible output
  for (const auto& [rel, full] : files) {
    Entry e;
    e.path = rel;
    std::string raw;
    if (!read_file(full, raw)) {
      std::cerr << "embed_assets: cannot read " << full << "\n";
      return false;
    }
    e.raw_size = raw.size();
    bool text = has_extension(full, {".html", ".htm", ".js", ".mjs", ".css", ".json", ".txt", ".svg", ".map"});
    BrotliEncoderMode mode = has_extension(full, {".woff2", ".woff", ".ttf"}) ? BROTLI_MODE_FONT
                             : text                                            ? BROTLI_MODE_TEXT
                                                                               : BROTLI_MODE_GENERIC;
    if (!compress(raw, e.compressed, mode)) {
      std::cerr << "embed_assets: cannot compress " << full << "\n";
      return false;
    }
    if (has_extension(full, {".html", ".htm"}))
      for (const auto& s : vantoro::assets::html::inline_scripts(raw)) e.hashes.push_back(vantoro::assets::csp_sha256(s));
    entries.push_back(std::move(e));
  }
  return true;
}

bool collect_scripts(const std::vector<fs::path>& dirs, std::vector<Script>& scripts) {
  std::map<std::string, fs::path> by_name;
  for (const auto& dir : dirs) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;  // a platform without its own scripts yet
    for (const auto& f : fs::directory_iterator(dir, ec)) {
      if (!f.is_regular_file() || f.path().extension() != ".js") continue;
      auto name = f.path().filename().string();
      if (by_name.count(name)) {
        std::cerr << "embed_assets: host script " << name << " exists in " << by_name[name].parent_path()
                  << " and " << dir << "\n";
        return false;
      }
      by_name[name] = f.path();
    }
    if (ec) {
      std::cerr << "embed_assets: reading " << dir << ": " << ec.message() << "\n";
      return false;
    }
  }
  for (const auto& [name, path] : by_name) {
    Script s;
    s.name = name;
    if (!read_file(path, s.text)) {
      std::cerr << "embed_assets: cannot read " << path << "\n";
      return false;
    }
    s.hash = vantoro::assets::csp_sha256(s.text);
    scripts.push_back(std::move(s));
  }
  return true;
}

std::string generate(const std::vector<Entry>& entries, const std::vector<Script>& scripts) {
  std::string out;
  out += "// Generated by embed_assets from the web build and the host scripts; do not edit.\n";
  out += "#include \"assets/asset_table.hpp\"\n\nnamespace vantoro::assets {\nnamespace {\n\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    out += "// " + comment_safe(e.path) + "\nconstexpr unsigned char d" + std::to_string(i) + "[] =\n";
    append_literal(out, e.compressed, false);
    out += ";\n";
    if (!e.hashes.empty()) {
      out += "constexpr std::string_view h" + std::to_string(i) + "[] = {";
      for (size_t k = 0; k < e.hashes.size(); ++k) out += (k ? ", \"" : "\"") + e.hashes[k] + "\"";
      out += "};\n";
    }
  }
  out += "\nconstexpr Asset kAssets[] = {\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    std::string n = std::to_string(i);
    out += "    {";
    append_literal(out, e.path, false);
    out += ", {d" + n + ", " + std::to_string(e.compressed.size()) + "}, " + std::to_string(e.raw_size) + ", " +
           (e.hashes.empty() ? std::string("{}") : "h" + n) + "},\n";
  }
  if (entries.empty()) out += "    {\"\", {}, 0, {}},\n";  // a zero-length array is not C++
  out += "};\n\n";
  for (size_t i = 0; i < scripts.size(); ++i) {
    out += "constexpr char s" + std::to_string(i) + "[] =\n";
    append_literal(out, scripts[i].text, true);
    out += ";\n";
  }
  out += "\nconstexpr HostScript kScripts[] = {\n";
  for (size_t i = 0; i < scripts.size(); ++i) {
    const auto& s = scripts[i];
    out += "    {";
    append_literal(out, s.name, false);
    out += ", {s" + std::to_string(i) + ", " + std::to_string(s.text.size()) + "}, \"" + s.hash + "\"},\n";
  }
  if (scripts.empty()) out += "    {\"\", \"\", \"\"},\n";
  out += "};\n\n}  // namespace\n\n";
  out += "std::span<const Asset> embedded_assets() { return {kAssets, " + std::to_string(entries.size()) + "}; }\n";
  out += "std::span<const HostScript> embedded_host_scripts() { return {kScripts, " + std::to_string(scripts.size()) +
         "}; }\n\n}  // namespace vantoro::assets\n";
  return out;
}

// Written beside the target and renamed over it, so a failed run never leaves half a file.
bool write_atomically(const fs::path& target, const std::string& text) {
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  fs::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
      std::cerr << "embed_assets: cannot write " << tmp << "\n";
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    std::cerr << "embed_assets: cannot replace " << target << ": " << ec.message() << "\n";
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse_args(argc, argv, o)) return 2;
  std::vector<Entry> entries;
  std::vector<Script> scripts;
  if (!collect_web(o.web, entries) || !collect_scripts(o.scripts, scripts)) return 1;
  if (!write_atomically(o.out, generate(entries, scripts))) return 1;
  return 0;
}
