// A small HTML tokenizer for the two things the host needs from a page: the text of its inline
// scripts (their hashes go into the security policy) and where the <head> content begins (where
// an injected script goes). Header-only so the build-time embedder, which does not link the core,
// shares this exact code with the server side.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantoro::assets::html {

namespace detail {

inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

inline bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

struct Attribute {
  std::string name;  // lower-cased
  std::string value;
};

struct StartTag {
  std::string name;  // lower-cased
  std::vector<Attribute> attributes;
  size_t end = 0;  // offset just past the closing '>' (or the end of input)
};

// Parses the start tag whose '<' is at `pos` (the caller checked that a letter follows).
inline StartTag parse_start_tag(std::string_view s, size_t pos) {
  StartTag tag;
  size_t i = pos + 1;
  while (i < s.size() && !is_space(s[i]) && s[i] != '/' && s[i] != '>') tag.name += lower(s[i++]);
  for (;;) {
    while (i < s.size() && (is_space(s[i]) || s[i] == '/')) ++i;
    if (i >= s.size()) break;
    if (s[i] == '>') {
      ++i;
      break;
    }
    Attribute attr;
    // The first character may be '=' (it then belongs to the name), as browsers do.
    attr.name += lower(s[i++]);
    while (i < s.size() && !is_space(s[i]) && s[i] != '/' && s[i] != '>' && s[i] != '=') attr.name += lower(s[i++]);
    size_t j = i;
    while (j < s.size() && is_space(s[j])) ++j;
    if (j < s.size() && s[j] == '=') {
      i = j + 1;
      while (i < s.size() && is_space(s[i])) ++i;
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        char q = s[i++];
        size_t close = s.find(q, i);
        if (close == std::string_view::npos) close = s.size();
        attr.value.assign(s.substr(i, close - i));
        i = close < s.size() ? close + 1 : close;
      } else {
        while (i < s.size() && !is_space(s[i]) && s[i] != '>') attr.value += s[i++];
      }
    } else {
      i = j;
    }
    bool seen = false;  // a repeated attribute is ignored, as browsers do
    for (const auto& a : tag.attributes) seen = seen || a.name == attr.name;
    if (!seen) tag.attributes.push_back(std::move(attr));
  }
  tag.end = i;
  return tag;
}

// Offset of the "</name" that closes raw text starting at `from` (followed by space, '/' or '>'),
// or the end of input.
inline size_t find_end_tag(std::string_view s, size_t from, std::string_view name) {
  for (size_t i = s.find("</", from); i != std::string_view::npos; i = s.find("</", i + 1)) {
    size_t after = i + 2 + name.size();
    if (after > s.size()) break;
    if (!iequals(s.substr(i + 2, name.size()), name)) continue;
    if (after == s.size() || is_space(s[after]) || s[after] == '/' || s[after] == '>') return i;
  }
  return s.size();
}

// True when `name` (case-insensitive) starts at `pos` and is followed by space, '/' or '>'.
inline bool tag_name_at(std::string_view s, size_t pos, std::string_view name) {
  size_t after = pos + name.size();
  if (after >= s.size() || !iequals(s.substr(pos, name.size()), name)) return false;
  return is_space(s[after]) || s[after] == '/' || s[after] == '>';
}

// Offset of the "</script" that ends a script element's text starting at `from`, or the end of
// input. Follows the parser's escaped states: inside "<!--", a "<script" starts a stretch where
// "</script>" does not end the element (old pages wrap document.write calls like that).
inline size_t find_script_end(std::string_view s, size_t from) {
  enum { Data, Escaped, DoubleEscaped } state = Data;
  size_t i = from;
  while (i < s.size()) {
    if (s[i] == '<') {
      if (state == Data && s.compare(i, 4, "<!--") == 0) {
        state = Escaped;
        i += 2;  // the two dashes may also close it again ("<!-->")
        continue;
      }
      if (i + 1 < s.size() && s[i + 1] == '/' && tag_name_at(s, i + 2, "script")) {
        if (state != DoubleEscaped) return i;
        state = Escaped;
        i += 8;
        continue;
      }
      if (state == Escaped && tag_name_at(s, i + 1, "script")) {
        state = DoubleEscaped;
        i += 7;
        continue;
      }
    } else if (state != Data && s.compare(i, 3, "-->") == 0) {
      state = Data;
      i += 3;
      continue;
    }
    ++i;
  }
  return s.size();
}

// Elements whose content is not markup: a "<script>" inside them is just text.
inline bool is_raw_text(std::string_view name) {
  for (std::string_view n : {"style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"})
    if (name == n) return true;
  return false;
}

// The script text as the browser hashes it: the parser turns CR LF and lone CR into LF and NUL
// into U+FFFD before the script sees its source.
inline std::string normalize_script_text(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else if (c == '\0') {
      out += "\xEF\xBF\xBD";
    } else {
      out += c;
    }
  }
  return out;
}

struct Visitor {
  virtual ~Visitor() = default;
  // Return false to stop the scan.
  virtual bool start_tag(const StartTag& tag, size_t lt) { return true; }
  virtual bool script(const StartTag& tag, std::string_view raw_text) { return true; }
};

inline void scan(std::string_view s, Visitor& v) {
  size_t i = 0;
  while (i < s.size()) {
    size_t lt = s.find('<', i);
    if (lt == std::string_view::npos || lt + 1 >= s.size()) return;
    char next = s[lt + 1];
    if (s.compare(lt, 4, "<!--") == 0) {
      size_t close = s.find("-->", lt + 4);
      // "<!-->" and "<!--->" are complete (empty) comments.
      if (s.compare(lt, 5, "<!-->") == 0) close = lt + 2;
      else if (s.compare(lt, 6, "<!--->") == 0) close = lt + 3;
      if (close == std::string_view::npos) return;
      i = close + 3;
    } else if (next == '!' || next == '?') {
      size_t close = s.find('>', lt + 2);
      if (close == std::string_view::npos) return;
      i = close + 1;
    } else if (next == '/') {
      if (lt + 2 < s.size() && is_alpha(s[lt + 2])) {
        size_t close = s.find('>', lt + 2);
        if (close == std::string_view::npos) return;
        i = close + 1;
      } else {
        i = lt + 2;  // "</>" and "</ " are text or bogus comments; nothing to find there
      }
    } else if (is_alpha(next)) {
      StartTag tag = parse_start_tag(s, lt);
      if (!v.start_tag(tag, lt)) return;
      i = tag.end;
      if (tag.name == "script") {
        size_t close = find_script_end(s, i);
        if (!v.script(tag, s.substr(i, close - i))) return;
        i = close;
      } else if (tag.name == "plaintext") {
        return;
      } else if (is_raw_text(tag.name)) {
        i = find_end_tag(s, i, tag.name);
      }
    } else {
      i = lt + 1;
    }
  }
}

}  // namespace detail

// The text of every <script> element without a src attribute, in document order, normalized the
// way the browser sees it (so its hash matches the one the browser computes).
inline std::vector<std::string> inline_scripts(std::string_view html) {
  struct Collect : detail::Visitor {
    std::vector<std::string> out;
    bool script(const detail::StartTag& tag, std::string_view raw) override {
      for (const auto& a : tag.attributes)
        if (a.name == "src") return true;
      out.push_back(detail::normalize_script_text(raw));
      return true;
    }
  } c;
  detail::scan(html, c);
  return std::move(c.out);
}

// Where a script must go to run before every other script of the page: just after the <head>
// start tag; without one, after <html>; without that, after the doctype; else at the start.
inline size_t head_insert_offset(std::string_view html) {
  struct Find : detail::Visitor {
    std::optional<size_t> head, root;
    bool start_tag(const detail::StartTag& tag, size_t) override {
      if (tag.name == "head") {
        head = tag.end;
        return false;
      }
      if (tag.name == "html" && !root) {
        root = tag.end;
        return true;
      }
      return tag.name == "html";  // any other element means the head was implied
    }
  } f;
  detail::scan(html, f);
  if (f.head) return *f.head;
  if (f.root) return *f.root;
  // Skip leading whitespace, comments and the doctype so the page stays in standards mode.
  size_t i = 0;
  for (;;) {
    while (i < html.size() && detail::is_space(html[i])) ++i;
    if (html.compare(i, 4, "<!--") == 0) {
      size_t close = html.find("-->", i + 4);
      if (close == std::string_view::npos) return 0;
      i = close + 3;
    } else if (html.size() - i >= 9 && detail::iequals(html.substr(i, 9), "<!doctype")) {
      size_t close = html.find('>', i);
      if (close == std::string_view::npos) return 0;
      i = close + 1;
    } else {
      return i;
    }
  }
}

}  // namespace vantoro::assets::html
