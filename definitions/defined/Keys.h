#pragma once

namespace Brevant::Defined {

struct FlagKeys {
    // Binding id of the daily flag of the detective market's preview animation.
    static constexpr const char* DailyDetectiveAnimation = "DailyDetectiveAnimation";
};

// Parts of in-game links: app + "://" + page ("vornchat://chat", "memoir://zhoumingxuan").
struct UrlKeys {
    static constexpr const char* AppVornChat = "vornchat";
    static constexpr const char* AppSchedule = "schedule";
    static constexpr const char* AppInvestigation = "investigation";
    static constexpr const char* AppMemoir = "memoir";
    static constexpr const char* AppDialogueTree = "dialogueTree";
    static constexpr const char* AppShop = "shop";
    static constexpr const char* AppBatterySmith = "batterySmith";
    static constexpr const char* AppEnd = "end";
    static constexpr const char* PageChat = "chat";
    static constexpr const char* PageTimeline = "timeline";
    static constexpr const char* PageContact = "contact";
    static constexpr const char* PageAboutMe = "me";
    static constexpr const char* PageZhoumingxuan = "zhoumingxuan";
    static constexpr const char* PageLiweiya = "liweiya";
    static constexpr const char* PageXiaoman = "xiaoman";
    static constexpr const char* PageSunruolan = "sunruolan";
};

// Names of persisted services. "KvStrBool" is also the binding id of the text-keyed flag
// map, and "Timer" the name handed to the timer service.
struct ArchiveKeys {
    static constexpr const char* Inventory = "Inventory";
    static constexpr const char* Timer = "Timer";
    static constexpr const char* KvStrBool = "KvStrBool";
    static constexpr const char* KvStrLong = "KvStrLong";
    static constexpr const char* KvIntBool = "KvIntBool";
    static constexpr const char* RedDotTree = "RedDotTree";
};

}  // namespace Brevant::Defined
