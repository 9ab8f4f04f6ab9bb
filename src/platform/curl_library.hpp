#pragma once
#include <curl/curl.h>

namespace platform {

// libcurl and the long chain of libraries behind it (TLS, HTTP/2, international names, Kerberos,
// LDAP) are loaded on the first request, not at start, where they would cost every start a few
// milliseconds. Only its types come from the header; its functions are looked up when it loads.
struct CurlApi {
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    void (*easyCleanup)(CURL*);
    void (*easyReset)(CURL*);
    const char* (*easyStrerror)(CURLcode);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
    CURLM* (*multiInit)();
    CURLMcode (*multiAddHandle)(CURLM*, CURL*);
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*multiPerform)(CURLM*, int*);
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
    CURLMsg* (*multiInfoRead)(CURLM*, int*);
    CURLMcode (*multiCleanup)(CURLM*);
};

// Loads and starts libcurl once, whichever client asks first (call it off the game thread: the
// load takes milliseconds). nullptr when it cannot be loaded; `Curl()` then stays nullptr.
const CurlApi* Curl();

// Why the last Curl() gave nullptr.
const char* CurlLoadError();

}  // namespace platform
