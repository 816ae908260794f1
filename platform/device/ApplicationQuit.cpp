/*
 * Logs a quit request with its reason and passes it to the current application; with none running
 * it warns and returns, so callers need not check first.
 */
#include "platform/device/ApplicationQuit.h"

#include <string>

#include "platform/app/Application.h"
#include "platform/core/EngineLog.h"

namespace Engine {

void RequestApplicationQuit(std::string_view reason) {
    Application* app = Application::TryCurrent();
    if (!app) {
        LogWarning("[Application]Quit requested with no application running; ignored: " +
                   std::string(reason));
        return;
    }
    LogInfo("[Application]Quit requested: " + std::string(reason));
    app->RequestQuit();
}

}  // namespace Engine
