/*
 * Stamps clues with ids taken from the clock, renders them as text and registers the three clue
 * types for reflection.
 */
#include "definitions/configs/Clues.h"

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"

namespace Brevant::Config {

ClueBase::ClueBase() : Id(Engine::DateTime::Now().Ticks()) {}

void ClueBase::RefreshIdIfNull() {
    // The 0 default lies below the floor and is replaced; an Id equal to the floor is kept.
    if (Id < kValidIdFloor) Id = Engine::DateTime::Now().Ticks();
}

std::string ClueBase::ToString() const {
    return Engine::Format("[ClueBase Id={0}|IsClue={1}|TipAfterUnlock={2}]", Id, IsClue, TipAfterUnlock);
}

std::string ImageClue::ToString() const {
    // The reference may resolve to null; the commodity part then prints as empty text.
    const ShopCommodityConfig* commodity = CommodityConfig.Get();
    return Engine::Format("[{0}, ImageRef={1}, CommodityConfig={2}]", ClueBase::ToString(), ImageRef,
                          commodity ? commodity->ShortDesc() : std::string());
}

}  // namespace Brevant::Config

ENGINE_REGISTER_TYPE(Brevant::Config::ClueBase);
ENGINE_REGISTER_TYPE(Brevant::Config::TextClue);
ENGINE_REGISTER_TYPE(Brevant::Config::ImageClue);
