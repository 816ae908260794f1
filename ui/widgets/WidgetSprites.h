#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Brevant::UI {

// The picture a record names by asset key (its Image, ImageAcquired ...), loaded at once from
// the asset database. Null for an empty key; a key the catalogue does not serve is logged once
// by name (a warning) and gives null, so the widget shows its neutral look instead.
std::shared_ptr<Engine::Sprite> LoadRecordSprite(const std::string& key);

}  // namespace Brevant::UI
