#pragma once

// Results of the save-data library, its atomic file writes and its file-name check.
// Every fallible call returns one of these; the caller must look at it.
//
//   SaveDataStatus s = file.LoadInto("Inventory", inventory);
//   if (s.Code() == SaveDataErrc::NotFound) ...      // a new archive: keep the constructed state
//   else if (!s) Log(s.Message());                   // "key 'Inventory', field 'dictItems[3]._num': ..."
//   for (const std::string& entry : s.Skipped()) ... // entries left out, the rest loaded

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

enum class SaveDataErrc : std::uint8_t {
    None,
    NotFound,      // no such key, or no such file
    BadFileName,   // a file name that fails the safe-name check
    Io,            // the operating system refused a read or write
    Damaged,       // the text is not a save file (truncated, garbage, wrong layout)
    WrongType,     // a stored value does not fit the type asked for
    UnknownClass,  // a class name that is not in the registry
    WrongClass,    // a registered class that is not the expected base, or cannot be created
    Unsupported,   // a value kind or format version this build cannot store or read
};

const char* SaveDataErrcName(SaveDataErrc code);

class [[nodiscard]] SaveDataStatus {
public:
    SaveDataStatus() = default;
    static SaveDataStatus Failure(SaveDataErrc code, std::string message) {
        assert(code != SaveDataErrc::None);
        SaveDataStatus s;
        s.code_ = code;
        s.message_ = std::move(message);
        return s;
    }

    bool Ok() const { return code_ == SaveDataErrc::None; }
    explicit operator bool() const { return Ok(); }
    SaveDataErrc Code() const { return code_; }
    // Says what failed and where: the file, the key and the field path.
    const std::string& Message() const { return message_; }

    // A load that succeeded may still have left out collection entries whose class is
    // unknown or not acceptable; each line names the entry and the reason.
    const std::vector<std::string>& Skipped() const { return skipped_; }
    void AddSkipped(std::string entry) { skipped_.push_back(std::move(entry)); }

private:
    SaveDataErrc code_ = SaveDataErrc::None;
    std::string message_;
    std::vector<std::string> skipped_;
};

// A value, or the status of the failure.
template <class T>
class [[nodiscard]] SaveDataResult {
public:
    SaveDataResult(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
    SaveDataResult(SaveDataStatus failure) : status_(std::move(failure)) {  // NOLINT
        assert(!status_.Ok() && "a result without a value needs a failure");
    }
    SaveDataResult(T value, SaveDataStatus okWithSkips) : value_(std::move(value)), status_(std::move(okWithSkips)) {}

    bool Ok() const { return status_.Ok(); }
    explicit operator bool() const { return Ok(); }
    SaveDataErrc Code() const { return status_.Code(); }
    const std::string& Message() const { return status_.Message(); }
    const std::vector<std::string>& Skipped() const { return status_.Skipped(); }
    const SaveDataStatus& Status() const { return status_; }

    const T& Value() const& {
        assert(Ok() && "Value() of a failed SaveDataResult");
        return *value_;
    }
    T& Value() & {
        assert(Ok() && "Value() of a failed SaveDataResult");
        return *value_;
    }
    T&& Value() && {
        assert(Ok() && "Value() of a failed SaveDataResult");
        return std::move(*value_);
    }
    const T& operator*() const& { return Value(); }
    T& operator*() & { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    const T* operator->() const { return &Value(); }
    T* operator->() { return &Value(); }

    T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }

private:
    std::optional<T> value_;
    SaveDataStatus status_;
};

}  // namespace Engine
