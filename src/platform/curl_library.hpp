#pragma once

namespace platform {

// libcurl wants one global start-up before the first handle, whichever client asks first.
void EnsureCurlStarted();

}  // namespace platform
