#pragma once

// Plays a list of sprites frame by frame on one image, forwards or backwards, a number of
// times (negative: endlessly), and resolves the promise of the play at its end. Each pass fades
// its first frame in and hides the image after its last. Outside a play the image is clear and
// lets taps through.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/di/Promise.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Brevant::UI {

class UIGifPlayerV2 : public Engine::Component {
    ENGINE_TYPE(UIGifPlayerV2, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIGifPlayerV2>& t);

    Engine::Ref<Engine::Image> imgTarget;
    bool setNativeSize = false;
    int frameRate = 24;
    float dtFade = 0.5f;
    // Authored as a list of sprite keys ("sprites": ["ui/fx/f0", ...]).
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;

    // The sprites are the template's own: nothing to load.
    Engine::Promise<void> Load(bool forceReload);
    // Rejected at once with "Already playing" while a play runs (that play goes on). A play
    // whose object is hidden ends there and its promise stays pending.
    Engine::Promise<void> Play(std::function<void(int)> onUpdate, int loops);
    Engine::Promise<void> PlayReverse(std::function<void(int)> onUpdate, int loops);
    bool IsPlaying() const { return playHandle.IsRunning(); }

protected:
    void OnEnable() override;
    // A copy (a dialog shown from its template) plays the template's sprites.
    void OnAfterCopy(const Engine::Component& source) override;

private:
    Engine::Promise<void> Start(std::function<void(int)> onUpdate, int loops, bool reverse);
    static Engine::Routine Passes(Engine::Ref<UIGifPlayerV2> self, std::function<void(int)> onUpdate, int loops,
                                  bool reverse, Engine::Promise<void> done);
    static Engine::Routine OnePass(Engine::Ref<UIGifPlayerV2> self, std::function<void(int)> onUpdate, bool reverse);
    void Hide();

    Engine::RoutineHandle playHandle;
};

}  // namespace Brevant::UI
