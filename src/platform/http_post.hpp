#pragma once
#include <string>

namespace platform {

// What a POST came back with: the HTTP status, or 0 and why no answer came.
struct HttpPostResult {
    int status = 0;
    std::string error;
    bool Succeeded() const { return status >= 200 && status < 300; }
};

// Sends one HTTP POST and waits for the answer (at most `timeoutSeconds`). Blocking, so callers
// run it off the game thread; one object may be used from one thread at a time.
class HttpPost {
public:
    virtual ~HttpPost() = default;
    virtual HttpPostResult Post(const std::string& url, const std::string& contentType,
                                const std::string& body, double timeoutSeconds) = 0;
};

}  // namespace platform
