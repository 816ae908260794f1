#pragma once

namespace Engine {

// A rectangle in screen pixels, origin at the bottom-left corner of the screen.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Screen values that the window (or a test) sets and the UI reads.
class Screen {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Follows the whole screen until a safe area is set.
    ScreenRect SafeArea() const {
        return hasSafeArea_ ? safeArea_
                            : ScreenRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    }
    // Height of the notch at the top in pixels, as the device's notch bridge reports it (0: none).
    int NotchHeight() const { return notchHeight_; }

    // Sizes below 1 are raised to 1.
    void SetSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }
    void SetSafeArea(ScreenRect area) {
        safeArea_ = area;
        hasSafeArea_ = true;
    }
    void ClearSafeArea() { hasSafeArea_ = false; }
    void SetNotchHeight(int pixels) { notchHeight_ = pixels < 0 ? 0 : pixels; }

private:
    int width_ = 1080;
    int height_ = 2340;
    ScreenRect safeArea_{};
    bool hasSafeArea_ = false;
    int notchHeight_ = 0;
};

}  // namespace Engine
