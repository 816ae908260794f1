#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <utility>

namespace Engine {

// What a content loader gives back: the loaded asset, or the reason it was refused (the file,
// the node and the member it is about). The caller must look at it.
template <class T>
class [[nodiscard]] ContentResult {
public:
    static ContentResult Loaded(std::shared_ptr<T> value) {
        assert(value && "a loaded asset is never null");
        ContentResult r;
        r.value_ = std::move(value);
        return r;
    }
    static ContentResult Failed(std::string error) {
        ContentResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool Ok() const { return value_ != nullptr; }
    explicit operator bool() const { return Ok(); }
    const std::shared_ptr<T>& Value() const {
        assert(Ok() && "Value() of a failed load");
        return value_;
    }
    // Empty after a successful load.
    const std::string& Error() const { return error_; }

private:
    ContentResult() = default;
    std::shared_ptr<T> value_;
    std::string error_;
};

}  // namespace Engine
