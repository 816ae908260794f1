/*
 * Turns quit signals into an ordinary quit request: the handler only stores the signal number, and
 * an Input phase hook reads it on the next frame. The handlers found at construction are kept in a
 * file-wide array and put back by the destructor.
 */
#include "platform/app/ProcessSignals.h"

#include <signal.h>

#include <cstring>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/EngineLog.h"

namespace Engine {

namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Of a type that a handler may write while it interrupts other code.
volatile sig_atomic_t received = 0;
struct sigaction previous[3];

void OnQuitSignal(int signal) { received = signal; }

}  // namespace

void IgnoreFileSizeLimitSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

QuitOnSignals::QuitOnSignals(Application& app) {
    // Cleared before the handlers go in, so a signal arriving during setup is not wiped out.
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler is used once: a second signal finds the default, which ends the process.
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &action, &previous[i]);
    hook_ = app.Loop().AddHook(FramePhase::Input, [&app] {
        if (received == 0 || app.IsQuitRequested()) return;
        LogInfo(std::string("[QuitOnSignals]") + ::strsignal(received) + ": the game quits as its window's close does");
        app.RequestQuit();
    });
}

QuitOnSignals::~QuitOnSignals() {
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &previous[i], nullptr);
}

int QuitOnSignals::Received() const { return received; }

}  // namespace Engine
