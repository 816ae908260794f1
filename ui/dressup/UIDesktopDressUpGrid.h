#pragma once

// The grids of the desktop dress-up screen, one per kind (backgrounds, signature lines,
// portraits, portrait frames), written once over the record type and instantiated per kind.
//
// - UIDesktopDressUpGrid: every record of its kind, by Order (equal orders in no agreed order);
//   Refresh redraws and scrolls to the chosen record's cell.
// - UIDesktopDressUpItem: a cell. Owned: highlighted and enlarged when chosen, the "new" mark
//   while the item is unread. Locked: its price, or the short text saying how else it is
//   obtained. A chosen, owned cell announces its record as the desktop's preview every time it
//   is drawn or reached by a selection. A tap on a locked cell opens the unlock panel; on an owned
//   one it clears the "new" mark and chooses it; on the chosen one it changes nothing.
// - The kinds' holders hand each drawn model to their cell and reset the cell before it is
//   recycled.

#include <cstdint>
#include <memory>
#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/lists/OsaBaseGridAdapter.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class ItemBase;
}  // namespace TK::GameBase
namespace Brevant::Config {
class DressUpUnlockMapConfig;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::UI::Shop {
class UIPaymentInfo;
template <class T>
class ListSelector;
}  // namespace Brevant::UI::Shop

namespace Brevant::UI::DressUp {

class UIDesktopDressUpItemDetail;

// ---- model ----

template <class TConfig>
struct UIDesktopDressUpItemModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIDesktopDressUpItemModel, TK::OsaExtensions::OsaBaseModel)
    const TConfig* Config = nullptr;
    // By the records' Order, ascending.
    int CompareTo(const UIDesktopDressUpItemModel& other) const {
        const int a = Config ? Config->Order : 0, b = other.Config ? other.Config->Order : 0;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
};

// ---- cell ----

template <class TConfig>
class UIDesktopDressUpItem : public Engine::Component {
    ENGINE_TYPE(UIDesktopDressUpItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopDressUpItem>& t);
    void Construct(TK::GameBase::IItemGetter& items, Shop::ListSelector<TConfig>& selector, Engine::SignalBus& bus,
                   UIDesktopDressUpItemDetail* detail, Config::DressUpUnlockMapConfig* unlockMap);

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goLocked;
    Engine::Ref<Engine::Text> txtCanNotPurchasedDesc;
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Shop::UIPaymentInfo> uiPaymentInfo;
    Engine::Ref<Engine::GameObject> goNew;
    // Every kind has these: the cell's backing and its two looks, and the record's name.
    Engine::Ref<Engine::Image> imgBg;
    std::string spSelectedBg;
    std::string spUnSelectedBg;
    Engine::Ref<Engine::Text> txtName;

    void Setup(const TConfig* record);
    void OnBeforeRecycle();
    void OnClick();
    void OnSelectItem(const TConfig* chosen);
    void RefreshUnlockState();
    virtual void RefreshSelectedState(bool selected, bool immediately);

    const TConfig* Record() const { return config_; }
    // The owned item of the record, or null.
    TK::GameBase::ItemBase* Item() const;
    bool ShowsSelected() const { return shownSelected_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Draws the record (its picture or line, its name).
    virtual void InitUI() = 0;
    // Fires the kind's preview signal with the record.
    virtual void Preview() = 0;
    virtual const char* LogOwner() const = 0;

    Engine::SignalBus* bus_ = nullptr;
    const TConfig* config_ = nullptr;

private:
    void Listen();
    void StopListening();

    TK::GameBase::IItemGetter* items_ = nullptr;
    Shop::ListSelector<TConfig>* selector_ = nullptr;
    UIDesktopDressUpItemDetail* detail_ = nullptr;
    const Config::DressUpUnlockMapConfig* unlockMap_ = nullptr;
    Engine::EventHandlerId selectToken_{};
    Engine::SignalConnection picked_;
    Engine::TweenHandle scale_;
    bool shownSelected_ = false;
    bool listening_ = false;
};

// ---- holders ----

class UIDesktopDressUpViewHolder : public TK::OsaExtensions::OsaBaseCellViewsHolder {
    ENGINE_TYPE(UIDesktopDressUpViewHolder, TK::OsaExtensions::OsaBaseCellViewsHolder)
public:
    void UpdateViews(TK::OsaExtensions::OsaBaseModel&) override {}
    void OnBeforeRecycledOrDisabled() override {}
};

template <class TConfig, class TModel, class TItem>
class UIDesktopDressUpKindViewHolder : public UIDesktopDressUpViewHolder {
public:
    using Cell = TItem;
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    void OnBeforeRecycledOrDisabled() override;

    Engine::Ref<TItem> cell;
};

// ---- grid ----

template <class TModel, class TViewHolder, class TConfig>
class UIDesktopDressUpGrid
    : public TK::OsaExtensions::OsaBaseGridAdapter<TModel, TK::OsaExtensions::OsaBaseGridParams, TViewHolder> {
    using Base = TK::OsaExtensions::OsaBaseGridAdapter<TModel, TK::OsaExtensions::OsaBaseGridParams, TViewHolder>;
    ENGINE_TYPE(UIDesktopDressUpGrid, Base)
public:
    using ModelList = typename Base::ModelList;

    static void DescribeType(Engine::TypeBuilder<UIDesktopDressUpGrid>&) {}
    void Construct(Config::Helper::ConfigCollectionFactory& records, Shop::ListSelector<TConfig>& selector) {
        records_ = &records;
        selector_ = &selector;
    }

    ModelList Models;

    void InitModels();
    void ReleaseModels() { Models.clear(); }
    // Draws the models now when the grid is ready, else once it becomes so.
    void Refresh();
    void RefreshGrid();
    // Where the record sits in Models, or -1.
    int IndexOf(std::int32_t id) const;
    // The cell drawing that record now, or null.
    typename TViewHolder::Cell* VisibleCell(std::int32_t id) const;

private:
    Config::Helper::ConfigCollectionFactory* records_ = nullptr;
    Shop::ListSelector<TConfig>* selector_ = nullptr;
};

// ---- the four kinds ----

#define BREVANT_DESKTOP_DRESS_UP_KIND(Prefix, Record)                                                             \
    struct Prefix##Model final : UIDesktopDressUpItemModel<Config::Record> {                                     \
        ENGINE_TYPE(Prefix##Model, UIDesktopDressUpItemModel<Config::Record>)                                    \
    };                                                                                                            \
    class Prefix##Item;                                                                                           \
    class Prefix##ViewHolder final : public UIDesktopDressUpKindViewHolder<Config::Record, Prefix##Model, Prefix##Item> { \
        ENGINE_TYPE(Prefix##ViewHolder, UIDesktopDressUpViewHolder)                                               \
    };

BREVANT_DESKTOP_DRESS_UP_KIND(UIDesktopBg, DesktopBackgroundConfig)
BREVANT_DESKTOP_DRESS_UP_KIND(UIDesktopLine, DesktopLineConfig)
BREVANT_DESKTOP_DRESS_UP_KIND(UIDesktopPortrait, PortraitConfig)
BREVANT_DESKTOP_DRESS_UP_KIND(UIDesktopPortraitBox, PortraitBoxConfig)
#undef BREVANT_DESKTOP_DRESS_UP_KIND

class UIDesktopBgItem final : public UIDesktopDressUpItem<Config::DesktopBackgroundConfig> {
    ENGINE_TYPE(UIDesktopBgItem, UIDesktopDressUpItem<Config::DesktopBackgroundConfig>)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopBgItem>& t) { t.Field("imgIcon", &UIDesktopBgItem::imgIcon); }
    Engine::Ref<Engine::Image> imgIcon;

protected:
    void InitUI() override;
    void Preview() override;
    const char* LogOwner() const override { return "UIDesktopDressUpItemDetail"; }
};

class UIDesktopLineItem final : public UIDesktopDressUpItem<Config::DesktopLineConfig> {
    ENGINE_TYPE(UIDesktopLineItem, UIDesktopDressUpItem<Config::DesktopLineConfig>)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopLineItem>& t) { t.Field("txtLine", &UIDesktopLineItem::txtLine); }
    Engine::Ref<Engine::Text> txtLine;

protected:
    void InitUI() override;
    void Preview() override;
    const char* LogOwner() const override { return "UIDesktopDressUpItemDetail"; }
};

class UIDesktopPortraitItem final : public UIDesktopDressUpItem<Config::PortraitConfig> {
    ENGINE_TYPE(UIDesktopPortraitItem, UIDesktopDressUpItem<Config::PortraitConfig>)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopPortraitItem>& t) {
        t.Field("imgPortrait", &UIDesktopPortraitItem::imgPortrait);
    }
    Engine::Ref<Engine::Image> imgPortrait;

protected:
    void InitUI() override;
    void Preview() override;
    const char* LogOwner() const override { return "UIDesktopDressUpItemDetail"; }
};

class UIDesktopPortraitBoxItem final : public UIDesktopDressUpItem<Config::PortraitBoxConfig> {
    ENGINE_TYPE(UIDesktopPortraitBoxItem, UIDesktopDressUpItem<Config::PortraitBoxConfig>)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopPortraitBoxItem>& t) {
        t.Field("imgPortraitBox", &UIDesktopPortraitBoxItem::imgPortraitBox);
    }
    Engine::Ref<Engine::Image> imgPortraitBox;

protected:
    void InitUI() override;
    void Preview() override;
    const char* LogOwner() const override { return "UIDesktopDressUpItemDetail"; }
};

#define BREVANT_DESKTOP_DRESS_UP_GRID(Prefix, Record)                                                            \
    class Prefix##Grid final : public UIDesktopDressUpGrid<Prefix##Model, Prefix##ViewHolder, Config::Record> { \
        ENGINE_TYPE(Prefix##Grid, UIDesktopDressUpGrid<Prefix##Model, Prefix##ViewHolder, Config::Record>)        \
    public:                                                                                                     \
        static void DescribeType(Engine::TypeBuilder<Prefix##Grid>&) {}                                         \
    };

BREVANT_DESKTOP_DRESS_UP_GRID(UIDesktopBg, DesktopBackgroundConfig)
BREVANT_DESKTOP_DRESS_UP_GRID(UIDesktopLine, DesktopLineConfig)
BREVANT_DESKTOP_DRESS_UP_GRID(UIDesktopPortrait, PortraitConfig)
BREVANT_DESKTOP_DRESS_UP_GRID(UIDesktopPortraitBox, PortraitBoxConfig)
#undef BREVANT_DESKTOP_DRESS_UP_GRID

}  // namespace Brevant::UI::DressUp
