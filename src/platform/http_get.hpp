#pragma once
#include <atomic>
#include <memory>
#include <string>

namespace platform {

// One HTTP GET running in the background. The game polls Done() from the main loop; letting go
// of the last handle (or Abort) stops the transfer, and the worker cleans up after itself.
class HttpGet {
public:
    struct State {
        std::atomic<bool> done{false};
        std::atomic<bool> failed{false};
        std::atomic<bool> abort{false};
        std::atomic<long> status{0};
    };

    // Starts a GET of `url` that gives up after `timeoutSeconds` (connection included).
    static std::shared_ptr<HttpGet> Start(const std::string& url, double timeoutSeconds);
    // A request that has already failed (no network service, a bad address).
    static std::shared_ptr<HttpGet> Failed();

    explicit HttpGet(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~HttpGet() { Abort(); }
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    bool Done() const { return state_->done.load(); }
    // An error of any kind: no answer, the time-out, an HTTP error status.
    bool Error() const { return state_->failed.load(); }
    long Status() const { return state_->status.load(); }
    void Abort() { state_->abort.store(true); }

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
