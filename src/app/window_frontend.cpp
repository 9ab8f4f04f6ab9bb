#include "app/window_frontend.hpp"

namespace corvain {

struct WindowFrontend::Impl {};

std::unique_ptr<WindowFrontend> WindowFrontend::Open(Game&, const Options&, std::string& error) {
    error = "the window is not ready yet; use --headless";
    return nullptr;
}

WindowFrontend::WindowFrontend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowFrontend::~WindowFrontend() = default;
void WindowFrontend::Frame() {}
bool WindowFrontend::Screenshot(const std::string&, std::string& error) {
    error = "no window";
    return false;
}
void WindowFrontend::RunUntilClosed() {}

}  // namespace corvain
