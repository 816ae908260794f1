#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/condition/Interfaces.h"
#include "definitions/configs/ShopCommodityConfig.h"
#include "definitions/content/ConfigRef.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A text or picture that may hide a clue. Id is the creation time in ticks, also the key of
// the clue's found flag.
class ClueBase {
    ENGINE_TYPE(ClueBase)
public:
    // Ticks of 2022-04-18 00:00: clue ids before it were never set properly.
    static constexpr std::int64_t kValidIdFloor = 637858368000000000;

    ClueBase();
    virtual ~ClueBase() = default;

    bool IsClue = false;
    std::int64_t Id = 0;
    std::string TipAfterUnlock;

    // Gives a clue without a proper id the current ticks.
    void RefreshIdIfNull();
    virtual std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<ClueBase>& t) {
        t.Field("IsClue", &ClueBase::IsClue).Field("Id", &ClueBase::Id).Field("TipAfterUnlock", &ClueBase::TipAfterUnlock);
    }
};

class TextClue : public ClueBase {
    ENGINE_TYPE(TextClue, ClueBase)
public:
    // A clue span: character offset and length in Text.
    struct ClueIndex {
        ENGINE_STRUCT(ClueIndex)
        std::int32_t Start = 0;
        std::int32_t Length = 0;
        ClueIndex() = default;
        ClueIndex(std::int32_t start, std::int32_t length) : Start(start), Length(length) {}
        bool operator==(const ClueIndex&) const = default;
        static void DescribeType(Engine::TypeBuilder<ClueIndex>& t) {
            t.Field("Start", &ClueIndex::Start).Field("Length", &ClueIndex::Length);
        }
    };
    std::string Text;
    std::vector<ClueIndex> Indices;

    static void DescribeType(Engine::TypeBuilder<TextClue>& t) {
        t.Field("Text", &TextClue::Text).Field("Indices", &TextClue::Indices);
    }
};

// A picture of a post or reply. Its commodity, when it has a shopping link, gives the screens
// showing the picture a button to the external shop.
class ImageClue : public ClueBase, public Defined::MiniProgram::IMiniProgramJsonClient {
    ENGINE_TYPE(ImageClue, ClueBase, Defined::MiniProgram::IMiniProgramJsonClient)
public:
    std::string ImageRef;
    std::string ImageName;  // not read
    Content::ConfigRef<ShopCommodityConfig> CommodityConfig;

    // It caches no display text, so there is nothing to empty before an export.
    void OnWillExport() override {}
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ImageClue>& t) {
        t.Field("ImageRef", &ImageClue::ImageRef)
            .Field("ImageName", &ImageClue::ImageName)
            .Field("CommodityConfig", &ImageClue::CommodityConfig);
    }
};

}  // namespace Brevant::Config
