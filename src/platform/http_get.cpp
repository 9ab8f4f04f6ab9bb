#include "platform/http_get.hpp"

#include <mutex>
#include <thread>

#include "platform/curl_library.hpp"

namespace platform {
namespace {

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Runs the transfer in steps of at most 50 ms, so a let-go handle stops it within one step.
CURLcode Perform(const CurlApi& api, CURL* curl, const HttpGet::State& state) {
    CURLM* multi = api.multiInit();
    if (!multi) return CURLE_FAILED_INIT;
    api.multiAddHandle(multi, curl);
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (running && !state.abort.load()) {
        if (api.multiPerform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!running) {
            int left = 0;
            while (CURLMsg* message = api.multiInfoRead(multi, &left))
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            break;
        }
        api.multiPoll(multi, nullptr, 0, 50, nullptr);
    }
    api.multiRemoveHandle(multi, curl);
    api.multiCleanup(multi);
    return result;
}

void Run(std::shared_ptr<HttpGet::State> state, std::string url, long timeoutMs) {
    // Loaded here, on the request's own thread, the first time.
    const CurlApi* api = Curl();
    CURL* curl = api ? api->easyInit() : nullptr;
    bool failed = true;
    if (curl) {
        api->easySetopt(curl, CURLOPT_URL, url.c_str());
        api->easySetopt(curl, CURLOPT_HTTPGET, 1L);
        api->easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
        api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        api->easySetopt(curl, CURLOPT_FAILONERROR, 1L);
        // Only web addresses: no file:, no other scheme an outside address could name.
        api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
        api->easySetopt(curl, CURLOPT_WRITEFUNCTION, Discard);  // the body is not used
        CURLcode code = Perform(*api, curl, *state);
        long status = 0;
        api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        state->status.store(status);
        failed = code != CURLE_OK;
        api->easyCleanup(curl);
    }
    state->failed.store(failed);
    state->done.store(true);
}

}  // namespace

std::shared_ptr<HttpGet> HttpGet::Start(const std::string& url, double timeoutSeconds) {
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
