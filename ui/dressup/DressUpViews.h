#pragma once

// Small setters the dress-up widgets share: each ignores a missing target.

#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImageV3;
}

namespace Brevant::UI::DressUp {

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value);
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active);
// The image's own object shown or hidden.
void SetImageActive(const Engine::Ref<Engine::Image>& image, bool active);
void SetImageActive(const Engine::Ref<TK::Addressable::UIAddressableImageV3>& image, bool active);
// Shows the picture of that key (at its native size when asked); a key the catalogue lacks
// leaves the image empty, named once in the log.
void ShowPicture(const Engine::Ref<Engine::Image>& image, const std::string& key, bool nativeSize);
// Shows and loads an addressable picture at its native size.
void ShowPicture(const Engine::Ref<TK::Addressable::UIAddressableImageV3>& image, const std::string& key);

}  // namespace Brevant::UI::DressUp
