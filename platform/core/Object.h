#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Base of everything the scene graph owns (game objects and components).
// Other holders never keep an Object*: they keep a Ref<T> (Ref.h), which reads
// as empty once the object is destroyed, even if its memory is reused.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the whole run, never reused.
    int GetInstanceID() const { return instanceId_; }

    // True from the moment Destroy() was requested for immediate effect, or the
    // deferred flush ran; a destroyed object is never called again by the engine.
    bool IsDestroyed() const { return destroyed_; }

    // Whether routines and tweens tied to this object may still run: alive and,
    // for scene objects, active in the hierarchy. A component answers for its
    // game object (disabling only the component does not count).
    virtual bool IsLiveInHierarchy() const { return !destroyed_; }

    // Text form for logs and leak reports, such as "Button (GameObject)".
    virtual std::string ToString() const;

    std::uint32_t HandleSlot() const { return slot_; }
    std::uint32_t HandleGeneration() const { return generation_; }

protected:
    Object();
    // Revokes every Ref to this object at once (before any member destructor runs).
    void MarkDestroyed();

private:
    friend class ObjectRegistry;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool destroyed_ = false;
};

// Slot table behind Ref<T>. Main thread only.
class ObjectRegistry {
public:
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
    static std::size_t LiveCount();
    // Every object not yet destroyed, in slot order (leak reports).
    static std::vector<const Object*> LiveObjects();

private:
    friend class Object;
    static void Register(Object& object);
    static void Revoke(Object& object);
};

}  // namespace Engine
