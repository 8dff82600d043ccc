// The content-security-policy source form of a script's SHA-256: 'sha256-BASE64'. Header-only so
// the build-time embedder and the servers compute it with the same code.
#pragma once

#include <openssl/evp.h>

#include <string>
#include <string_view>

namespace vantoro::assets {

inline std::string csp_sha256(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr) != 1) return {};
  unsigned char b64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
  int n = EVP_EncodeBlock(b64, digest, static_cast<int>(len));
  return "'sha256-" + std::string(reinterpret_cast<const char*>(b64), static_cast<size_t>(n)) + "'";
}

}  // namespace vantoro::assets
