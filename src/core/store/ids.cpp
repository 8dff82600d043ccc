// Version-4 UUIDs from getrandom.
#include "store/ids.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace vantoro::store {

// Fills 16 bytes from the system's random source, stamps the version and variant bits over them
// and writes them out as hex.
Result<std::string> new_record_id() {
  unsigned char b[16];
  size_t got = 0;
  while (got < sizeof b) {
    ssize_t n = getrandom(b + got, sizeof b - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return HostError::io(std::strerror(errno));
    }
    // A call may return fewer bytes than asked, so the loop resumes after those received.
    got += static_cast<size_t>(n);
  }
  // 0xFF becomes 0x4F here and 0xBF in byte 8.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static const char* hex = "0123456789abcdef";
  std::string id;
  id.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += hex[b[i] >> 4];
    id += hex[b[i] & 15];
  }
  return id;
}

}  // namespace vantoro::store
