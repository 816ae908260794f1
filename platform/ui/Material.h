#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Matrix4x4.h"
#include "platform/ui/Texture2D.h"

namespace Engine {

// Named shader inputs: floats, vectors (colours are vectors r, g, b, a), matrices and
// textures. "_ClipRect" (a world rect x min, y min, x max, y max) and
// "_TransformModifier" (a matrix) are the ones our UI effects set.
class MaterialProperties {
public:
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    void SetVector(std::string_view name, Vector4 value) { vectors_[std::string(name)] = value; }
    void SetColor(std::string_view name, Color c) { SetVector(name, {c.r, c.g, c.b, c.a}); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { matrices_[std::string(name)] = value; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
        textures_[std::string(name)] = std::move(texture);
    }

    // Absent properties read as 0 / zero vector / identity / null; HasX tells them apart.
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    bool HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }
    bool HasMatrix(std::string_view name) const { return matrices_.find(name) != matrices_.end(); }
    bool HasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }
    bool IsEmpty() const { return floats_.empty() && vectors_.empty() && matrices_.empty() && textures_.empty(); }
    void Clear();

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Matrix4x4, std::less<>> matrices_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

// A stand-in for a GPU material: a shader name and its properties. The software renderer
// draws every UI material but the eye lids (kEyeLidsShader) as tinted texture (the main
// texture, "_MainTex", and "_Color"),
// so effect shaders degrade to plain colour/texture; their properties are still stored and
// readable. Shared by graphics through std::shared_ptr; copy one to change it for one user.
class Material : public MaterialProperties {
public:
    // The one effect shader the software renderer draws itself: eye lids over the graphic,
    // open by the floats "_X" (band width) and "_Y" (band height), see Renderer.h.
    static constexpr const char* kEyeLidsShader = "UI/EyeLids";

    explicit Material(std::string shaderName = "UI/Default", std::string name = {})
        : shaderName_(std::move(shaderName)), name_(std::move(name)) {}

    // The material graphics use when given none (shared; do not change it).
    static const std::shared_ptr<Material>& DefaultUI();

    const std::string& ShaderName() const { return shaderName_; }
    void SetShaderName(std::string name) { shaderName_ = std::move(name); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    // "_Color", white when unset.
    Color GetMainColor() const { return HasVector("_Color") ? GetColor("_Color") : Color::White(); }
    void SetMainColor(Color c) { SetColor("_Color", c); }

    // Bumped by every change through this object; renderers cache against it.
    // (Setters of MaterialProperties do not bump; call Touch after batches of them.)
    std::uint64_t Version() const { return version_; }
    void Touch() { ++version_; }

private:
    std::string shaderName_;
    std::string name_;
    std::uint64_t version_ = 0;
};

// Per-renderer overrides set on top of a shared material.
using MaterialPropertyBlock = MaterialProperties;

}  // namespace Engine
