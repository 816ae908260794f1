#pragma once

// Until the clue screens exist: the text clue shows its text plain, the image clue its picture
// and shopping link, and the director only answers whether a search would start and tells when
// the pack reports all clues found (no tips, no hint button, no unlocking by tap).

#include "framework/images/UIAddressableImage.h"
#include "platform/core/Ref.h"
#include "platform/ui/text/Text.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/shop/UIJumpToRealShop.h"

namespace Brevant::UI::Clue {

class StandInUITextClue : public UITextClueWidget {
    ENGINE_TYPE(StandInUITextClue, UITextClueWidget)
public:
    static void DescribeType(Engine::TypeBuilder<StandInUITextClue>& t) {
        t.Field("txtContent", &StandInUITextClue::txtContent);
    }
    Engine::Ref<Engine::Text> txtContent;
    void Setup(const Config::TextClue* clue) override;
};

class StandInUIImageClue : public UIImageClueWidget {
    ENGINE_TYPE(StandInUIImageClue, UIImageClueWidget)
public:
    static void DescribeType(Engine::TypeBuilder<StandInUIImageClue>& t) {
        t.Field("addressableImage", &StandInUIImageClue::addressableImage)
            .Field("uiJumpToRealShop", &StandInUIImageClue::uiJumpToRealShop);
    }
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Shop::UIJumpToRealShop> uiJumpToRealShop;
    void Setup(const Config::ImageClue* clue, std::function<void(bool fromCache)> onLoaded) override;
};

class StandInUIClueDirector : public UIClueDirectorBase {
    ENGINE_TYPE(StandInUIClueDirector, UIClueDirectorBase)
public:
    bool Check(BusinessLogic::Clue::CluePack* pack) override;

protected:
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    BusinessLogic::Clue::CluePack* pack_ = nullptr;
    int subscription_ = 0;
};

}  // namespace Brevant::UI::Clue
