#pragma once

#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/io/Bytes.h"
#include "platform/io/PsdLayer.h"

namespace Engine {

// A layered PSD document (version 1 files): canvas size and the layer tree with
// names, boxes, visibility, opacity and the pixels of 8-bit RGB(A) layers (raw
// or RLE channels). For the debug viewer.
//
// A damaged file (bad signature, impossible sizes, sections running past the
// end) is an Error. A layer whose pixel data cannot be used (not matching its
// size, an unsupported compression or colour format) keeps its place in the tree
// without pixels, and a warning says why (in Warnings() and the engine log).
// Every size is checked against the bytes present before anything is allocated,
// so a hostile header cannot make the reader reserve memory it has no data for.
// Tests build documents with testing/PsdTestWriter.h.
class PsdDocument {
public:
    static Result<PsdDocument> Read(ByteSpan file);
    static Result<PsdDocument> ReadFile(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Top-level layers, bottom-most first.
    const std::vector<PsdLayer>& Layers() const { return layers_; }
    // Problems met while reading that did not make the file unreadable (also logged as warnings).
    const std::vector<std::string>& Warnings() const { return warnings_; }

    // Frees the layers and their pixels.
    void Release();

private:
    friend class PsdParser;
    int width_ = 0;
    int height_ = 0;
    std::vector<PsdLayer> layers_;
    std::vector<std::string> warnings_;
};

}  // namespace Engine
