#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/render/PngCodec.h"
#include "platform/ui/Texture2D.h"

namespace Engine::Testing {

// A private content folder for one test, with a database over it whose catalogue lists
// what the test writes. Make it after the application and end it before (the database's
// assets are engine objects); the folder goes with it.
class ScratchContent {
public:
    explicit ScratchContent(FrameLoop& loop) {
        std::string pattern = (std::filesystem::temp_directory_path() / "content_test_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
        db_ = std::make_unique<AssetDatabase>(loop, AssetDatabaseOptions{.contentRoot = root_});
    }
    ~ScratchContent() {
        db_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    AssetDatabase& Db() { return *db_; }

    // Writes `file` (relative, '/'-separated) and lists it under `key` as `type`.
    void Add(const std::string& key, const std::string& type, const std::string& file,
             const std::string& text) {
        std::ofstream(Prepare(file), std::ios::binary | std::ios::trunc) << text;
        List(key, type, file);
    }
    // A PNG of `texture`, listed as `type` ("Sprite" or "Texture2D").
    void AddPicture(const std::string& key, const std::string& type, const std::string& file,
                    const Texture2D& texture) {
        if (!Png::Save(texture, Prepare(file)).Ok()) throw std::runtime_error("cannot write " + file);
        List(key, type, file);
    }

private:
    std::filesystem::path Prepare(const std::string& file) {
        const std::filesystem::path path = root_ / file;
        std::filesystem::create_directories(path.parent_path());
        return path;
    }
    void List(const std::string& key, const std::string& type, const std::string& file) {
        AssetCatalogue catalogue = db_->Catalogue();
        std::string why;
        if (!catalogue.Add({key, "", type, file}, &why)) throw std::runtime_error(why);
        db_->SetCatalogue(std::move(catalogue));
    }

    std::filesystem::path root_;
    std::unique_ptr<AssetDatabase> db_;
};

}  // namespace Engine::Testing
