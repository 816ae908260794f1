#pragma once

// How the game's process meets the signals of a desktop.
//
// - A write past a file-size limit (ulimit -f) fails with its error instead of killing the
//   process (SIGXFSZ ignored): the atomic write then keeps the old file, as on a full disk.
// - SIGINT, SIGTERM and SIGHUP ask the application to quit at the next frame, as a window's
//   close does (the quit callbacks run, the game saves once, then the process ends). A second
//   one while it quits ends the process at once.
//
// One QuitOnSignals at a time; main thread only (the handler only records the signal).

#include "platform/app/HookList.h"

namespace Engine {

class Application;

void IgnoreFileSizeLimitSignal();

class QuitOnSignals {
public:
    explicit QuitOnSignals(Application& app);
    // Puts the earlier handlers back.
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // The signal that asked for the quit, 0 while none came.
    int Received() const;

private:
    HookConnection hook_;
};

}  // namespace Engine
