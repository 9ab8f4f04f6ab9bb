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

// The English name of a POSIX locale's language ("de_DE.UTF-8" is "German"); "English" for an
// empty, "C" or "POSIX" locale, "Unknown" for a language the game has no name for.
std::string LanguageNameOfLocale(const std::string& locale);
// The process locale's language: LC_ALL, then LC_MESSAGES, then LANG; "English" when none is set.
std::string ProcessLanguageName();

// Our stand-in: the language from the process locale (the runner may override it), addresses recorded and
// logged (the front end may hand them to the desktop), reachability set by the runner.
class LocalDevice : public Device {
public:
    std::string language = ProcessLanguageName();
    std::string packageId = "com.corvain.detective";
    bool reachable = true;
    std::vector<std::string> opened;

    std::string LanguageName() const override { return language; }
    std::string PackageId() const override { return packageId; }
    void OpenAddress(const std::string& address) override;
    bool NetworkReachable() const override { return reachable; }
};

}  // namespace platform
