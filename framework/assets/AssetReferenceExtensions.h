#pragma once

#include <functional>
#include <string>
#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetReference.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/GameObject.h"

namespace TK::Addressable {

// Loads through a reference that call back when done: a routine on the attached object checks
// the load once a frame (the first check at once). When the object is destroyed or inactive
// the routine ends silently and neither callback is called.
struct AssetReferenceExtensions {
    template <class T>
    using OnLoaded = std::function<void(T*)>;
    using OnFailed = std::function<void()>;

    // A load of its own, by the reference's key: the caller gives its hold back by releasing the
    // returned handle. An invalid key warns, calls onFailed before returning and gives an empty handle.
    template <class T>
    static Engine::AssetHandle LoadAsyncV1(const Engine::AssetReference& reference,
                                           Engine::GameObject* attached, OnLoaded<T> onLoaded,
                                           OnFailed onFailed = {}) {
        if (!CheckReference(reference)) {
            if (onFailed) onFailed();
            return {};
        }
        Engine::TypedAssetHandle<T> handle = LoadByKey<T>(reference.RuntimeKey());
        StartPolling<T>(attached, handle, reference.RuntimeKey(), std::move(onLoaded), std::move(onFailed));
        return handle;
    }

    // As V1, but through the reference's own kept load (started when it has none).
    template <class T>
    static Engine::AssetHandle LoadAsyncV2(const Engine::AssetReference& reference,
                                           Engine::GameObject* attached, OnLoaded<T> onLoaded,
                                           OnFailed onFailed = {}) {
        if (!CheckReference(reference)) {
            if (onFailed) onFailed();
            return {};
        }
        Engine::TypedAssetHandle<T> handle =
            reference.HasLoad() ? reference.OperationHandle().As<T>() : reference.LoadAssetAsync<T>();
        StartPolling<T>(attached, handle, reference.RuntimeKey(), std::move(onLoaded), std::move(onFailed));
        return handle;
    }

    // The reference's kept load (started when it has none); nothing polls it.
    template <class T>
    static Engine::AssetHandle LoadAssetAsyncManuallyHandled(const Engine::AssetReference& reference) {
        if (!CheckReference(reference)) return {};
        if (reference.HasLoad()) return reference.OperationHandle();
        return reference.LoadAssetAsync<T>();
    }

    // Both present and naming the same key (compared by value).
    static bool IsSameAsset(const Engine::AssetReference* reference, const Engine::AssetReference* other) {
        return reference && other && reference->RuntimeKey() == other->RuntimeKey();
    }

    // The polling routine both loads start.
    template <class T>
    static Engine::Routine ILoadingAsset(Engine::TypedAssetHandle<T> handle, std::string runtimeKey,
                                         OnLoaded<T> onLoaded, OnFailed onFailed) {
        while (!handle.IsDone()) co_await Engine::Wait::NextFrame();
        if (handle.IsValid() && handle.Status() == Engine::LoadStatus::Succeeded) {
            if (onLoaded) onLoaded(handle.Result());
        } else {
            TKLog::LogWarning("[AssetReference]加载资源失败，runtimeKey:{0} / isValid:{1}", runtimeKey,
                              std::string(handle.IsValid() ? "True" : "False"));
            if (onFailed) onFailed();
        }
    }

private:
    static bool CheckReference(const Engine::AssetReference& reference) {
        if (reference.RuntimeKeyIsValid()) return true;
        TKLog::LogWarning("[AssetReference]AssetReference的RuntimeKey无效:{0}", reference.ToString());
        return false;
    }

    template <class T>
    static Engine::TypedAssetHandle<T> LoadByKey(const std::string& key) {
        if (Engine::AssetDatabase* db = Engine::AssetDatabase::TryCurrent())
            return db->LoadAssetAsync<T>(key);
        return Engine::AssetHandle::Completed<T>(nullptr, "no asset database");
    }

    template <class T>
    static void StartPolling(Engine::GameObject* attached, const Engine::TypedAssetHandle<T>& handle,
                             const std::string& key, OnLoaded<T> onLoaded, OnFailed onFailed) {
        Engine::Routine routine = ILoadingAsset<T>(handle, key, std::move(onLoaded), std::move(onFailed));
        if (attached) {
            attached->StartRoutine(std::move(routine));
        } else {
            Engine::RoutineScheduler::Current().Start(std::move(routine));
        }
    }
};

}  // namespace TK::Addressable
