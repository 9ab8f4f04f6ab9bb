#include "platform/http_get.hpp"

#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "platform/curl_library.hpp"

namespace platform {
namespace {

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Runs the transfer in steps of at most 50 ms, so a let-go handle stops it within one step.
CURLcode Perform(CURL* curl, const HttpGet::State& state) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_FAILED_INIT;
    curl_multi_add_handle(multi, curl);
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (running && !state.abort.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!running) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

void Run(std::shared_ptr<HttpGet::State> state, std::string url, long timeoutMs) {
    CURL* curl = curl_easy_init();
    bool failed = true;
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        // Only web addresses: no file:, no other scheme an outside address could name.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);  // the body is not used
        CURLcode code = Perform(curl, *state);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        state->status.store(status);
        failed = code != CURLE_OK;
        curl_easy_cleanup(curl);
    }
    state->failed.store(failed);
    state->done.store(true);
}

}  // namespace

std::shared_ptr<HttpGet> HttpGet::Start(const std::string& url, double timeoutSeconds) {
    EnsureCurlStarted();
    auto state = std::make_shared<State>();
    long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    try {
        // The worker holds the state, so a handle let go early leaves it nothing to wait for.
        std::thread(Run, state, url, timeoutMs).detach();
    } catch (...) {
        state->failed.store(true);
        state->done.store(true);
    }
    return std::make_shared<HttpGet>(state);
}

std::shared_ptr<HttpGet> HttpGet::Failed() {
    auto state = std::make_shared<State>();
    state->failed.store(true);
    state->done.store(true);
    return std::make_shared<HttpGet>(state);
}

}  // namespace platform
