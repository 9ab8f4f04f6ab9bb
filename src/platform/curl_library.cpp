/*
 * Loads libcurl at run time and fills a table of its functions. Curl runs Load once and keeps the
 * outcome, so a failure is final for the process. Load records its reason in a shared string,
 * which CurlLoadError returns.
 */
#include "platform/curl_library.hpp"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace platform {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

std::string& LoadError() {
    static std::string error;
    return error;
}

const CurlApi* Load() {
    // RTLD_NOW resolves undefined functions here, so a broken library fails at load and not in the
    // middle of a request.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        LoadError() =
            std::string("cannot load ") + kLibrary + (why ? std::string(": ") + why : std::string());
        return nullptr;
    }
    // Static, because callers keep using the returned pointer after Load ends.
    static CurlApi api;
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        // One missing function clears the flag for good, even if later lookups succeed.
        complete = complete && function;
    };
    find(api.easyInit, "curl_easy_init");
    find(api.easySetopt, "curl_easy_setopt");
    find(api.easyPerform, "curl_easy_perform");
    find(api.easyGetinfo, "curl_easy_getinfo");
    find(api.easyCleanup, "curl_easy_cleanup");
    find(api.easyReset, "curl_easy_reset");
    find(api.easyStrerror, "curl_easy_strerror");
    find(api.slistAppend, "curl_slist_append");
    find(api.slistFreeAll, "curl_slist_free_all");
    find(api.multiInit, "curl_multi_init");
    find(api.multiAddHandle, "curl_multi_add_handle");
    find(api.multiRemoveHandle, "curl_multi_remove_handle");
    find(api.multiPerform, "curl_multi_perform");
    find(api.multiPoll, "curl_multi_poll");
    find(api.multiInfoRead, "curl_multi_info_read");
    find(api.multiCleanup, "curl_multi_cleanup");
    using GlobalInit = CURLcode (*)(long);
    GlobalInit globalInit = nullptr;
    find(globalInit, "curl_global_init");
    // Must come before the start call below, whose pointer is null if its lookup failed.
    if (!complete) {
        LoadError() = std::string(kLibrary) + " lacks functions the game uses (too old?)";
        return nullptr;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        LoadError() = "libcurl did not start";
        return nullptr;
    }
    return &api;
}

}  // namespace

const CurlApi* Curl() {
    static std::once_flag once;
    static const CurlApi* api = nullptr;
    // Threads arriving during the first load wait for it to finish, then share its result.
    std::call_once(once, [] { api = Load(); });
    return api;
}

const char* CurlLoadError() {
    // Forces the load attempt first, so the text is settled before it is read; it is empty after a
    // success.
    Curl();
    return LoadError().c_str();
}

}  // namespace platform
