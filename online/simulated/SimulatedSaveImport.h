#pragma once

#include <filesystem>
#include <string>

#include "platform/app/HookList.h"

namespace Engine {
class FrameLoop;
class NativeBridge;
}  // namespace Engine

namespace Brevant::Support::Simulated {

// The native side of the save import on a desktop (the play command's --import-save FILE):
// copies the file into the import inbox of the persistent folder at once; once told to send
// (the game calls SendWhenReady when the player's save is loaded, as a phone hands over a file
// opened while the game runs), sends the copy's path through the bridge on the first frame the
// game's receiver is there (delivered on the frame after). The player's own file is left as it
// is. A file that cannot be copied is one logged error and nothing is sent.
class SimulatedSaveImport {
public:
    SimulatedSaveImport(Engine::NativeBridge& bridge, Engine::FrameLoop& loop, const std::filesystem::path& file,
                        const std::filesystem::path& persistentFolder);
    SimulatedSaveImport(const SimulatedSaveImport&) = delete;
    SimulatedSaveImport& operator=(const SimulatedSaveImport&) = delete;

    void SendWhenReady() { armed_ = !copy_.empty(); }
    // The copy in the inbox; empty when the copy failed.
    const std::filesystem::path& Copy() const { return copy_; }
    bool Sent() const { return sent_; }

private:
    void OnFrame();

    Engine::NativeBridge& bridge_;
    std::filesystem::path copy_;
    bool armed_ = false;
    bool sent_ = false;
    Engine::HookConnection hook_;
};

}  // namespace Brevant::Support::Simulated
