/*
 * Re-breaks the lines of a finished text mesh by shifting characters that are already laid out.
 * ModifyMesh copies the generator's line and character records and the mesh's triangles into
 * shared buffers, Run decides which characters change line, and MoveChars shifts records and
 * vertices together so that later steps see current positions. The stream then replaces the mesh.
 * No line is ever added.
 */
#include "framework/text/LineFeedFixed.h"

#include <algorithm>

#include "platform/core/Utf16.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/VertexHelper.h"

ENGINE_REGISTER_TYPE(LineFeedFixed);

namespace {

// Reused by every instance: the pass runs on the main thread inside the UI update.
std::vector<Engine::UIVertex> output;
// Copies of the generator's records, overwritten on every pass, so that Run can change line starts
// and cursor positions without altering the text's cached layout.
std::vector<Engine::UILineInfo> lines;
std::vector<Engine::UICharInfo> characters;

}  // namespace

void LineFeedFixed::DescribeType(Engine::TypeBuilder<LineFeedFixed>& t) {
    t.Field("textCompent", &LineFeedFixed::textCompent);
}

// Compares one UTF-16 unit with a fixed set of ASCII and full-width marks. Marks outside it, such
// as ':' or ']', may start a line.
bool LineFeedFixed::IsLineStartForbidden(char16_t c) {
    static constexpr char16_t charset[] = {u',',    u';',    u'.',    u'?',    u'!',    u'\uFF0C', u'\u3002', u'\uFF1B',
                                           u'\uFF1F', u'\uFF01', u')', u'\u201D', u'\u2019', u'\uFF09', u'\u300B'};
    return std::find(std::begin(charset), std::end(charset), c) != std::end(charset);
}

// An assigned text is kept; otherwise the one on the same object is taken. Either is marked dirty
// so that its mesh is rebuilt with this pass applied.
void LineFeedFixed::OnEnable() {
    if (Engine::Text* text = textCompent.Get()) text->SetVerticesDirty();
    if (!textCompent.Get()) {
        textCompent = GetGameObject().GetComponent<Engine::Text>();
        if (Engine::Text* text = textCompent.Get()) text->SetVerticesDirty();
    }
}

void LineFeedFixed::OnDisable() {
    // The text draws its own layout again.
    if (Engine::Text* text = textCompent.Get()) text->SetVerticesDirty();
}

// Character c owns vertices 6c to 6c + 5, so the stream must follow the character records one to
// one. At 2 pixels per unit an offset of 20 adds 20 to the cursor but 10 to each vertex. Indices
// past either array are skipped.
void LineFeedFixed::MoveChars(const Layout& layout, int start, int end, Engine::Vector2 offset) {
    auto& chars = *layout.characters;
    auto& verts = *layout.output;
    const Engine::Vector2 local = offset / layout.pixelsPerUnit;
    for (int c = std::max(start, 0); c < end; ++c) {
        if (static_cast<std::size_t>(c) < chars.size()) chars[static_cast<std::size_t>(c)].cursorPos += offset;
        for (int k = 0; k < 6; ++k) {
            const auto i = static_cast<std::size_t>(6 * c + k);
            if (i >= verts.size()) break;
            verts[i].position.x += local.x;
            verts[i].position.y += local.y;
        }
    }
}

// Lines are handled top to bottom, each using the starts its predecessor left behind.
void LineFeedFixed::Run(const Layout& L) {
    auto& ls = *L.lines;
    auto& cs = *L.characters;
    const int length = static_cast<int>(L.text.size());
    const int lineCount = static_cast<int>(ls.size());
    auto valid = [&](int c) { return c >= 0 && c < static_cast<int>(cs.size()); };
    auto nextStart = [&](int l) { return l + 1 < lineCount ? ls[static_cast<std::size_t>(l + 1)].startCharIdx : length; };
    const float px = L.pivotX;
    for (int l = 0; l < lineCount; ++l) {
        auto& line = ls[static_cast<std::size_t>(l)];
        const int s = line.startCharIdx;
        // A closing mark at a line start: the previous line's last character comes down with it.
        if (l > 0 && s < length && valid(s) && IsLineStartForbidden(L.text[static_cast<std::size_t>(s)])) {
            const int q = s - 1;
            const int p = ls[static_cast<std::size_t>(l - 1)].startCharIdx;
            // The previous line must keep at least one character; if it has only one, the mark
            // stays at the line start.
            if (q > p && valid(q)) {
                const float w = cs[static_cast<std::size_t>(q)].charWidth;
                const Engine::Vector2 qp = cs[static_cast<std::size_t>(q)].cursorPos;
                const Engine::Vector2 sp = cs[static_cast<std::size_t>(s)].cursorPos;
                const int e = nextStart(l);
                // The character is put directly left of the mark, then both lines are re-aligned
                // for the width w that changed sides. Centred, with w = 40 and the mark at -60: it
                // lands at -100, then its new line moves by 20 to -80, and the line above moves
                // right by 20.
                MoveChars(L, q, s, {sp.x - w - qp.x, sp.y - qp.y});
                MoveChars(L, p, q, {px * w, 0});
                MoveChars(L, q, e, {(1 - px) * w, 0});
                line.startCharIdx = q;
            }
        }
        // A last character past the right edge goes down to the next line the same way.
        if (l + 1 < lineCount) {
            // Runs after the step above because a character brought down can widen this line past
            // the edge. If the one carried on is a closing mark, the next turn finds it at a line
            // start and brings down its neighbour.
            const int f = ls[static_cast<std::size_t>(l + 1)].startCharIdx;
            const int h = f - 1;
            if (h > line.startCharIdx && valid(h) && valid(f)) {
                const Engine::Vector2 hp = cs[static_cast<std::size_t>(h)].cursorPos;
                const float w = cs[static_cast<std::size_t>(h)].charWidth;
                if (hp.x + w > L.rightEdge) {
                    const Engine::Vector2 np = cs[static_cast<std::size_t>(f)].cursorPos;
                    const int e = l + 2 < lineCount ? ls[static_cast<std::size_t>(l + 2)].startCharIdx : length;
                    MoveChars(L, h, f, {np.x - w - hp.x, np.y - hp.y});
                    MoveChars(L, line.startCharIdx, h, {px * w, 0});
                    MoveChars(L, h, e, {(1 - px) * w, 0});
                    ls[static_cast<std::size_t>(l + 1)].startCharIdx = h;
                }
            }
        }
    }
}

void LineFeedFixed::ModifyMesh(Engine::VertexHelper& vertices) {
    if (!IsActiveAndEnabled()) return;
    Engine::Text* text = textCompent.Get();
    if (!text) return;
    const Engine::TextGenerator& generator = text->CachedTextGenerator();
    vertices.GetUIVertexStream(output);
    lines = generator.lines();
    characters = generator.characters();
    // UTF-16, so that positions in the string match the line starts. Layout holds only a view of
    // it, so it must outlive Run.
    const std::u16string units = Engine::Utf16::ToUtf16(text->LayoutString());
    const float ppu = text->PixelsPerUnit();
    Layout layout;
    layout.output = &output;
    layout.lines = &lines;
    layout.characters = &characters;
    layout.text = units;
    layout.pivotX = Engine::AlignmentOnAxis(text->Alignment(), 0);
    layout.rightEdge = text->GetRectTransform().GetRect().XMax() * ppu;
    layout.pixelsPerUnit = ppu;
    Run(layout);
    // Without clearing, the old triangles would remain and the text would be drawn twice.
    vertices.Clear();
    vertices.AddUIVertexTriangleStream(output);
}
