#pragma once

// Runs queued commands one at a time, lowest priority value first, equal priorities in
// the order added. A command is started, reports done (at once or frames later), is taken
// out and disposed, and the next one starts inside that same call.
//
// A command added with a lower priority while another runs becomes the head but waits:
// the running command finishes first, and completion always removes the command that
// reported done. A done from a command no longer queued (cleared, or reported twice) is
// ignored. Pausing never interrupts the running command. A command that finishes (or is
// cleared) inside its own Execute goes back to its pool when that call returns, so that
// nothing claims it while its callback still runs. Main thread only.

#include <cstdint>
#include <string>

#include "framework/commands/ICommand.h"
#include "framework/items/CommonBase.h"
#include "framework/pools/Pools.h"
#include "platform/core/PriorityQueue.h"

namespace TK::GameBase {

class CommandManager final : public CommonBase, public ITKPooledObject {
    ENGINE_TYPE(CommandManager, CommonBase)
    CommandManager() = default;
    explicit CommandManager(std::string name) : _name(std::move(name)) {}
    // Commands still queued go back to their pools.
    ~CommandManager() override;

    static CommandManager* Claim() { return ObjectPool<CommandManager>::Claim(); }

    // Enqueues under the command's current Priority; unless paused, tries to run the head.
    void Add(TK::Interface::ICommand* cmd);
    void Begin() { TryRunHead(); }
    bool Pause() const { return _pause; }
    // Writing false also tries to run the head.
    void SetPause(bool pause);
    std::int32_t Count() const { return static_cast<std::int32_t>(_cmdQueue.Count()); }
    bool Empty() const { return Count() <= 0; }
    // Disposes every queued command, then empties the queue.
    void Clear();
    void OnEnterPool() override { Clear(); }

    const std::string& Name() const { return _name; }

private:
    // One Execute call in progress; lives on the stack of TryRunHead, innermost first.
    struct Call {
        TK::Interface::ICommand* cmd;
        Call* outer;
        bool dispose = false;      // finished or cleared meanwhile: disposed when the call returns
        bool managerGone = false;  // the manager was destroyed inside the call
    };

    void TryRunHead();
    void OnCommandDone(TK::Interface::ICommand& cmd);
    // Now, or when the command's Execute call in progress returns.
    void DisposeWhenIdle(TK::Interface::ICommand* cmd);

    // Stable: equal priorities leave in the order they were added.
    Engine::PriorityQueue<TK::Interface::ICommand*> _cmdQueue;
    std::string _name;
    bool _pause = false;
    TK::Interface::ICommand* running_ = nullptr;
    Call* calls_ = nullptr;
};

}  // namespace TK::GameBase
