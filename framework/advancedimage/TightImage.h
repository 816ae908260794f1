#pragma once

#include <vector>

#include "platform/ui/Image.h"

// Draws a simple sprite as the sprite's own polygon stretched over the rectangle and takes
// pointer hits only inside that polygon. Other image types behave as a plain image.
class TightImage : public Engine::Image {
    ENGINE_TYPE(TightImage, Engine::Image)

public:
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* camera) const override;
    const std::vector<Engine::Vector2>& AllScaledVertices() const { return mAllScaledVertices; }

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    std::vector<Engine::Vector2> mAllScaledVertices;
};
