#pragma once

// Authored parameters of the recycling lists and grids. The platform's list and grid settings are
// described here so that templates author them; the framework's parameter classes derive from them
// and are handed to the platform whole, so settings it gains later pass through unchanged.

#include "platform/content/ValueTypes.h"
#include "platform/core/Ref.h"
#include "platform/lists/GridAdapter.h"
#include "platform/lists/ListAdapter.h"
#include "platform/reflection/Type.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/widgets/ScrollRect.h"

ENGINE_ENUM(Engine::ListOrientation, Vertical, Horizontal);

template <>
struct Engine::TypeDescription<Engine::ListParams> {
    static constexpr std::string_view Name = "ListParams";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::ListParams>& t) {
        using P = Engine::ListParams;
        t.Field("content", &P::content).Field("viewport", &P::viewport).Field("orientation", &P::orientation);
        t.Field("spacing", &P::spacing).Field("paddingStart", &P::paddingStart).Field("paddingEnd", &P::paddingEnd);
        t.Field("defaultItemSize", &P::defaultItemSize).Field("scrollRect", &P::scrollRect);
        t.Field("loopItems", &P::loopItems);
    }
};

template <>
struct Engine::TypeDescription<Engine::GridParams> {
    static constexpr std::string_view Name = "GridParams";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::GridParams>& t) {
        using P = Engine::GridParams;
        t.Field("cellPrefab", &P::cellPrefab).Field("cellSize", &P::cellSize);
        t.Field("cellSpacing", &P::cellSpacing).Field("cellsPerRow", &P::cellsPerRow);
    }
};

namespace TK::OsaExtensions {

// The list's settings plus the spawn pool its item views come from.
struct OsaBaseListParams : Engine::ListParams {
    ENGINE_STRUCT(OsaBaseListParams, Engine::ListParams)

    Engine::Ref<Engine::SpawnPool> Pool;

    static void DescribeType(Engine::TypeBuilder<OsaBaseListParams>& t) { t.Field("Pool", &OsaBaseListParams::Pool); }
};

// A list whose items all come from one template.
struct OsaSimpleListParams : OsaBaseListParams {
    ENGINE_STRUCT(OsaSimpleListParams, OsaBaseListParams)

    Engine::Ref<Engine::GameObject> Prefab;

    static void DescribeType(Engine::TypeBuilder<OsaSimpleListParams>& t) {
        t.Field("Prefab", &OsaSimpleListParams::Prefab);
    }
};

// The grid's settings (rows as list items, cells within them) plus the pool its cells come from.
struct OsaBaseGridParams : Engine::ListParams, Engine::GridParams {
    ENGINE_STRUCT(OsaBaseGridParams, Engine::ListParams, Engine::GridParams)

    Engine::SpawnPool* Pool() const { return pool.Get(); }

    Engine::Ref<Engine::SpawnPool> pool;

    static void DescribeType(Engine::TypeBuilder<OsaBaseGridParams>& t) { t.Field("pool", &OsaBaseGridParams::pool); }
};

}  // namespace TK::OsaExtensions
