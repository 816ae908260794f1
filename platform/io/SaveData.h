#pragma once

// The save-data library: a named file in a folder holds an ordered map from string key
// to typed value. The open file lives in memory; Save changes memory, Write puts the
// whole file on disk (atomically, see AtomicFile.h).
//
//   auto file = Engine::SaveDataFile::Open(dataFolder, userId);   // loads, or starts empty
//   if (!file) return Fail(file.Message());                      // damaged: left untouched on disk
//   file->Save("Version", std::string("1.0"));
//   file->Save(inventory.PersistKey(), inventory);                 // every saved field, dynamic class
//   SaveDataStatus s = file->Write();
//   ...
//   SaveDataStatus loaded = file->LoadInto("Inventory", inventory);  // NotFound: unchanged
//   auto ts = file->Load<std::int64_t>("ModTs");
//
// Values are anything the reflection describes (platform/reflection/Type.h): primitives,
// strings, enums, std::vector, maps, described classes and std::unique_ptr<Base>. Classes
// are rebuilt only from the closed TypeRegistry, and only where the class found is the
// field's base class, because saves can come from outside (a cloud copy, an import).
// File names pass the safe-name check (SafeFileName.h) before any path is built.
// Main thread only.
//
// File format (compact JSON, UTF-8 as is): {"saveData": 1, "keys": {"Version": {"type":
// "string", "value": "1.0"}, ...}}. "saveData" is the format number (a newer one is refused
// as Unsupported); keys keep their order (a new key goes last, a saved-again key keeps its
// place); each entry records the readable type name and a class value loads only into that
// class. Values are written by the one field walk (FieldPolicy::Save(), FieldWriter.h):
// integers range-checked on load, enums as numbers, floats bit-exact with "NaN",
// "Infinity", "-Infinity" as strings, maps as [key, value] pairs in the map's own order,
// owned pointers as null or {"$type": class, ...}. Members a class no longer has are
// ignored; fields a save lacks keep their value; LoadInto reads the whole value first, so a
// failed load leaves the object as it was. An entry of a list or map of an unknown class is
// left out and listed in the status's Skipped(). A member written twice makes the file Damaged. The
// kept save platform/io/testing/data/every-kind.json guards the stored form.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/io/SaveDataResult.h"
#include "platform/reflection/Type.h"

namespace Engine {

namespace Detail {

// A value's dynamic class and the address of the whole object, so that a class saved or
// loaded through a base reference is read with all of its own fields.
struct SaveDataView {
    const TypeInfo* type = nullptr;
    const void* object = nullptr;
};

// Fails when the dynamic class is not described (it would be read with a base's fields
// at the wrong address).
SaveDataStatus CheckDynamicView(const TypeInfo& staticType, const SaveDataView& view, const void* asStatic);

template <class T>
SaveDataView ViewOf(const T& value) {
    if constexpr (std::is_polymorphic_v<T> && requires { value.GetType(); }) {
        return {&value.GetType(), dynamic_cast<const void*>(&value)};
    } else {
        return {&TypeOf<T>(), &value};
    }
}

}  // namespace Detail

// A save file's content, read-only: to read single keys from any save file (a
// downloaded cloud copy, a received import) without touching the file.
class SaveDataDocument {
public:
    // Reads folder/name; NotFound when there is no such file, Damaged when it is not a save file.
    static SaveDataResult<SaveDataDocument> Open(const std::filesystem::path& folder, std::string_view name);
    // Reads a save file's text (RawText of another file, a download).
    static SaveDataResult<SaveDataDocument> Parse(std::string_view text);

    SaveDataDocument(SaveDataDocument&&) noexcept;
    SaveDataDocument& operator=(SaveDataDocument&&) noexcept;
    ~SaveDataDocument();

    bool HasKey(std::string_view key) const;
    // In file order.
    std::vector<std::string> Keys() const;
    std::size_t KeyCount() const;
    // The readable type name stored with the key ("int", "Inventory"), empty when absent.
    std::string StoredTypeName(std::string_view key) const;

    // Fills the existing object from the key, changing only its saved fields that the
    // save holds (for a class saved through a base reference, the dynamic class's). A
    // missing key is NotFound and a failed read changes nothing: the value is checked
    // whole before anything is written.
    template <class T>
    SaveDataStatus LoadInto(std::string_view key, T& target) const {
        const Detail::SaveDataView view = Detail::ViewOf(target);
        if (SaveDataStatus s = Detail::CheckDynamicView(TypeOf<T>(), view, &target); !s) return s;
        return LoadValue(key, *view.type, const_cast<void*>(view.object));
    }

    // A fresh value read from the key (default-constructed, then filled).
    template <class T>
    SaveDataResult<T> Load(std::string_view key) const {
        static_assert(std::is_default_constructible_v<T>, "Load<T> makes a T; use LoadInto for other types");
        T value{};
        SaveDataStatus s = LoadValue(key, TypeOf<T>(), &value, /*checkFirst=*/false);
        if (!s) return s;
        return SaveDataResult<T>(std::move(value), std::move(s));
    }

    // Type-erased form: `object` points at an object of exactly `type`.
    SaveDataStatus LoadValue(std::string_view key, const TypeInfo& type, void* object, bool checkFirst = true) const;

    // The text that Write puts on disk for the content held now.
    std::string RawText() const;

protected:
    struct Impl;
    explicit SaveDataDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

enum class SaveDataWriteMode {
    OnWrite,      // changes stay in memory until Write()
    Immediately,  // every Save and DeleteKey writes the file (small files such as an index)
};

// An open save file: the document plus changes and the write.
class SaveDataFile : public SaveDataDocument {
public:
    // The usual extension for files the caller names itself ("archiveKeys" + kExtension).
    static constexpr std::string_view kExtension = ".json";

    // Loads folder/name, or starts empty when there is no such file. A file that cannot
    // be read as a save file is an error (Damaged, Io) and stays untouched on disk.
    static SaveDataResult<SaveDataFile> Open(const std::filesystem::path& folder, std::string_view name,
                                             SaveDataWriteMode mode = SaveDataWriteMode::OnWrite);

    // Stores the value under the key, in memory (on disk at once in Immediately mode). A
    // class is stored with its dynamic class's saved fields. A new key goes last; an
    // existing key keeps its place. A value that cannot be stored leaves the key as it was.
    template <class T>
    SaveDataStatus Save(std::string_view key, const T& value) {
        const Detail::SaveDataView view = Detail::ViewOf(value);
        if (SaveDataStatus s = Detail::CheckDynamicView(TypeOf<T>(), view, &value); !s) return s;
        return SaveValue(key, *view.type, view.object);
    }
    SaveDataStatus Save(std::string_view key, const char* text) { return Save(key, std::string(text)); }
    SaveDataStatus Save(std::string_view key, std::string_view text) { return Save(key, std::string(text)); }
    // Type-erased form: `value` points at an object of exactly `type`.
    SaveDataStatus SaveValue(std::string_view key, const TypeInfo& type, const void* value);

    // NotFound when there was no such key.
    SaveDataStatus DeleteKey(std::string_view key);

    // Puts the whole file on disk (atomically); on failure the old file stays as it was.
    SaveDataStatus Write();

    const std::filesystem::path& Path() const;
    const std::string& Name() const;

    // --- files in a folder (names pass the safe-name check) ---

    // Replaces folder/name with `text`, once it has been read as a save file; refuses
    // (Damaged) text that is not one.
    static SaveDataStatus WriteRawText(const std::filesystem::path& folder, std::string_view name,
                                       std::string_view text);
    // The file's text as it is on disk.
    static SaveDataResult<std::string> ReadRawText(const std::filesystem::path& folder, std::string_view name);
    static bool FileExists(const std::filesystem::path& folder, std::string_view name);
    // Ok when the file is gone afterwards, also when there was none.
    static SaveDataStatus DeleteFile(const std::filesystem::path& folder, std::string_view name);
    // Copies folder/from over folder/to (atomically). The source must be a save file, so
    // that a damaged file never replaces a good one.
    static SaveDataStatus CopyFile(const std::filesystem::path& folder, std::string_view from, std::string_view to);

private:
    using SaveDataDocument::SaveDataDocument;
};

}  // namespace Engine
