#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "framework/testing/QuietLog.h"
#include "platform/app/DataFolders.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "startup/testing/GameSession.h"

namespace Brevant::Installers::Testing {

// A benchmark's new player: the game in a persistent folder of its own (the previous one comes
// back after), run `settleSeconds` after it opened, and a renderer of a phone-sized framebuffer.
struct PhoneBenchWorld {
    explicit PhoneBenchWorld(double settleSeconds, bool phoneScreen = true, GameSessionOptions options = {}) {
        Engine::DataFolders::SetPersistentDataPath(folder.Path());
        game = std::make_unique<GameSession>(folder.Path(), std::move(options));
        if (!game->Opened()) return;
        if (phoneScreen) game->App().GetScreen().SetSize(1080, 2340);
        game->Seconds(settleSeconds);
    }
    ~PhoneBenchWorld() {
        game.reset();
        Engine::DataFolders::SetPersistentDataPath(previousFolder);
    }
    PhoneBenchWorld(const PhoneBenchWorld&) = delete;
    PhoneBenchWorld& operator=(const PhoneBenchWorld&) = delete;

    bool Opened() const { return game && game->Opened(); }
    void Draw() {
        Engine::Canvas::ForceUpdateCanvases();
        renderer.Render(frame);
    }

    TK::Testing::QuietLog quiet;
    Engine::Testing::TempFolder folder;
    std::filesystem::path previousFolder = Engine::DataFolders::PersistentDataPath();
    std::unique_ptr<GameSession> game;
    Engine::Renderer renderer;
    Engine::Framebuffer frame{1080, 2340};
};

}  // namespace Brevant::Installers::Testing
