// dlopen of libcurl and the lookup of its entry points.
#include "services/curl_library.hpp"

#include <dlfcn.h>

#include <mutex>

namespace vantoro::services::http {
namespace {

template <class Fn>
bool resolve(void* handle, const char* name, Fn& out, std::string& missing) {
  out = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!out && missing.empty()) missing = name;
  return out != nullptr;
}

}  // namespace

Result<CurlLibrary> load_curl_library(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return HostError::msg(std::string("http client: libcurl could not be loaded: ") + (why ? why : soname));
  }
  CurlLibrary lib{};
  std::string missing;
  resolve(handle, "curl_global_init", lib.global_init, missing);
  resolve(handle, "curl_easy_init", lib.easy_init, missing);
  resolve(handle, "curl_easy_setopt", lib.easy_setopt, missing);
  resolve(handle, "curl_easy_perform", lib.easy_perform, missing);
  resolve(handle, "curl_easy_getinfo", lib.easy_getinfo, missing);
  resolve(handle, "curl_easy_cleanup", lib.easy_cleanup, missing);
  resolve(handle, "curl_easy_strerror", lib.easy_strerror, missing);
  resolve(handle, "curl_slist_append", lib.slist_append, missing);
  resolve(handle, "curl_slist_free_all", lib.slist_free_all, missing);
  if (!missing.empty()) {
    dlclose(handle);
    return HostError::msg(std::string("http client: ") + soname + " has no " + missing);
  }
  return lib;
}

Result<const CurlLibrary*> curl_library(const char* soname) {
  static std::once_flag once;
  static CurlLibrary lib{};
  static std::string failure;
  std::call_once(once, [soname] {
    auto loaded = soname ? load_curl_library(soname) : load_curl_library("libcurl-gnutls.so.4");
    if (!loaded && !soname) loaded = load_curl_library("libcurl.so.4");
    if (!loaded) {
      failure = loaded.error().cause;
      return;
    }
    lib = loaded.value();
    if (CURLcode rc = lib.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
      failure = std::string("http client: libcurl initialisation failed: ") + lib.easy_strerror(rc);
  });
  if (!failure.empty()) return HostError::msg(failure);
  return &lib;
}

}  // namespace vantoro::services::http
