#pragma once
#include <string>

namespace state {

// Every key the game keeps in the settings store, with the defaults its readers pass. The exact
// text is the key: stored data of installed games depends on it.
struct GameState {
    // Case progress (integers).
    static constexpr const char* kNumberOfLevels = "Number of levels";
    static constexpr const char* kStartLevel = "Start Level";
    static constexpr const char* kCurrentLevel = "Current Level";
    static constexpr const char* kMaxCompleteLevel = "Max Complete Level";
    static constexpr const char* kTotalCompletedLevels = "Total Completed levels";
    static constexpr const char* kLastPlayedLevel = "LastPlayedLevel";
    static std::string EpisodeUnlock(int n) { return "Episode " + std::to_string(n) + " unlock"; }
    static std::string EpisodeResult(int n) { return "Episode " + std::to_string(n) + " result"; }
    static std::string LevelComplete(int n) { return "Level complete " + std::to_string(n); }

    // Points.
    static constexpr const char* kPoints = "points";
    // A change asked for and not yet applied (text "add N" or "remove N"), stored with the frame
    // that asked for it so a crash inside its second cannot drop it. Numbered in request order.
    static constexpr const char* kPendingPointsPrefix = "Pending points ";
    static std::string PendingPoints(int id) { return kPendingPointsPrefix + std::to_string(id); }

    // One-off flags (integers).
    static constexpr const char* kInitialized = "Initialized";
    static constexpr const char* kShowVideo = "show video";
    static constexpr const char* kLanguageSelected = "Language Selected";
    static constexpr const char* kRated = "Rated";
    static constexpr const char* kFollowedOnInsta = "Followed on insta";
    static constexpr const char* kPexmoorPressed = "Pexmoor pressed";
    static constexpr const char* kIsGreedyGame = "isGreedyGame";

    // Preferences: stored inverted, 0 or absent means on.
    static constexpr const char* kIsSoundEnabled = "isSoundEnabled";
    static constexpr const char* kIsMusicEnabled = "isMusicEnabled";
    static constexpr const char* kIsNotificationEnabled = "isNotificationEnabled";
    static constexpr const char* kCurrentLangCode = "currentLangCode";  // string

    // Sessions.
    static constexpr const char* kFirstOpenDate = "firstOpenDate";        // string
    static constexpr const char* kLastAccessedDate = "lastAccessedDate";  // string
    static constexpr const char* kLastPauseTime = "lastPauseTime";        // string
    static constexpr const char* kSessionCount = "sessionCount";
    static constexpr const char* kSessionOfDayPrefix = "sessionOfDay_";
    static std::string SessionOfDay(int year, int dayOfYear) {
        return kSessionOfDayPrefix + std::to_string(year) + "_" + std::to_string(dayOfYear);
    }
    static constexpr const char* kMaxLevel = "maxLevel";  // read only

    // Ours: 1 once the player has tapped a story to show it all, so the hint stops.
    static constexpr const char* kStoryTapUsed = "Story tap used";

    // Readers' defaults where they differ from 0.
    static constexpr int kFirstCase = 201;
    static constexpr int kLastCase = 400;
    static constexpr int kStartLevelDefault = 201;          // "Start Level"
    static constexpr int kPointsDefault = 3;                // header, display, boot, main menu play
    static constexpr int kPointsDefaultReminder = 5;        // reminder scheduler
    static constexpr int kPointsDefaultRewardCheck = 0;     // rewarded preload, reminder reward
    static constexpr int kNumberOfLevelsDefaultPlay = 400;  // main menu play, next-case step
    static constexpr int kCurrentLevelDefaultPlay = 201;    // main menu play
    static constexpr int kFirstRunPoints = 15;              // main menu's first run
};

}  // namespace state
