// The check of a pasted key's text: control characters never belong in a key.
#include "secrets/key_text.hpp"

namespace vantoro::secrets {

std::optional<std::string> key_text_problem(std::string_view key) {
  for (unsigned char c : key) {
    if (c == '\r' || c == '\n') return "Key contains a line break \xE2\x80\x94 paste the key alone, on one line.";
    if (c < 0x20 || c == 0x7F)
      return "Key contains a control character (such as a tab, NUL or DEL) \xE2\x80\x94 paste the key alone.";
  }
  return std::nullopt;
}

}  // namespace vantoro::secrets
