/*
 * Sends a POST through libcurl and reduces the outcome to an HTTP status or an error text. The
 * handle is made on first use, kept in curl_ between posts and released by the destructor. Each
 * post sets its options afresh, blocks in the transfer and then frees its header list.
 */
#include "platform/http_post_curl.hpp"

#include "platform/curl_library.hpp"

namespace platform {
namespace {

// Claiming the full size tells libcurl the data was taken; a smaller number would end the transfer
// with a write error.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

CurlHttpPost::CurlHttpPost() = default;

CurlHttpPost::~CurlHttpPost() {
    if (curl_) Curl()->easyCleanup(static_cast<CURL*>(curl_));
}

HttpPostResult CurlHttpPost::Post(const std::string& url, const std::string& contentType,
                                  const std::string& body, double timeoutSeconds) {
    HttpPostResult result;
    // Loaded by the first post, on the delivery's thread; the handle is kept for its connection.
    const CurlApi* api = Curl();
    if (!api) {
        result.error = CurlLoadError();
        return result;
    }
    if (!curl_) curl_ = api->easyInit();
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        result.error = "no HTTP client";
        return result;
    }
    // Drops the previous post's options, among them the pointer to a header list already freed,
    // but keeps open connections.
    api->easyReset(curl);
    std::string header = "Content-Type: " + contentType;
    curl_slist* headers = api->slistAppend(nullptr, header.c_str());
    api->easySetopt(curl, CURLOPT_URL, url.c_str());
    // The address comes from the command line: only web schemes, no file:// or others.
    api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy the body, so it must outlive the transfer. The explicit size lets it
    // contain zero bytes.
    api->easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    api->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    api->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    CURLcode code = api->easyPerform(curl);
    // A 404 or a 302 also arrives here, because an HTTP error status is not a transfer failure by
    // default.
    if (code == CURLE_OK) {
        long status = 0;
        api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int>(status);
    } else {
        result.error = api->easyStrerror(code);
    }
    api->slistFreeAll(headers);
    return result;
}

}  // namespace platform
