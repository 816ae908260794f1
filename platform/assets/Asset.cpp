/*
 * Gives assets a printable form, such as "coin (TextAsset)" for logs and leak lists.
 */
#include "platform/assets/Asset.h"

namespace Engine {

Asset::~Asset() = default;

std::string Asset::ToString() const {
    return name_ + " (" + GetType().Name() + ")";
}

}  // namespace Engine
