/*
 * Gives the reflection system a name, an empty base list and a field list for each of the vector,
 * colour, quaternion and rectangle types below. TypeBuilder stores each member pointer under its
 * string key, in call order, and that order is the one later field walks follow. A specialisation
 * has to be visible before TypeOf is first used for its type, so code that reflects these types
 * needs this header included first.
 */
#pragma once

// Reflection descriptions of the value types that components author (JSON templates,
// Instantiate copies). The core math types carry no macro, so they are described here.

#include "platform/core/Math.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Rect.h"
#include "platform/reflection/Type.h"

template <>
struct Engine::TypeDescription<Engine::Vector2> {
    static constexpr std::string_view Name = "Vector2";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::Vector2>& t) {
        // Field returns the builder, so calls chain; the list becomes x, then y.
        t.Field("x", &Engine::Vector2::x).Field("y", &Engine::Vector2::y);
    }
};

template <>
struct Engine::TypeDescription<Engine::Vector3> {
    static constexpr std::string_view Name = "Vector3";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::Vector3>& t) {
        t.Field("x", &Engine::Vector3::x).Field("y", &Engine::Vector3::y).Field("z", &Engine::Vector3::z);
    }
};

template <>
struct Engine::TypeDescription<Engine::Vector4> {
    static constexpr std::string_view Name = "Vector4";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::Vector4>& t) {
        // Both statements append to the same list, giving x, y, z, w.
        t.Field("x", &Engine::Vector4::x).Field("y", &Engine::Vector4::y);
        t.Field("z", &Engine::Vector4::z).Field("w", &Engine::Vector4::w);
    }
};

template <>
struct Engine::TypeDescription<Engine::Color> {
    static constexpr std::string_view Name = "Color";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::Color>& t) {
        t.Field("r", &Engine::Color::r).Field("g", &Engine::Color::g);
        t.Field("b", &Engine::Color::b).Field("a", &Engine::Color::a);
    }
};

// Field deduces the component type from the member pointer, so these fields follow Color32's own
// declarations, independently of Color.
template <>
struct Engine::TypeDescription<Engine::Color32> {
    static constexpr std::string_view Name = "Color32";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::Color32>& t) {
        t.Field("r", &Engine::Color32::r).Field("g", &Engine::Color32::g);
        t.Field("b", &Engine::Color32::b).Field("a", &Engine::Color32::a);
    }
};

template <>
struct Engine::TypeDescription<Engine::Quaternion> {
    static constexpr std::string_view Name = "Quaternion";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::Quaternion>& t) {
        // These are the raw components: a write through a field address goes straight to the
        // member and normalises nothing.
        t.Field("x", &Engine::Quaternion::x).Field("y", &Engine::Quaternion::y);
        t.Field("z", &Engine::Quaternion::z).Field("w", &Engine::Quaternion::w);
    }
};

template <>
struct Engine::TypeDescription<Engine::Rect> {
    static constexpr std::string_view Name = "Rect";
    using Bases = Engine::TypeList<>;
    static void Describe(Engine::TypeBuilder<Engine::Rect>& t) {
        t.Field("x", &Engine::Rect::x).Field("y", &Engine::Rect::y);
        // Lookup matches the exact text, so FindField("w") finds a field on Vector4 but returns
        // null for Rect.
        t.Field("width", &Engine::Rect::width).Field("height", &Engine::Rect::height);
    }
};
