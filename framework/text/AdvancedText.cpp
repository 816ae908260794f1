/*
 * Draws text whose image tags become child pictures, with an optional vertical gradient, shadow or
 * outline copies, and offsets per glyph. Marking the text dirty filters it again when the text or
 * the rich text switch has changed: FilterRichText swaps each tag for a quad placeholder and
 * records its UTF-16 index. Mesh building then lays the text out, moves the pictures onto their
 * placeholders and writes the quads. Both passes share inlineImages, inlineCharIndex and
 * hasPlaceholder_, matched by tag number, so the three must be kept in step.
 */
#include "framework/text/AdvancedText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/logging/TKLog.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentPath.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/core/Format.h"
#include "platform/core/Utf16.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace UGUIExtend {

using Engine::Color32;
using Engine::UIVertex;
using Engine::Vector2;
using Engine::Vector3;

ENGINE_REGISTER_TYPE(AdvancedText);
ENGINE_REGISTER_TYPE(AdvancedText::CharOffest);

namespace {

// Compared with squared lengths, so it stands for a distance of about 0.00001.
constexpr float kEpsilon = 9.9999994e-11f;

std::string Number(float v) {
    return Engine::FormatValue(v, "G7");
}

// Corners run around the quad, with 0 and 1 on the upper edge and 2 and 3 on the lower. The base
// index has to be read before the vertices are added, or the triangles would point four vertices
// too far.
void AddQuad(Engine::VertexHelper& vh, const UIVertex (&q)[4]) {
    const int base = vh.CurrentVertCount();
    for (const UIVertex& v : q) vh.AddVert(v);
    vh.AddTriangle(base, base + 1, base + 2);
    vh.AddTriangle(base + 2, base + 3, base);
}

// Moves the quad in place, so successive calls add up; the outline code depends on that.
void Shift(UIVertex (&q)[4], float dx, float dy) {
    for (UIVertex& v : q) {
        v.position.x += dx;
        v.position.y += dy;
    }
}

// The cast drops the fraction: from 10 to 20 at t 0.25 is 12.5, stored as 12. t must lie in 0 to 1
// for the result to fit a byte.
std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - from) * t);
}

}  // namespace

void AdvancedText::CharOffest::DescribeType(Engine::TypeBuilder<CharOffest>& t) {
    t.Field("position", &CharOffest::position).Field("rotation", &CharOffest::rotation).Field("scale", &CharOffest::scale);
}

void AdvancedText::InLineImage::DescribeType(Engine::TypeBuilder<InLineImage>& t) {
    t.Field("cull", &InLineImage::cull).Field("image", &InLineImage::image);
}

AdvancedText::AdvancedText() = default;
AdvancedText::~AdvancedText() = default;

void AdvancedText::DescribeType(Engine::TypeBuilder<AdvancedText>& t) {
    t.Field("m_Visible", &AdvancedText::m_Visible)
        .Field("imagePathRoot", &AdvancedText::imagePathRoot)
        .Field("m_EffectType", &AdvancedText::m_EffectType)
        .Field("m_EffectColor", &AdvancedText::m_EffectColor)
        .Field("m_EffectDistance", &AdvancedText::m_EffectDistance)
        .Field("m_UseGraphicAlpha", &AdvancedText::m_UseGraphicAlpha)
        .Field("m_EnabledGradient", &AdvancedText::m_EnabledGradient)
        .Field("m_GradientColor", &AdvancedText::m_GradientColor)
        .Field("charOffests", &AdvancedText::charOffests)
        .Field("inlineImages", &AdvancedText::inlineImages);
}

namespace {

// Only ASCII blanks count, whatever the locale, so the bytes of a multi-byte UTF-8 character can
// be part of a picture path.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `prefix` then a number at `at`; the number runs to the first character that can follow it.
bool ReadNumber(std::string_view text, std::size_t& at, std::string_view prefix, std::optional<float>& out) {
    // On every failure `at` and `out` stay as they were, which lets the caller try the next
    // attribute from the same place.
    if (text.substr(at, prefix.size()) != prefix) return false;
    std::size_t end = at + prefix.size();
    const std::size_t start = end;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
    const std::string_view number = text.substr(start, end - start);
    // digits, digits "." digits, or "." digits
    const std::size_t dot = number.find('.');
    // "12", "1.5" and ".5" pass; an empty run and "12." fail here, and "1.2.3" fails on the next
    // check.
    if (number.empty() || number.back() == '.') return false;
    if (dot != std::string_view::npos && number.find('.', dot + 1) != std::string_view::npos) return false;
    const float value = std::strtof(std::string(number).c_str(), nullptr);
    if (!std::isfinite(value)) return false;  // text from outside: an absurd size is no size
    out = value;
    at = end;
    return true;
}

// Matches what follows the path: an optional width, then an optional height, then "/>" with
// nothing between. The order is fixed, so height before width does not match. The sizes are reset
// first because FindImageTag tries several path ends with the same tag, and a failed try may have
// read one. tag.position must already be set, as the length is counted from it.
bool MatchRest(std::string_view text, std::size_t at, AdvancedText::ImageTag& tag) {
    tag.width.reset();
    tag.height.reset();
    std::size_t p = at;
    if (!ReadNumber(text, p, " width=", tag.width)) p = at;
    const std::size_t afterWidth = p;
    if (!ReadNumber(text, p, " height=", tag.height)) p = afterWidth;
    if (text.substr(p, 2) != "/>") return false;
    tag.length = p + 2 - tag.position;
    return true;
}

}  // namespace

// Takes the shortest non-empty path without blanks whose remainder completes a tag. "<image
// src=a/b width=20/>" gives src "a/b", width 20 and no height: the "/" inside the path does not
// end it, because "b" follows instead of ">". An opening that never completes is passed over and
// the search goes on after it.
std::optional<AdvancedText::ImageTag> AdvancedText::FindImageTag(std::string_view text, std::size_t from) {
    static constexpr std::string_view open = "<image src=";
    for (std::size_t start = text.find(open, from); start != std::string_view::npos;
         start = text.find(open, start + 1)) {
        ImageTag tag;
        tag.position = start;
        const std::size_t path = start + open.size();
        for (std::size_t end = path + 1; end <= text.size() && !IsBlank(text[end - 1]); ++end) {
            if (MatchRest(text, end, tag)) {
                tag.src = std::string(text.substr(path, end - path));
                return tag;
            }
        }
    }
    return std::nullopt;
}

// ---- settings ----

void AdvancedText::setVisible(bool value) {
    if (value == m_Visible) return;
    m_Visible = value;
    UpdateVisible();
    // Hiding only needs the cull flags, so the mesh is marked dirty just when the text is shown
    // again.
    if (value) SetVerticesDirty();
}

// Like the other setters here, an unchanged value returns before anything is marked dirty, so
// setting the same value each frame costs no mesh rebuild.
void AdvancedText::setEffectType(TextEffectType value) {
    if (value == m_EffectType) return;
    m_EffectType = value;
    SetVerticesDirty();
}

void AdvancedText::setEffectColor(Color32 value) {
    if (value == m_EffectColor) return;
    m_EffectColor = value;
    SetVerticesDirty();
}

void AdvancedText::setEffectDistance(Vector2 value) {
    // Moves shorter than about 0.00001 count as no change.
    if ((value - m_EffectDistance).SqrMagnitude() < kEpsilon) return;
    m_EffectDistance = value;
    SetVerticesDirty();
}

void AdvancedText::setUseGraphicAlpha(bool value) {
    if (value == m_UseGraphicAlpha) return;
    m_UseGraphicAlpha = value;
    SetVerticesDirty();
}

void AdvancedText::setEnabledGradient(bool value) {
    if (value == m_EnabledGradient) return;
    m_EnabledGradient = value;
    SetVerticesDirty();
}

void AdvancedText::setGradientColor(Engine::Color value) {
    if (value == m_GradientColor) return;
    m_GradientColor = value;
    SetVerticesDirty();
}

// Index 5 on an empty list makes six slots, of which the first five stay null and leave their
// glyphs unmoved. The index must not be negative; WritableCharOffest checks that. Records live on
// the heap, so growing the list does not move existing ones.
AdvancedText::CharOffest& AdvancedText::SeekToCharOffestIndex(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (charOffests.size() <= i) charOffests.resize(i + 1);
    if (!charOffests[i]) charOffests[i] = std::make_unique<CharOffest>();
    return *charOffests[i];
}

AdvancedText::CharOffest* AdvancedText::WritableCharOffest(int index) {
    if (index < 0) {
        TK::TKLog::LogError("[AdvancedText]SetCharOffest: negative glyph index {0}", index);
        return nullptr;
    }
    return &SeekToCharOffestIndex(index);
}

// The index counts drawn glyph quads, not characters: collapsed quads, picture placeholders among
// them, are skipped by the counter in OnPopulateVertsPosition. z is dropped, and a rotation or
// scale set earlier stays in force.
void AdvancedText::SetCharOffest(int index, Vector3 position) {
    CharOffest* o = WritableCharOffest(index);
    if (!o) return;
    o->position = {position.x, position.y};
    SetVerticesDirty();
}

void AdvancedText::SetCharOffest(int index, Vector3 position, float rotation) {
    CharOffest* o = WritableCharOffest(index);
    if (!o) return;
    o->position = {position.x, position.y};
    // In radians, as it goes straight to std::cos and std::sin.
    o->rotation = rotation;
    SetVerticesDirty();
}

void AdvancedText::SetCharOffest(int index, Vector3 position, float rotation, Vector3 scale) {
    CharOffest* o = WritableCharOffest(index);
    if (!o) return;
    o->position = {position.x, position.y};
    o->rotation = rotation;
    o->scale = {scale.x, scale.y};
    SetVerticesDirty();
}

// ---- pictures ----

void AdvancedText::ClearUnUsedInLineImage() {
    // Walks backwards so that erasing a slot does not shift those still to be visited. It stops
    // before slot 0, which is kept even when the text has no tags; with three slots and one tag,
    // slots 2 and 1 go.
    for (std::size_t i = inlineImages.size(); i-- > 1;) {
        InLineImage& slot = inlineImages[i];
        if (i >= inlineCharIndex.size()) {
            if (Engine::Image* image = slot.image.Get()) {
                Engine::Destroy(image->GetGameObject());
                slot.image.Reset();
            }
        }
        if (!slot.image.Get()) inlineImages.erase(inlineImages.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The base version is called and the filter run directly, because this class's
    // SetVerticesDirty would skip filtering for unchanged text, and the slots must be matched to
    // the tags again after the erasing.
    Text::SetVerticesDirty();
    m_FilterText = FilterRichText(GetText());
}

void AdvancedText::LoadSprite(Engine::Image& image, const std::string& path) {
    const auto& current = image.GetSprite();
    // The sprite's name serves as the cache key. An image left without a sprite by a failed load
    // is therefore tried again at the next filtering.
    if (current && current->Name() == path) return;
    // The path comes from displayed text: it must stay inside the resource folder.
    if (Engine::Status safe = Engine::CheckContentPath(path); !safe) {
        TK::TKLog::LogWarning("[AdvancedText]Picture \"{0}\" refused: {1}", path, std::string(safe.ErrorText()));
        image.SetSprite(nullptr);
        return;
    }
    Engine::AssetDatabase* db = Engine::AssetDatabase::TryCurrent();
    if (!db) {
        image.SetSprite(nullptr);
        return;
    }
    // The root is put in front only after the check, so the check covers just the part that came
    // from the tag.
    auto handle = db->LoadResource<Engine::SpriteAsset>(imagePathRoot + path);
    std::shared_ptr<Engine::Sprite> sprite;
    if (const Engine::SpriteAsset* asset = handle.Result()) {
        if (const auto& s = asset->GetSprite()) {
            // Named after the tag's path so that the same path is not loaded again.
            sprite = Engine::Sprite::Create(s->Texture(), s->PixelRect(), s->Pivot(), s->PixelsPerUnit(),
                                            s->Border(), path);
        }
    }
    // Released last, since `asset` is obtained from the handle and is read until the sprite has
    // been built.
    handle.Release();
    image.SetSprite(std::move(sprite));
}

void AdvancedText::SetInLineImageCull(std::size_t index, bool cull) {
    if (index >= inlineImages.size()) return;
    InLineImage& slot = inlineImages[index];
    Engine::Image* image = slot.image.Get();
    if (!image) return;
    // The slot remembers the wish even while the whole text is hidden, so that UpdateVisible can
    // restore it later.
    slot.cull = cull;
    // A hidden text keeps its pictures hidden whatever the slot says.
    const bool wanted = cull || !m_Visible;
    if (image->Cull() == wanted) return;
    image->SetCull(wanted);
    // A picture that becomes visible is rebuilt within this call, which OnPopulateVertsPosition
    // makes in the middle of building the text's own mesh.
    if (!wanted) {
        image->SetVerticesDirty();
        image->Rebuild();
    }
}

void AdvancedText::UpdateVisible() {
    SetCull(!m_Visible);
    for (InLineImage& slot : inlineImages) {
        Engine::Image* image = slot.image.Get();
        if (!image) continue;
        // Showing the text again returns each picture to its slot's own state, so one without a
        // sprite or a laid-out placeholder stays hidden.
        const bool wanted = m_Visible ? slot.cull : true;
        if (image->Cull() == wanted) continue;
        image->SetCull(wanted);
        if (!wanted) image->SetVerticesDirty();
    }
}

// Entry k of inlineCharIndex and hasPlaceholder_ and slot k of inlineImages all belong to tag k.
// Both index lists are rebuilt from nothing, while the picture objects are reused.
std::string AdvancedText::FilterRichText(const std::string& source) {
    inlineCharIndex.clear();
    hasPlaceholder_.clear();
    std::size_t k = 0;
    std::string text = source;
    if (SupportRichText()) {
        // Each search starts from the front; a handled tag cannot match again because it has
        // become a quad tag or nothing.
        while (const std::optional<ImageTag> tag = FindImageTag(text)) {
            const std::size_t byteIndex = tag->position;
            // Counted in UTF-16 units, in the text where earlier tags are already replaced. For a
            // tag right after "第A" the byte index is 4 but this index is 2.
            inlineCharIndex.push_back(static_cast<std::int32_t>(Engine::Utf16::IndexOfByte(text, byteIndex)));
            const float nan = std::numeric_limits<float>::quiet_NaN();
            float width = tag->width.value_or(nan);
            float height = tag->height.value_or(nan);
            const std::string& path = tag->src;

            // A slot whose image has gone gets a new one in place. Otherwise k equals the number
            // of slots, because each earlier pass filled its own, so the push_back below lands at
            // k.
            Engine::Image* image = k < inlineImages.size() ? inlineImages[k].image.Get() : nullptr;
            if (!image) {
                Engine::RectTransform& rt =
                    Engine::RectTransform::CreateObject("InlineImage" + std::to_string(k + 1), &GetRectTransform());
                image = &rt.GetGameObject().AddComponent<Engine::Image>();
                image->SetRaycastTarget(false);
                if (k < inlineImages.size()) {
                    inlineImages[k].image = image;
                } else {
                    inlineImages.push_back(InLineImage{});
                    inlineImages.back().image = image;
                }
                inlineImages[k].cull = false;
            }
            LoadSprite(*image, path);

            std::string replacement;
            if (const auto& sprite = image->GetSprite()) {
                const float sw = sprite->PixelRect().width, sh = sprite->PixelRect().height;
                const bool noWidth = std::isnan(width), noHeight = std::isnan(height);
                // Missing sizes follow the sprite's proportions. For a 64 by 32 sprite and font
                // size 20, no sizes give 40 by 20, height=16 alone gives 32 by 16, and width=50
                // alone gives 50 by 25. The first case writes "<quad size=20 width=40
                // height=20/>".
                if (noWidth && noHeight) {
                    height = static_cast<float>(FontSize());
                    width = height / sh * sw;
                } else if (noWidth) {
                    width = height / sh * sw;
                } else if (noHeight) {
                    height = width / sw * sh;
                }
                image->GetRectTransform().SetSizeDelta({width, height});
                replacement = "<quad size=" + Number(height) + " width=" + Number(width) + " height=" + Number(height) + "/>";
                hasPlaceholder_.push_back(true);
            } else {
                // Without a sprite the tag vanishes from the text, so its index now points at
                // whatever follows. The false entry keeps the mesh pass from collapsing that
                // glyph.
                hasPlaceholder_.push_back(false);
                SetInLineImageCull(k, true);
            }
            text.replace(byteIndex, tag->length, replacement);
            ++k;
        }
    }
    // Surplus pictures are emptied and hidden but kept for reuse; ClearUnUsedInLineImage is what
    // destroys them. With rich text off k is 0, so this covers all the slots.
    for (std::size_t i = inlineImages.size(); i-- > k;) {
        if (Engine::Image* image = inlineImages[i].image.Get()) {
            image->SetSprite(nullptr);
            SetInLineImageCull(i, true);
        }
    }
    return text;
}

void AdvancedText::SetVerticesDirty() {
    Text::SetVerticesDirty();
    // Filtering can create child objects, which a destroyed text must not do.
    if (IsDestroyed()) return;
    // Colour and effect changes also come through here, and this keeps them from parsing the tags
    // again. filtered_ makes the first call filter even if the text equals the initial remembered
    // value.
    if (filtered_ && GetText() == m_OldNoFilterText && SupportRichText() == m_OldSupportRichText) return;
    filtered_ = true;
    m_OldNoFilterText = GetText();
    m_OldSupportRichText = SupportRichText();
    m_FilterText = FilterRichText(m_OldNoFilterText);
}

// ---- lifecycle ----

void AdvancedText::OnEnable() {
    Text::OnEnable();
    // The pictures are components on objects of their own, so they have to be switched along with
    // this one, here and in OnDisable.
    for (InLineImage& slot : inlineImages)
        if (Engine::Image* image = slot.image.Get()) image->SetEnabled(true);
    UpdateVisible();
}

void AdvancedText::OnDisable() {
    Text::OnDisable();
    for (InLineImage& slot : inlineImages)
        if (Engine::Image* image = slot.image.Get()) image->SetEnabled(false);
}

// ---- mesh ----

void AdvancedText::OnPopulateMesh(Engine::VertexHelper& vh) {
    vh.Clear();
    if (!GetFont()) return;
    // The vertices read next come from the generator, so the layout has to be brought up to date
    // first.
    ForceLayout();
    OnPopulateVertsPosition(vh);
}

// Colours a quad by its height within the whole text, from m_GradientColor at bottomY to the
// text's own colour at topY. With a range of 0 to 100, a corner at 75 takes three quarters of the
// top colour. The vertex colours are replaced, so colours set on single glyphs do not survive.
void AdvancedText::ApplyGradientColor(UIVertex (&quad)[4], float topY, float bottomY) const {
    Color32 top = GetColor32();
    Color32 bottom = Color32::From(m_GradientColor);
    if (m_UseGraphicAlpha) {
        // Alphas multiply on a 0 to 255 scale: 128 with 128 gives 64. quad[0] is read here, before
        // its colour is overwritten below.
        top.a = static_cast<std::uint8_t>(top.a * quad[0].color.a / 255);
        bottom.a = static_cast<std::uint8_t>(bottom.a * quad[0].color.a / 255);
    }
    const float span = topY - bottomY;
    auto at = [&](float y) {
        // A glyph offset can push a corner outside the range, hence the clamp. A range of zero
        // height gives the top colour.
        const float t = span > 0 ? Engine::Mathf::Clamp01((y - bottomY) / span) : 1.0f;
        return Color32(Blend(bottom.r, top.r, t), Blend(bottom.g, top.g, t), Blend(bottom.b, top.b, t),
                       Blend(bottom.a, top.a, t));
    };
    const Color32 upper = at(quad[0].position.y);
    const Color32 lower = at(quad[2].position.y);
    quad[0].color = quad[1].color = upper;
    quad[2].color = quad[3].color = lower;
}

void AdvancedText::OnPopulateVertsPosition(Engine::VertexHelper& toFill) {
    const Engine::TextGenerator& generator = CachedTextGenerator();
    // Works on a copy, because the placeholder quads are overwritten below and the generator's own
    // vertices must stay intact for the next build.
    work_ = generator.verts();
    std::vector<UIVertex>& V = work_;
    toFill.Clear();
    if (V.size() < 4) return;
    const float u = 1.0f / PixelsPerUnit();
    const int n = static_cast<int>(V.size()) - 4;  // the end-of-text quad is never drawn

    // One correction, taken from the first vertex, is applied to all glyphs, so they move together
    // and keep their spacing.
    const Vector2 p = Vector2{V[0].position.x, V[0].position.y} * u;
    const Vector2 snap = PixelAdjustPoint(p) - p;
    const bool useSnap = snap.SqrMagnitude() >= kEpsilon;

    // Pictures over their placeholders; the placeholder collapses to a point.
    for (std::size_t k = 0; k < inlineCharIndex.size(); ++k) {
        if (k >= hasPlaceholder_.size() || !hasPlaceholder_[k]) continue;
        // Four vertices for each UTF-16 index: index 2 owns vertices 8 to 11.
        const int d = 4 * inlineCharIndex[k];
        if (d + 3 < n && k < inlineImages.size() && inlineImages[k].image.Get()) {
            const float x = (V[d + 1].position.x + V[d + 3].position.x) * 0.5f;
            // The picture's height is six tenths of the way from corner 1 down to corner 3: with
            // 20 and 0 that is 8.
            const float y = V[d + 1].position.y + (V[d + 3].position.y - V[d + 1].position.y) * 0.6f;
            inlineImages[k].image.Get()->GetRectTransform().SetLocalPosition({x * u, y * u, 0});
            SetInLineImageCull(k, false);
            UIVertex point;
            // With all four corners equal, the glyph loop skips this quad and does not count it,
            // so pictures do not disturb the indices of SetCharOffest.
            point.position = {x, y, 0};
            point.tangent = UIVertex{}.tangent;
            point.uv0 = {};
            for (int i = 0; i < 4; ++i) V[static_cast<std::size_t>(d + i)] = point;
        } else if (d + 3 >= n && k < inlineImages.size()) {
            // The placeholder lies beyond the quads that were laid out, so there is no place to
            // show the picture.
            SetInLineImageCull(k, true);
        }
    }

    float topY = -std::numeric_limits<float>::max();
    float bottomY = std::numeric_limits<float>::max();
    if (m_EnabledGradient) {
        // Steps over corners 0 and 2 of each quad, one on the upper and one on the lower edge. The
        // range is measured before glyph offsets, with the same scale and snap as the drawn
        // corners, so moving one glyph does not recolour the others.
        for (int i = 0; i < n; i += 2) {
            float y = V[static_cast<std::size_t>(i)].position.y * u;
            if (useSnap) y += snap.y;
            if (y > topY)
                topY = y;
            else if (y < bottomY)
                bottomY = y;
        }
    }
    if (n <= 0) return;

    const Vector2 d = m_EffectDistance;
    int c = 0;
    for (int i = 0; i < n; i += 4) {
        const Vector3 a = V[static_cast<std::size_t>(i)].position, b = V[static_cast<std::size_t>(i + 1)].position;
        if (Vector2{a.x - b.x, a.y - b.y}.SqrMagnitude() < kEpsilon) continue;
        for (int j = 0; j < 4; ++j) {
            m_TempVerts[j] = V[static_cast<std::size_t>(i + j)];
            m_TempVerts[j].position = m_TempVerts[j].position * u;
            if (useSnap) {
                m_TempVerts[j].position.x += snap.x;
                m_TempVerts[j].position.y += snap.y;
            }
        }
        const auto ci = static_cast<std::size_t>(c);
        // A glyph is scaled, then turned about its centre, then moved. With centre (10, 10),
        // corner (12, 10), scale 2, a quarter turn and offset (1, 0), the corner goes to (14, 10),
        // (10, 14) and finally (11, 14).
        if (ci < charOffests.size() && charOffests[ci]) {
            const CharOffest& o = *charOffests[ci];
            const Vector2 m{(m_TempVerts[0].position.x + m_TempVerts[2].position.x) / 2,
                            (m_TempVerts[0].position.y + m_TempVerts[2].position.y) / 2};
            const bool scaled = (o.scale - Vector2{1, 1}).SqrMagnitude() >= kEpsilon;
            const float cs = std::cos(o.rotation), sn = std::sin(o.rotation);
            for (UIVertex& v : m_TempVerts) {
                float x = v.position.x, y = v.position.y;
                if (scaled) {
                    x = m.x + (x - m.x) * o.scale.x;
                    y = m.y + (y - m.y) * o.scale.y;
                }
                if (o.rotation != 0) {
                    // Both results need the unturned x and y, so neither may be overwritten until
                    // both are computed.
                    const float rx = m.x + cs * (x - m.x) - sn * (y - m.y);
                    const float ry = m.y + sn * (x - m.x) + cs * (y - m.y);
                    x = rx, y = ry;
                }
                v.position.x = x + o.position.x;
                v.position.y = y + o.position.y;
            }
        }
        // Must come after the offsets, as it reads the final heights, and before the effects,
        // which copy this quad and may use its alpha.
        if (m_EnabledGradient) ApplyGradientColor(m_TempVerts, topY, bottomY);

        switch (m_EffectType) {
            case TextEffectType::MATERIAL: {
                // Adds no quads; each vertex carries the glyph's two opposite texture corners in
                // its tangent, the one with the smaller x first, for a material to read.
                Vector2 ua = m_TempVerts[0].uv0, ub = m_TempVerts[2].uv0;
                if (ua.x > ub.x) std::swap(ua, ub);
                for (UIVertex& v : m_TempVerts) v.tangent = {ua.x, ua.y, ub.x, ub.y};
                break;
            }
            case TextEffectType::SHADOW:
            case TextEffectType::OUTLINE4:
            case TextEffectType::OUTLINE8: {
                // Effect copies go in before the glyph and so are drawn beneath it. A glyph takes
                // two quads with SHADOW, five with OUTLINE4 and nine with OUTLINE8.
                for (int j = 0; j < 4; ++j) m_TempEffectVerts[j] = m_TempVerts[j];
                Color32 ec = m_EffectColor;
                if (m_UseGraphicAlpha) ec.a = static_cast<std::uint8_t>(ec.a * m_TempEffectVerts[0].color.a / 255);
                for (UIVertex& v : m_TempEffectVerts) v.color = ec;
                // Cumulative shifts in this exact order: (dx, dy), then the other diagonals, then the axes.
                Shift(m_TempEffectVerts, d.x, d.y);
                AddQuad(toFill, m_TempEffectVerts);
                if (m_EffectType == TextEffectType::SHADOW) break;
                // For a distance of (1, 1) the copies after the first sit at (1, -1), (-1, -1) and
                // (-1, 1).
                Shift(m_TempEffectVerts, 0, -2 * d.y);
                AddQuad(toFill, m_TempEffectVerts);
                Shift(m_TempEffectVerts, -2 * d.x, 0);
                AddQuad(toFill, m_TempEffectVerts);
                Shift(m_TempEffectVerts, 0, 2 * d.y);
                AddQuad(toFill, m_TempEffectVerts);
                if (m_EffectType == TextEffectType::OUTLINE4) break;
                // Starts from (-1, 1) in that example and gives (0, 1.414), (0, -1.414), (1.414,
                // 0) and (-1.414, 0). The factor is the square root of 2, which puts the axis
                // copies as far out as the diagonal ones when both distances are equal.
                Shift(m_TempEffectVerts, d.x, 0);
                Shift(m_TempEffectVerts, 0, 0.41421402f * d.y);
                AddQuad(toFill, m_TempEffectVerts);
                Shift(m_TempEffectVerts, 0, -2.828428f * d.y);
                AddQuad(toFill, m_TempEffectVerts);
                Shift(m_TempEffectVerts, 0, 1.414214f * d.y);
                Shift(m_TempEffectVerts, 1.414214f * d.x, 0);
                AddQuad(toFill, m_TempEffectVerts);
                Shift(m_TempEffectVerts, -2.828428f * d.x, 0);
                AddQuad(toFill, m_TempEffectVerts);
                break;
            }
            case TextEffectType::NONE:
                break;
        }
        AddQuad(toFill, m_TempVerts);
        ++c;
    }

    // Strike-through and underline bars, as the plain text draws them.
    if (const auto& font = GetFont()) {
        // Sampling the font's white point lets the bars share the glyphs' texture. They are scaled
        // to local units only: offsets, gradient and effects do not reach them.
        const Vector2 white = font->WhiteUv();
        for (const Engine::TextGenerator::Bar& bar : generator.bars()) {
            const Engine::Rect r(bar.box.x * u, bar.box.y * u, bar.box.width * u, bar.box.height * u);
            UIVertex q[4] = {UIVertex::Simple({r.XMin(), r.YMax(), 0}, bar.color, white),
                             UIVertex::Simple({r.XMax(), r.YMax(), 0}, bar.color, white),
                             UIVertex::Simple({r.XMax(), r.YMin(), 0}, bar.color, white),
                             UIVertex::Simple({r.XMin(), r.YMin(), 0}, bar.color, white)};
            AddQuad(toFill, q);
        }
    }
}

}  // namespace UGUIExtend
