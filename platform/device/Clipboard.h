#pragma once

#include <string>
#include <string_view>

#include "platform/reflection/Type.h"

namespace Engine {

// The system clipboard, text only. Main thread only.
class IClipboard {
    ENGINE_TYPE(IClipboard)
public:
    virtual ~IClipboard() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

// A clipboard that lives in memory (headless runs and tests); the windowed build puts the
// desktop's clipboard behind the same interface.
class MemoryClipboard final : public IClipboard {
    ENGINE_TYPE(MemoryClipboard, IClipboard)
public:
    std::string GetText() const override { return text_; }
    void SetText(std::string_view text) override {
        text_ = std::string(text);
        ++setCount_;
    }
    int SetCount() const { return setCount_; }

private:
    std::string text_;
    int setCount_ = 0;
};

}  // namespace Engine
