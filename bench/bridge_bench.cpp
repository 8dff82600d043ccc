// Bridge message decoding: the keyless worst cases next to an ordinary keyed request, and a wide
// keyed object decoded by our reader next to the JSON library's own ordered parse.
//
//   bridge_bench [--reps N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "bridge/request.hpp"
#include "json.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

std::string nested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

std::string wide_object(size_t keys) {
  std::string s = "{";
  for (size_t i = 0; i < keys; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  return s + "}";
}

std::string numbers(size_t count) {
  std::string s = "[";
  for (size_t i = 0; i < count; ++i) s += i ? ",1" : "1";
  return s + "]";
}

std::string keyed(const std::string& args) {
  return std::string("{\"key\":\"") + kKey + "\",\"cmd\":\"app_version\",\"args\":" + args + "}";
}

std::string keyless(const std::string& args) { return "{\"cmd\":\"app_version\",\"args\":" + args + "}"; }

// Median wall time of `fn` in microseconds.
double median_us(int reps, const std::function<void()>& fn) {
  std::vector<double> t;
  for (int r = 0; r < reps; ++r) {
    auto start = Clock::now();
    fn();
    t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

double decode_us(int reps, const std::string& text) {
  return median_us(reps, [&] {
    auto r = vantoro::bridge::decode_request(text, kKey);
    if (r.index() > 1) std::abort();
  });
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 21;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc) reps = std::max(1, std::stoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--reps N]\n", argv[0]);
      return 2;
    }
  }
  const std::string base = keyed("{}");
  const double base_us = decode_us(reps, base);
  std::printf("median of %d decodes; ratio = time / the keyed app_version request (%.2f us)\n", reps, base_us);
  std::printf("%-44s %12s %12s %10s\n", "message", "bytes", "us", "ratio");
  auto line = [&](const char* name, const std::string& text) {
    double us = decode_us(reps, text);
    std::printf("%-44s %12zu %12.2f %9.1fx\n", name, text.size(), us, us / base_us);
    std::fflush(stdout);
  };
  line("keyed app_version", base);
  line("keyless, nested 50,000 levels", keyless("{\"x\":" + nested(50000) + "}"));
  line("keyless, object of 160,000 keys", keyless(wide_object(160000)));
  line("keyless, 60 MB array of numbers", keyless("{\"x\":" + numbers(30000000) + "}"));
  line("wrong key, 60 MB array of numbers",
       "{\"key\":\"ffffffffffffffffffffffffffffffff\",\"args\":{\"x\":" + numbers(30000000) + "}}");

  // With the key the work is linear: our reader against the library's ordered parse (which looks
  // every key up from the front of the object).
  std::printf("\n%-44s %12s %12s %12s %9s\n", "keyed wide object", "bytes", "ours us", "library us", "ratio");
  for (size_t keys : {2000, 20000}) {
    const std::string text = keyed(wide_object(keys));
    double ours = decode_us(reps, text);
    double lib = median_us(std::max(1, reps / 4), [&] { auto parsed = vantoro::Json::parse(text); (void)parsed; });
    std::printf("%-44s %12zu %12.2f %12.2f %8.2fx\n", (std::to_string(keys) + " keys").c_str(), text.size(), ours,
                lib, ours / lib);
    std::fflush(stdout);
  }
  return 0;
}
