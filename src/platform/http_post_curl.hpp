#pragma once
#include "platform/http_post.hpp"

namespace platform {

// HttpPost on libcurl. Only http and https addresses are followed; redirects are not.
class CurlHttpPost final : public HttpPost {
public:
    CurlHttpPost();
    ~CurlHttpPost() override;
    CurlHttpPost(const CurlHttpPost&) = delete;
    CurlHttpPost& operator=(const CurlHttpPost&) = delete;

    HttpPostResult Post(const std::string& url, const std::string& contentType, const std::string& body,
                        double timeoutSeconds) override;

private:
    void* curl_ = nullptr;  // CURL*, kept for connection reuse
};

}  // namespace platform
