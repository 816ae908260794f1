#include "platform/ui/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/core/Utf16.h"

namespace Engine {

namespace {

constexpr std::size_t kMaxTagBytes = 512;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseNumber(std::string_view v, float& out) {
    v = Unquote(v);
    if (v.empty()) return false;
    float value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size() || !(value >= 0) || value > 100000) return false;
    out = value;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    std::vector<Color32> colors;
    std::vector<float> sizes;
    std::vector<int> links;
    int bold = 0, italic = 0, strike = 0, underline = 0;
};

}  // namespace

bool ParseHtmlColor(std::string_view value, Color32& out) {
    value = Unquote(value);
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        auto pair = [&](std::size_t i) {
            return static_cast<std::uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
        };
        auto single = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(hex[i]) * 17); };
        switch (hex.size()) {
            case 3:
                out = {single(0), single(1), single(2), 255};
                return true;
            case 4:
                out = {single(0), single(1), single(2), single(3)};
                return true;
            case 6:
                out = {pair(0), pair(2), pair(4), 255};
                return true;
            case 8:
                out = {pair(0), pair(2), pair(4), pair(6)};
                return true;
            default:
                return false;
        }
    }
    struct Named {
        const char* name;
        Color32 color;
    };
    static const Named kNames[] = {
        {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},       {"yellow", {255, 255, 0, 255}},
        {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}}, {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},  {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},
        {"brown", {165, 42, 42, 255}},   {"clear", {0, 0, 0, 0}},         {"lime", {0, 255, 0, 255}},
    };
    for (const Named& n : kNames)
        if (EqualsIgnoreCase(value, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}

RichTextParse ParseRichText(std::string_view text, bool richText, float baseSize, bool baseBold,
                            bool baseItalic) {
    RichTextParse result;
    result.entries.reserve(text.size());
    Style st;

    auto fill = [&](RichTextEntry& e) {
        e.bold = baseBold || st.bold > 0;
        e.italic = baseItalic || st.italic > 0;
        e.strike = st.strike > 0;
        e.underline = st.underline > 0;
        e.hasColor = !st.colors.empty();
        if (e.hasColor) e.color = st.colors.back();
        e.size = st.sizes.empty() ? baseSize : st.sizes.back();
        e.link = st.links.empty() ? -1 : st.links.back();
    };

    // Applies the tag `body` (between '<' and '>'); false when it is not a tag we know, or a
    // closing tag with nothing of its kind open.
    auto apply = [&](std::string_view body, RichTextEntry::Kind& firstKind, float& qw, float& qh) -> bool {
        firstKind = RichTextEntry::Kind::Markup;
        if (body.empty()) return false;
        if (body[0] == '/') {
            const std::string_view name = body.substr(1);
            auto pop = [](auto& stack) {
                if (stack.empty()) return false;
                stack.pop_back();
                return true;
            };
            auto dec = [](int& count) {
                if (count == 0) return false;
                --count;
                return true;
            };
            if (EqualsIgnoreCase(name, "color")) return pop(st.colors);
            if (EqualsIgnoreCase(name, "size")) return pop(st.sizes);
            if (EqualsIgnoreCase(name, "link") || EqualsIgnoreCase(name, "a")) return pop(st.links);
            if (EqualsIgnoreCase(name, "b")) return dec(st.bold);
            if (EqualsIgnoreCase(name, "i")) return dec(st.italic);
            if (EqualsIgnoreCase(name, "s")) return dec(st.strike);
            if (EqualsIgnoreCase(name, "u")) return dec(st.underline);
            return false;
        }
        if (EqualsIgnoreCase(body, "b")) return ++st.bold, true;
        if (EqualsIgnoreCase(body, "i")) return ++st.italic, true;
        if (EqualsIgnoreCase(body, "s")) return ++st.strike, true;
        if (EqualsIgnoreCase(body, "u")) return ++st.underline, true;
        if (StartsWithIgnoreCase(body, "color=")) {
            Color32 c;
            if (!ParseHtmlColor(body.substr(6), c)) return false;
            st.colors.push_back(c);
            return true;
        }
        if (StartsWithIgnoreCase(body, "size=")) {
            float size = 0;
            if (!ParseNumber(body.substr(5), size) || size <= 0) return false;
            st.sizes.push_back(size);
            return true;
        }
        if (StartsWithIgnoreCase(body, "link=") || StartsWithIgnoreCase(body, "a href=")) {
            const std::string_view id = Unquote(body.substr(body.find('=') + 1));
            st.links.push_back(static_cast<int>(result.links.size()));
            result.links.emplace_back(id);
            return true;
        }
        if (StartsWithIgnoreCase(body, "quad") && (body.size() == 4 || body[4] == ' ' || body[4] == '/')) {
            std::string_view attrs = body.substr(4);
            if (!attrs.empty() && attrs.back() == '/') attrs.remove_suffix(1);
            float size = st.sizes.empty() ? baseSize : st.sizes.back();
            float width = -1, height = -1;
            while (!attrs.empty()) {
                const std::size_t start = attrs.find_first_not_of(' ');
                if (start == std::string_view::npos) break;
                attrs.remove_prefix(start);
                const std::size_t end = std::min(attrs.find(' '), attrs.size());
                const std::string_view attr = attrs.substr(0, end);
                attrs.remove_prefix(end);
                const std::size_t eq = attr.find('=');
                if (eq == std::string_view::npos) return false;
                const std::string_view key = attr.substr(0, eq), value = attr.substr(eq + 1);
                float number = 0;
                if (EqualsIgnoreCase(key, "size")) {
                    if (!ParseNumber(value, number)) return false;
                    size = number;
                } else if (EqualsIgnoreCase(key, "width")) {
                    if (!ParseNumber(value, number)) return false;
                    width = number;
                } else if (EqualsIgnoreCase(key, "height")) {
                    if (!ParseNumber(value, number)) return false;
                    height = number;
                }
            }
            firstKind = RichTextEntry::Kind::Quad;
            qw = width >= 0 ? width : size;
            qh = height >= 0 ? height : size;
            return true;
        }
        return false;
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf16::CodePoint cp = Utf16::DecodeAt(text, pos);
        if (richText && cp.value == U'<') {
            const std::size_t limit = std::min(text.size(), pos + kMaxTagBytes);
            std::size_t close = std::string_view::npos;
            for (std::size_t i = pos + 1; i < limit; ++i) {
                if (text[i] == '<') break;
                if (text[i] == '>') {
                    close = i;
                    break;
                }
            }
            if (close != std::string_view::npos) {
                RichTextEntry::Kind firstKind;
                float qw = 0, qh = 0;
                // Styles of the tag's own entries: as before the tag for openers, so that a
                // quad box takes the size in force around it.
                RichTextEntry before;
                fill(before);
                if (apply(text.substr(pos + 1, close - pos - 1), firstKind, qw, qh)) {
                    const std::size_t units = Utf16::Length(text.substr(pos, close + 1 - pos));
                    for (std::size_t u = 0; u < units; ++u) {
                        RichTextEntry e = before;
                        e.kind = u == 0 ? firstKind : RichTextEntry::Kind::Markup;
                        if (u == 0 && firstKind == RichTextEntry::Kind::Quad) {
                            e.quadWidth = qw;
                            e.quadHeight = qh;
                            e.codePoint = U'<';
                        }
                        result.entries.push_back(e);
                    }
                    pos = close + 1;
                    continue;
                }
            }
        }
        RichTextEntry e;
        fill(e);
        e.codePoint = cp.value;
        e.kind = cp.value == U'\n' ? RichTextEntry::Kind::LineBreak : RichTextEntry::Kind::Glyph;
        result.entries.push_back(e);
        if (cp.units == 2) {
            RichTextEntry low = e;
            low.kind = RichTextEntry::Kind::LowSurrogate;
            result.entries.push_back(low);
        }
        pos += cp.byteLength;
    }
    return result;
}

}  // namespace Engine
