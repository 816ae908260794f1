#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Brevant::Defined {

// A string-valued kind, compared ordinally by name.
class UIStringType {
public:
    UIStringType() = default;
    explicit UIStringType(std::string name) : Name(std::move(name)) {}
    explicit UIStringType(const char* name) : Name(name ? std::string(name) : std::string()) {}
    virtual ~UIStringType() = default;

    std::string Name;

    static const UIStringType NotSpecified;

    bool operator==(const UIStringType& other) const { return Name == other.Name; }
    std::size_t Hash() const { return std::hash<std::string>{}(Name); }
    // "UIStringType." + Name, also for subclasses.
    std::string ToString() const { return "UIStringType." + Name; }

    // A missing or empty text gives NotSpecified.
    static UIStringType FromString(std::optional<std::string_view> text);
};

inline const UIStringType UIStringType::NotSpecified{"NotSpecified"};

// The help-tip kinds; each names one help-tip file.
class UIHelpTipType : public UIStringType {
public:
    using UIStringType::UIStringType;

    static const UIHelpTipType WamGame;
    static const UIHelpTipType WamGameLWY;
    static const UIHelpTipType DetectiveApp;
    static const UIHelpTipType BatterySmithApp;
    static const UIHelpTipType QuizApp;

    static const std::vector<UIHelpTipType>& KnownTypes();
    // The known type of that exact name, or nothing.
    static const UIHelpTipType* FindKnown(std::string_view name);
};

inline const UIHelpTipType UIHelpTipType::WamGame{"WamGame"};
inline const UIHelpTipType UIHelpTipType::WamGameLWY{"WamGameLWY"};
inline const UIHelpTipType UIHelpTipType::DetectiveApp{"DetectiveApp"};
inline const UIHelpTipType UIHelpTipType::BatterySmithApp{"BatterySmithApp"};
inline const UIHelpTipType UIHelpTipType::QuizApp{"QuizApp"};

}  // namespace Brevant::Defined
