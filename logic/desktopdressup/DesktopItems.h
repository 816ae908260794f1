#pragma once

// The desktop's dress-up items. A newly acquired one lights its kind's red dot (background
// 902001029, line 902001026, portrait 902001027, portrait box 902001028, all under the
// desktop node 902001030), keyed by the item's id, until the edit screen has shown it: the
// unread flag is written to the node on every set.

#include "definitions/configs/PhoneConfigs.h"
#include "logic/dressup/ItemDressUpItem.h"
#include "platform/di/BindingId.h"

namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::DesktopDressUp {

template <class Record, int RedDotId>
class DesktopItem : public InteractiveRoom::DressUp::ItemDressUpItemOf<Record> {
    ENGINE_TYPE(DesktopItem, InteractiveRoom::DressUp::ItemDressUpItemOf<Record>)
public:
    using InteractiveRoom::DressUp::ItemDressUpItemOf<Record>::ItemDressUpItemOf;
    static constexpr int kRedDotId = RedDotId;
    void Construct(Engine::Id<RedDot::IRedDotNode*, RedDotId> node) { redDotNode = node.Get(); }
    void SetIsDirty(bool value) override;
    RedDot::IRedDotNode* RedDotNode() const { return redDotNode; }

private:
    RedDot::IRedDotNode* redDotNode = nullptr;
};

#define BREVANT_DESKTOP_ITEM(Class, Record, RedDotId)                   \
    class Class : public DesktopItem<Config::Record, RedDotId> {        \
        ENGINE_TYPE(Class, DesktopItem<Config::Record, RedDotId>)       \
    public:                                                             \
        using DesktopItem::DesktopItem;                                 \
    };
BREVANT_DESKTOP_ITEM(ItemDesktopBackground, DesktopBackgroundConfig, 902001029)
BREVANT_DESKTOP_ITEM(ItemDesktopLine, DesktopLineConfig, 902001026)
BREVANT_DESKTOP_ITEM(ItemPortrait, PortraitConfig, 902001027)
BREVANT_DESKTOP_ITEM(ItemPortraitBox, PortraitBoxConfig, 902001028)
#undef BREVANT_DESKTOP_ITEM

}  // namespace Brevant::BusinessLogic::DesktopDressUp
