#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/IMeshModifier.h"
#include "platform/ui/text/Text.h"

// Placed beside a text graphic: after the text is laid out, moves characters between lines so
// that no line after the first begins with a closing punctuation mark, and carries a line's last
// character down when it runs past the right edge, re-aligning both lines. Layout records are
// in layout pixels and vertices in local units, so offsets are divided by the text's pixels
// per unit before they move vertices. Run works on plain layout records (tests feed it).
class LineFeedFixed : public Engine::Component, public Engine::IMeshModifier {
    ENGINE_TYPE(LineFeedFixed, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<LineFeedFixed>& t);

    // The marks that may not begin a line.
    static bool IsLineStartForbidden(char16_t c);

    void ModifyMesh(Engine::VertexHelper& vertices) override;

    // The pass itself, on a triangle stream of six vertices per character. Character records and
    // the right edge are in layout pixels; vertices are in local units (pixels / pixelsPerUnit).
    struct Layout {
        std::vector<Engine::UIVertex>* output = nullptr;
        std::vector<Engine::UILineInfo>* lines = nullptr;
        std::vector<Engine::UICharInfo>* characters = nullptr;
        std::u16string_view text;
        float pivotX = 0;      // 0 left, 0.5 centre, 1 right
        float rightEdge = 0;   // pixels, relative to the rect's pivot
        float pixelsPerUnit = 1;
    };
    static void Run(const Layout& layout);
    // Moves characters [start, end) by `offset` (pixels): records and their six vertices each.
    static void MoveChars(const Layout& layout, int start, int end, Engine::Vector2 offset);

    Engine::Ref<Engine::Text> textCompent;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
