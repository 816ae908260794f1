/*
 * Defines the dialog names once, as a macro list that is expanded wherever the names are needed:
 * to declare the constants, to define them, and to fill DefinedTypes in the source file. Adding a
 * name to the list therefore updates all three. A value wraps an optional text, and its comparison
 * and hash both work on that optional, so it can serve as a key in unordered containers. Values
 * are not limited to the list: text from an asset or a template may give a name that is not
 * defined here.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The dialog names, in their authored order. A name is only a key of the dialog mapping
// asset: several templates may carry one dialog class.
#define BREVANT_UI_DIALOG_TYPES(X)                                                                           \
    X(NotSpecified)                                                                                          \
    X(UIContactIntro) X(UIShowFileImage) X(UIFileItemIntro) X(UIUserAgreement) X(UIUserAgreementHalvorn) X(  \
        UILoginByPhone) X(UIRegisterByPhone) X(UIResetPassword) X(UIUnderageTip) X(UIRealNameAuth)           \
        X(UILoadingIndicator) X(UIReviewDialogueTree) X(UIQuitGameTip) X(UIMailDetail) X(                    \
            UIMailDetailHasRewards) X(UINotice) X(UIAllStaff) X(UIStoryList) X(UIEditDressUp)                \
            X(UIRecordedUtteranceList) X(UISendFlower) X(UIVent) X(UIScheduleSceneChat) X(                   \
                UINotRecordSceneChat) X(UIUploadArchive) X(UIExchangeHpToPeep) X(UICurrencyShortage)         \
                X(UIRealNameAuth3rdParty) X(UIUserBlockedTip) X(UIHpSource) X(UIGCoinSource) X(UIUpdateApp)  \
                    X(UIContactUs) X(UIExchangeRewards) X(UIConfirmToUploadArchive) X(UINewbieGiftPack) X(   \
                        UIExchangeHpByGCoin) X(UIWAMGameMenu) X(UIWAMGameMenuLWY) X(UIWAMGamePause)          \
                        X(UIWAMGameOver) X(UIWAMAddTime) X(DoubleReward812) X(UISeasonHpCommodity) X(        \
                            UIRechargeAcquiredDefault) X(UIRechargeAcquiredGift) X(UIShareErrorLog)          \
                            X(UICommonHelpTip) X(UICommonMessageTipSmall) X(UIUnlockDressUpItem) X(          \
                                UIAnonymousChatList) X(UIAnonymousChatRoom) X(UIDifferentViewSceneChat)      \
                                X(UIEditDesktopDressUp) X(UIUnlockIllustration) X(UIFullScreenIllustration)  \
                                    X(UIShareIllustration) X(UIBill) X(UIInteractionPointDetail) X(          \
                                        UIWaysToObtainInteractionPoint) X(UIInteractionPointLevelUp)         \
                                        X(UIInteractionRoom) X(UIMeet) X(UIContactCalendar) X(               \
                                            UISaunterMeetEventSceneChat) X(UISaunterLocationSceneChat)       \
                                            X(UISaunterLocationDetail) X(UIVipSaunterLocationDetail) X(      \
                                                UISaunterMap) X(UIAcquireGift) X(UIAcquireMeetGift)          \
                                                X(UIConfirmToUnregister) X(UIQuizChat) X(                    \
                                                    UIUnlockAnonymousChat) X(UIQixiEvent) X(UIChunjieEvent)  \
                                                    X(UIHideAndSeekEvent) X(UIMarketingEvent) X(             \
                                                        UIHideAndSeekFoundTip) X(UIChunjieSignInEvent)       \
                                                        X(UISlapGame) X(UICommonConfirmDialog) X(            \
                                                            UICommonAcquireItem) X(UICommonAcquireCurrency)  \
                                                            X(UIChunjieFireHelp) X(UIMemorySceneChat) X(     \
                                                                UIEndSceneChat) X(UISpecialChatRoom)         \
                                                                X(UIShowEnd) X(UIScheduleReplayEndSceneChat) \
                                                                    X(UIMemoryReplayEndSceneChat)            \
                                                                        X(UIConfirmToReplayEndSchedule)    \
                                                                            X(UIAppointDetective) X(UIInvestigationProgressList) X(        \
                                                                                UIInvestigationResult) X(UIShowImage) X(UIInvestigationResultNoLead) \
                                                                                X(UILoadingInvestigationResult)

namespace Brevant::Defined {

// A dialog's name. A default value has no name at all, which differs from the empty name.
class UiDialogType {
public:
    // Leaves name_ without a value: Name() then gives the empty text and Hash() gives 0, yet the
    // value does not equal UiDialogType("").
    UiDialogType() = default;
    // Keeps the text; a missing text (null) becomes the empty name.
    explicit UiDialogType(std::string name) : name_(std::move(name)) {}
    // Takes string literals and possibly null pointers. Null has to be caught here, because
    // building a std::string from a null pointer is undefined.
    explicit UiDialogType(const char* name) : name_(name ? std::string(name) : std::string()) {}

    // Name() alone cannot tell a missing name from an empty one. UiDialogMappings::Find asks this
    // first, so a nameless value does not match a mapping whose Type is empty.
    bool HasName() const { return name_.has_value(); }
    // The empty text for a value without a name.
    const std::string& Name() const;

    // Ordinal comparison of the names; two values without a name are equal.
    bool operator==(const UiDialogType& other) const { return name_ == other.name_; }
    // Equal values must hash alike: two nameless values are equal and both give 0. A named value
    // that happened to hash to 0 would merely collide, since operator== still tells them apart.
    std::size_t Hash() const { return name_ ? std::hash<std::string>{}(*name_) : 0; }

    // "UiDialogTypeDefined." + Name.
    std::string ToString() const;

    // A missing or empty text gives NotSpecified; any other text that name, defined or not.
    static UiDialogType FromString(std::optional<std::string_view> text);

    // Every defined name, in authored order.
    static const std::vector<UiDialogType>& DefinedTypes();

// Only declares the constant, because the class is still incomplete at this point and cannot hold
// a member of its own type by value; the definitions follow after the class.
#define BREVANT_DECLARE_DIALOG(name) static const UiDialogType name;
    // Each listed name becomes a static member, so a name must be a valid identifier and may
    // appear only once; a repeat would not compile.
    BREVANT_UI_DIALOG_TYPES(BREVANT_DECLARE_DIALOG)
#undef BREVANT_DECLARE_DIALOG

private:
    // Empty means no name at all, which is a different state from holding an empty string.
    std::optional<std::string> name_;
};

// The # turns the identifier into its text, so UINotice holds "UINotice" and the two cannot drift
// apart. Renaming an entry therefore also changes the key that mapping assets and templates must
// use. Being inline, the definitions can sit in a header that many sources include and still be
// one object each.
#define BREVANT_DEFINE_DIALOG(name) inline const UiDialogType UiDialogType::name{#name};
BREVANT_UI_DIALOG_TYPES(BREVANT_DEFINE_DIALOG)
#undef BREVANT_DEFINE_DIALOG

}  // namespace Brevant::Defined

// Lets the standard unordered containers take UiDialogType as a key without naming a hasher. It
// has to be visible before the first such use.
template <>
struct std::hash<Brevant::Defined::UiDialogType> {
    std::size_t operator()(const Brevant::Defined::UiDialogType& t) const { return t.Hash(); }
};
