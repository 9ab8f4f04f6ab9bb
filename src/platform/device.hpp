#pragma once
#include <string>
#include <vector>

namespace platform {

// What the phone itself offers the game: its language, the app's id, opening an address in the
// browser or another app, and whether the network is reachable.
class Device {
public:
    virtual ~Device() = default;
    virtual std::string LanguageName() const = 0;
    virtual std::string PackageId() const = 0;
    virtual void OpenAddress(const std::string& address) = 0;
    virtual bool NetworkReachable() const = 0;
};

// Our stand-in: the language from the environment, addresses recorded and logged (the front end
// may hand them to the desktop), reachability set by the runner.
class LocalDevice : public Device {
public:
    std::string language = "English";
    std::string packageId = "com.corvain.detective";
    bool reachable = true;
    std::vector<std::string> opened;

    std::string LanguageName() const override { return language; }
    std::string PackageId() const override { return packageId; }
    void OpenAddress(const std::string& address) override;
    bool NetworkReachable() const override { return reachable; }
};

}  // namespace platform
