#include "app/options.hpp"

#include <cstdlib>
#include <string_view>

namespace corvain {

std::string Usage() {
    return "usage: corvain [--headless] [--data-dir DIR] [--script FILE] [--frames N] [--verbose]\n"
           "               [--dump-store] [--fullscreen] [--size WxH] [--assets DIR]\n";
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/corvain";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/corvain";
    return ".corvain";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--dump-store") {
            o.dumpStore = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--data-dir" || a == "--script" || a == "--assets" || a == "--frames" ||
                   a == "--size") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--script") o.script = v;
            if (a == "--assets") o.assets = v;
            if (a == "--frames") {
                char* end = nullptr;
                long n = std::strtol(v, &end, 10);
                if (*v == '\0' || *end != '\0' || n < 0) {
                    error = "--frames needs a whole number, not '" + std::string(v) + "'";
                    return std::nullopt;
                }
                o.frames = n;
            }
            if (a == "--size") {
                int w = 0, h = 0;
                if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 100 || h < 100) {
                    error = "--size needs WIDTHxHEIGHT, for example 540x960";
                    return std::nullopt;
                }
                o.width = w;
                o.height = h;
            }
        } else if (a == "--help" || a == "-h") {
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}

}  // namespace corvain
