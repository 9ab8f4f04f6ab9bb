#include "platform/http_post_curl.hpp"

#include <curl/curl.h>

#include <mutex>

#include "platform/curl_library.hpp"

namespace platform {
namespace {

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

CurlHttpPost::CurlHttpPost() {
    EnsureCurlStarted();
    curl_ = curl_easy_init();
}

CurlHttpPost::~CurlHttpPost() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

HttpPostResult CurlHttpPost::Post(const std::string& url, const std::string& contentType,
                                  const std::string& body, double timeoutSeconds) {
    HttpPostResult result;
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        result.error = "no HTTP client";
        return result;
    }
    curl_easy_reset(curl);
    std::string header = "Content-Type: " + contentType;
    curl_slist* headers = curl_slist_append(nullptr, header.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The address comes from the command line: only web schemes, no file:// or others.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int>(status);
    } else {
        result.error = curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    return result;
}

}  // namespace platform
