/*
 * Checks the promise contract: handler order, chaining, recovery, logging of lost failures,
 * combining and lifetime. Most tests record into locals from handlers that capture them by
 * reference, settle the promise by hand and compare at once; no waiting is needed because handlers
 * run inside Resolve or Reject. Where log output matters, a LogCapture is created before the step
 * that could log. Only the last test starts a second thread, and even there the promise is settled
 * on the test's own thread.
 */
#include "platform/di/Promise.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/di/CodedError.h"
#include "platform/di/MainThreadQueue.h"

namespace {

using Engine::CodedError;
using Engine::ErrorCode;
using Engine::ErrorMessage;
using Engine::LogLevel;
using Engine::Promise;
using Engine::Testing::LogCapture;

// Stands for a pooled list: valid until given back to its pool.
struct PooledList {
    std::vector<int> items;
    bool released = false;
};

TEST(PromiseTest, HandlersRunInsideResolveInRegistrationOrderChainsFirst) {
    Promise<PooledList*> reply;
    std::vector<std::string> order;
    // The client's own listener is chained first ...
    reply
        .Then([&](PooledList* list) {
            EXPECT_FALSE(list->released);
            order.push_back("listener");
            return list->items.size();
        })
        .Then([&](std::size_t n) { order.push_back("listener-next:" + std::to_string(n)); });
    // ... then the caller's handlers.
    reply.Done([&](PooledList* list) {
        EXPECT_FALSE(list->released);
        order.push_back("caller");
    });
    // Takes no argument although the promise carries a value: CallWithValue falls back to a plain
    // call when the handler cannot accept one.
    reply.Then([&] { order.push_back("caller-no-arg"); });
    EXPECT_TRUE(order.empty());

    PooledList list{{1, 2, 3}};
    reply.Resolve(&list);
    // Every handler, chained ones included, has run: the pool may take the list back now.
    list.released = true;
    // The first handler returns 3, the list's size, and SettleWith resolves its chained promise
    // before the loop in Settle reaches the next handler, so listener-next comes before caller.
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "listener-next:3", "caller", "caller-no-arg"}));
    EXPECT_TRUE(reply.IsResolved());
}

TEST(PromiseTest, ChainingFollowsReturnedPromisesAndThrowsBecomeRejections) {
    Promise<int> first;
    Promise<std::string> inner;  // e.g. a second request that the first reply starts
    std::vector<std::string> seen;

    // Each handler's return type sets the next link: returning inner gives a Promise<std::string>,
    // not a promise of a promise, and the closing Catch returns nothing, so end is a
    // Promise<void>.
    Promise<void> end =
        first
            .Then([&](int n) {
                seen.push_back("first:" + std::to_string(n));
                return inner;
            })
            .Then([&](const std::string& s) {
                seen.push_back("inner:" + s);
                return static_cast<int>(s.size());
            })
            .Then([&](int length) {
                seen.push_back("length:" + std::to_string(length));
                // "abc" has length 3, so this throws. SettleWith turns the exception into a
                // rejection, the next Then passes it on without calling its handler, and Catch
                // takes it.
                if (length > 2) throw CodedError(7, "too long");
                return length;
            })
            .Then([&](int) { seen.push_back("never"); })
            .Catch([&](const std::exception_ptr& e) {
                seen.push_back("caught:" + std::to_string(ErrorCode(e).value_or(0)) + ":" + ErrorMessage(e));
            });

    first.Resolve(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:1"}));
    // The first handler has returned inner, which is still pending, so the rest of the chain waits
    // for it through Follow.
    EXPECT_TRUE(end.IsPending());
    inner.Resolve("abc");
    EXPECT_EQ(seen, (std::vector<std::string>{"first:1", "inner:abc", "length:3", "caught:7:too long"}));
    EXPECT_TRUE(end.IsResolved());
}

TEST(PromiseTest, RejectionCarriesCodeAndMessageThroughTheChain) {
    struct Case {
        std::exception_ptr error;
        std::optional<int> code;
        std::string message;
    };
    // Three kinds of error: one with a code, a standard exception without one, and a thrown int,
    // which has neither code nor message and gets a fixed text.
    const Case cases[] = {
        {std::make_exception_ptr(CodedError(10002, "手机号或密码错误")), 10002, "手机号或密码错误"},
        {std::make_exception_ptr(std::runtime_error("plain")), std::nullopt, "plain"},
        {std::make_exception_ptr(42), std::nullopt, "unknown error"},
    };
    for (const Case& c : cases) {
        Promise<int> call;
        std::optional<int> code;
        std::string message;
        bool resolvedSide = false;
        // Passes untouched through Then and Finally, reaches the rejection side of Then.
        call.Then([&](int v) { return v + 1; })
            .Finally([] {})
            .Then([&](int) { resolvedSide = true; },
                  [&](const std::exception_ptr& e) {
                      code = ErrorCode(e);
                      message = ErrorMessage(e);
                  });
        // One Reject walks the whole chain: the first Then and Finally hand on the same
        // exception_ptr, so code and message arrive as they were given.
        call.Reject(c.error);
        EXPECT_FALSE(resolvedSide);
        EXPECT_EQ(code, c.code);
        // Where no code is expected, the check above would hold even if no handler had run; the
        // message is what shows that the rejection arrived.
        EXPECT_EQ(message, c.message);
    }
}

TEST(PromiseTest, CatchRecoversOrRethrows) {
    // The handler's -1 * 10 becomes an ordinary resolved value, so the Then below receives -10 and
    // no error.
    Promise<int> recovered =
        Promise<int>::Rejected(std::make_exception_ptr(CodedError(-1, "未知错误")))
            .Catch([](const std::exception_ptr& e) { return ErrorCode(e).value_or(0) * 10; });
    int value = 0;
    recovered.Then([&](int v) { value = v; });
    EXPECT_EQ(value, -10);

    // A resolved promise skips the Catch handler and copies its 5 to the returned promise, so the
    // 0 is not used.
    Promise<int> passed = Promise<int>::Resolved(5).Catch([](const std::exception_ptr&) { return 0; });
    passed.Then([&](int v) { value = v; });
    EXPECT_EQ(value, 5);

    // The explicit int return type is needed: a body that only rethrows would be deduced as void,
    // and the resulting Promise<void> could not initialise still.
    Promise<int> still = Promise<int>::Rejected(std::make_exception_ptr(std::runtime_error("x")))
                             .Catch([](const std::exception_ptr& e) -> int { std::rethrow_exception(e); });
    EXPECT_TRUE(still.IsRejected());
}

TEST(PromiseTest, HandlersAddedAfterSettlingRunAtOnce) {
    Promise<int> resolved = Promise<int>::Resolved(3);
    Promise<void> rejected = Promise<void>::Rejected(std::make_exception_ptr(CodedError(5, "x")));
    std::vector<std::string> seen;

    // These promises are already settled, so AddHandler runs each matching handler before it
    // returns and seen fills in source order.
    resolved.Then([&](int v) { seen.push_back("then:" + std::to_string(v)); });
    resolved.Catch([&](const std::exception_ptr&) {
        seen.push_back("wrong");
        return 0;
    });
    resolved.Finally([&] { seen.push_back("finally"); });
    resolved.Done([&](int v) { seen.push_back("done:" + std::to_string(v)); });
    // The handler is skipped and the rejection moves to the returned promise, which is dropped
    // here without a log line; only Done reports an unhandled rejection.
    rejected.Then([&] { seen.push_back("wrong"); });
    rejected.Catch(
        [&](const std::exception_ptr& e) { seen.push_back("catch:" + std::to_string(*ErrorCode(e))); });
    rejected.Finally([&] { seen.push_back("finally"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"then:3", "finally", "done:3", "catch:5", "finally"}));

    // Added by a handler while the promise resolves: also at once.
    Promise<int> p;
    // Settle stores the outcome first and then walks a handler list moved out of the state. The
    // inner Then therefore finds p resolved and runs at once, ahead of "second", instead of
    // growing the list being walked.
    p.Then([&](int) {
        seen.push_back("outer");
        p.Then([&](int) { seen.push_back("added-inside"); });
    });
    p.Then([&](int) { seen.push_back("second"); });
    seen.clear();
    p.Resolve(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "added-inside", "second"}));
}

TEST(PromiseTest, SecondSettleIsIgnoredAndReported) {
    LogCapture capture;
    Promise<int> p;
    int calls = 0;
    int value = 0;
    p.Then([&](int v) {
        ++calls;
        value = v;
    });
    // The first call fixes the outcome; the two after it return early from Settle, so calls and
    // value both stay at 1.
    p.Resolve(1);
    p.Resolve(2);
    p.Reject(std::runtime_error("late"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(p.IsResolved());
    // Reporting is a compile-time choice, so the count is checked only where it is on: one warning
    // for the late Resolve and one for the late Reject.
    if constexpr (Engine::detail::kReportPromiseMisuse) {
        EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
        EXPECT_TRUE(
            capture.Contains(LogLevel::Warning, "[Promise]Reject of a promise that is already resolved"));
    }
}

TEST(PromiseTest, FinallyPassesTheOutcomeOnOrRejectsWhenItThrows) {
    int ran = 0;
    int value = 0;
    Promise<int>::Resolved(4).Finally([&] { ++ran; }).Then([&](int v) { value = v; });
    EXPECT_EQ(value, 4);

    // The exception replaces the outcome: the 4 is lost and the returned promise carries "cleanup
    // failed" instead.
    Promise<int> failed = Promise<int>::Resolved(4).Finally([&] {
        ++ran;
        throw std::runtime_error("cleanup failed");
    });
    EXPECT_TRUE(failed.IsRejected());
    std::string message;
    failed.Catch([&](const std::exception_ptr& e) { message = ErrorMessage(e); });
    EXPECT_EQ(message, "cleanup failed");
    EXPECT_EQ(ran, 2);
}

TEST(PromiseTest, DoneLogsWhatNobodyHandled) {
    LogCapture capture;
    // Three errors are expected: a rejection reaching Done with only a resolve handler, one
    // reaching an empty Done, and an exception thrown by a Done handler.
    Promise<int>::Rejected(std::make_exception_ptr(CodedError(3, "denied"))).Done([](int) {});
    Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error("lost"))).Done();
    Promise<int>::Resolved(1).Done([](int) { throw std::runtime_error("handler bug"); });
    bool handled = false;
    // A rejection handler is given here, so nothing is logged and the error count stays at three.
    Promise<int>::Rejected(std::make_exception_ptr(std::runtime_error("ok")))
        .Done([](int) {}, [&] { handled = true; });

    EXPECT_TRUE(handled);
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "denied"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "lost"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "A Done handler threw: handler bug"));
}

TEST(PromiseTest, AllKeepsInputOrderAndRejectsOnTheFirstRejection) {
    // Each element is constructed separately and has its own state. All receives a copy of the
    // vector, but copied promises share those states, so settling inputs[i] still reaches it.
    std::vector<Promise<int>> inputs(3);
    std::vector<int> values;
    Promise<std::vector<int>> all = Promise<int>::All(inputs);
    all.Then([&](const std::vector<int>& v) { values = v; });
    // Settled in the order 2, 0, 1. Each value is stored at its input's index while remaining goes
    // 3, 2, 1, 0, so the result stays pending until the last one and still reads 10, 20, 30.
    inputs[2].Resolve(30);
    inputs[0].Resolve(10);
    EXPECT_TRUE(all.IsPending());
    inputs[1].Resolve(20);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));

    std::vector<Promise<void>> waits(3);
    Promise<void> allVoid = Promise<void>::All(waits);
    std::string message;
    allVoid.Catch([&](const std::exception_ptr& e) { message = ErrorMessage(e); });
    // Time decides, not position: this rejection sets finished, and the handlers of the other two
    // inputs then return without touching the result.
    waits[1].Reject(std::runtime_error("second failed"));
    waits[0].Reject(std::runtime_error("first failed later"));
    waits[2].Resolve();
    EXPECT_EQ(message, "second failed");

    // With no inputs there is no handler that could finish the result, so All resolves it before
    // returning.
    EXPECT_TRUE(Promise<int>::All({}).IsResolved());
    EXPECT_TRUE(Promise<void>::All({}).IsResolved());
}

TEST(PromiseTest, RaceSettlesAsTheFirstToSettle) {
    struct Case {
        bool firstRejects;
    };
    for (Case c : {Case{false}, Case{true}}) {
        std::vector<Promise<int>> inputs(2);
        Promise<int> race = Promise<int>::Race(inputs);
        int value = 0;
        std::string message;
        race.Then([&](int v) { value = v; }, [&](const std::exception_ptr& e) { message = ErrorMessage(e); });
        LogCapture capture;
        // The second input settles first in both cases, so a result taken by vector position would
        // fail the checks.
        if (c.firstRejects) {
            inputs[1].Reject(std::runtime_error("timeout"));
        } else {
            inputs[1].Resolve(2);
        }
        // The loser's handler sees that the race is no longer pending and does not forward, so
        // Settle has no second settle to warn about.
        inputs[0].Resolve(1);
        EXPECT_EQ(value, c.firstRejects ? 0 : 2);
        EXPECT_EQ(message, c.firstRejects ? "timeout" : "");
        EXPECT_EQ(capture.Lines().size(), 0u);  // the loser is not a second settle
    }
    EXPECT_TRUE(Promise<int>::Race({}).IsRejected());
}

TEST(PromiseTest, PendingPromisesDroppedByEveryoneFreeTheirHandlers) {
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    {
        // Ownership runs one way: the state of forever owns its handlers, these own the state of
        // chained, and that owns its handlers in turn. Nothing points back, so dropping the local
        // handles frees it all.
        Promise<int> forever;
        Promise<int> chained = forever.Then([keep = sentinel](int v) { return v; });
        chained.Catch([keep = sentinel](const std::exception_ptr&) { return 0; });
        Promise<std::vector<int>> all = Promise<int>::All({forever, chained});
        // From here only the copies inside the two handlers keep the int alive, so watch tells
        // whether those handlers were freed.
        sentinel.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());

    // The resolver's own handle may be dropped by a handler while Resolve runs.
    auto holder = std::make_unique<Promise<int>>();
    int got = 0;
    // Destroys the promise whose Resolve is running. Settle holds its own shared_ptr to the state
    // and its own handler list, so the second handler still runs: got becomes 2, then 4.
    holder->Then([&](int v) {
        holder.reset();
        got = v;
    });
    holder->Then([&](int v) { got += v; });
    holder->Resolve(2);
    EXPECT_EQ(got, 4);
}

TEST(PromiseTest, WorkerResultIsHandedToTheMainThreadThroughTheQueue) {
    Engine::MainThreadQueue queue;
    Promise<int> reply;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id handlerThread;
    int value = 0;
    reply.Then([&](int v) {
        handlerThread = std::this_thread::get_id();
        value = v;
    });

    // The worker's copy of reply shares the state, but the worker only posts: the state has no
    // lock, so settling is left to the thread that drains the queue. The queue is captured by
    // reference and must outlive the worker, which join ensures.
    std::thread worker([&queue, reply] {
        int computed = 6 * 7;  // the reply arrives on a web thread
        queue.Post([reply, computed] { reply.Resolve(computed); });
    });
    worker.join();

    EXPECT_TRUE(reply.IsPending());  // nothing happens off the main thread
    // Drain runs the one posted call on this thread, and the handler inside it, which is why the
    // thread ids match.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(handlerThread, mainThread);
}

}  // namespace
