// libcurl, loaded on the first outbound call: most sessions make none, and the library drags in two
// TLS stacks, Kerberos and LDAP, all mapped and relocated at start if linked directly.
#pragma once

#include <curl/curl.h>

#include <string>

#include "error.hpp"

namespace vantoro::services::http {

// The few entry points the client uses, resolved from the loaded library.
struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// Loads `soname` and initialises it, once per process; the library stays loaded. The first outcome,
// success or failure, is kept. Without a name: the GnuTLS build of the system's libcurl, whose TLS
// stack the web view's network process has mapped already, else the OpenSSL build.
Result<const CurlLibrary*> curl_library(const char* soname = nullptr);

// The same without the once-per-process cache, for tests of the failure paths.
Result<CurlLibrary> load_curl_library(const char* soname);

}  // namespace vantoro::services::http
