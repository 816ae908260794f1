#pragma once

#include <memory>
#include <string>

namespace Engine {
class AssetHold;
class Sprite;
}

namespace Brevant::UI {

// The picture a record names by asset key (its Image, ImageAcquired ...), loaded at once from
// the asset database. Null for an empty key; a key the catalogue does not serve is logged once
// by name (a warning) and gives null, so the widget shows its neutral look instead.
// With `keep`, the asset's hold is moved there (after the new one is taken), so a widget shown
// again with the same picture finds it loaded instead of reading the file once more.
std::shared_ptr<Engine::Sprite> LoadRecordSprite(const std::string& key, Engine::AssetHold* keep = nullptr);

}  // namespace Brevant::UI
