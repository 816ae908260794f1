#pragma once

// The older frame player: a list of pictures on one image at a fixed frame rate, once or a number
// of times, each picture held for one interval (the last too). Outside a playback the image is
// clear and lets taps through. Looped playback is one at a time (a new one restarts from the
// first picture); single passes beside it are not kept.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/di/Promise.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Brevant::Support::Gifs {

class UIGifPlayer : public Engine::Component {
    ENGINE_TYPE(UIGifPlayer, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIGifPlayer>& t);

    Engine::Ref<Engine::Image> imgTarget;
    bool setNativeSize = false;
    int frameRate = 24;
    // Authored as a list of sprite keys ("sprites": ["ui/fx/f0", ...]).
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;

    // `loops` passes without callbacks (negative: until the object is deactivated or this is
    // called again; 0: nothing), replacing a looped playback that runs.
    void PlayLoops(int loops);
    // One pass; resolves at its end. While looped playback runs nothing starts and the promise
    // stays pending.
    Engine::Promise<void> Play(std::function<void(int)> onUpdate);
    bool IsLooping() const { return handle.IsRunning(); }

protected:
    void OnEnable() override;
    void OnAfterCopy(const Engine::Component& source) override;

private:
    static Engine::Routine IPlayLoops(Engine::Ref<UIGifPlayer> self, int loops);
    static Engine::Routine IPlay(Engine::Ref<UIGifPlayer> self, std::function<void()> onFinish,
                                 std::function<void(int)> onUpdate);
    void Hide();

    Engine::RoutineHandle handle;
};

}  // namespace Brevant::Support::Gifs
