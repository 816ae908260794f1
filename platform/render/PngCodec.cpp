/*
 * Converts textures to PNG bytes and back through SDL surfaces, in memory, with thin file wrappers
 * on top. Encode flips the rows, wraps them in a surface and lets SDL_image write into a byte
 * vector through VectorStream; Decode loads, converts to four bytes per pixel and flips back. Save
 * runs Encode before it touches the disk, and Load reads the whole file before handing it to
 * Decode. Failures come back as Error values.
 */
#include "platform/render/PngCodec.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/ui/Texture2D.h"

namespace Engine::Png {

namespace {

void EnsureInit() {
    // A local static is initialised once, even if several threads make the first call together.
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)initialised;
}

// An SDL stream that appends what is written to a byte vector.
struct VectorStream {
    // The stream keeps only a pointer to `out`, so the vector must stay in place until the stream
    // is closed.
    static SDL_RWops* Open(std::vector<std::uint8_t>& out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &out;
        rw->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(Bytes(ops).size()); };
        rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
            // Only telling the position is needed (libpng never rewinds while writing).
            if (offset == 0 && whence == RW_SEEK_CUR) return static_cast<Sint64>(Bytes(ops).size());
            if (offset == 0 && whence == RW_SEEK_END) return static_cast<Sint64>(Bytes(ops).size());
            return -1;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        // Writes always go to the end, which is why the vector's size doubles as the stream
        // position. SDL expects the number of objects written, not bytes.
        rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
            const auto* p = static_cast<const std::uint8_t*>(data);
            Bytes(ops).insert(Bytes(ops).end(), p, p + size * count);
            return count;
        };
        // Frees the stream alone; the vector and its bytes stay with the caller.
        rw->close = [](SDL_RWops* ops) -> int {
            SDL_FreeRW(ops);
            return 0;
        };
        return rw;
    }
    static std::vector<std::uint8_t>& Bytes(SDL_RWops* ops) {
        return *static_cast<std::vector<std::uint8_t>*>(ops->hidden.unknown.data1);
    }
};

}  // namespace

Result<std::vector<std::uint8_t>> Encode(const Texture2D& texture) {
    EnsureInit();
    const int w = texture.Width(), h = texture.Height();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> topDown(rowBytes * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Flips vertically: with h = 3, texture row 0 lands in PNG row 2, row 1 stays and row 2
        // lands in row 0.
        std::memcpy(topDown.data() + static_cast<std::size_t>(h - 1 - y) * rowBytes,
                    texture.Data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    // The surface borrows topDown's memory instead of copying it, so topDown must outlive the
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        topDown.data(), w, h, 32, static_cast<int>(rowBytes), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Error(std::string("PNG encode: ") + SDL_GetError());
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = VectorStream::Open(out);
    // The last argument makes SDL_image close the stream, so it is not closed here.
    const int rc = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
    SDL_FreeSurface(surface);
    if (rc != 0 || out.empty()) return Error(std::string("PNG encode: ") + IMG_GetError());
    return out;
}

Result<std::shared_ptr<Texture2D>> Decode(std::span<const std::uint8_t> bytes) {
    EnsureInit();
    if (bytes.empty()) return Error("PNG decode: no data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Error(std::string("PNG decode: ") + SDL_GetError());
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) return Error(std::string("PNG decode: ") + IMG_GetError());
    // Palette, grey or 24-bit pictures become R, G, B, A bytes here, the layout the row copy below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Error(std::string("PNG decode: ") + SDL_GetError());
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
    std::vector<Color32> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Source rows are `pitch` bytes apart, which may exceed w * 4, while the destination is
        // tightly packed. The destination offset counts pixels, the source offset bytes.
        std::memcpy(
            pixels.data() + static_cast<std::size_t>(rgba->h - 1 - y) * static_cast<std::size_t>(rgba->w),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->SetPixels(std::move(pixels));
    return texture;
}

Status Save(const Texture2D& texture, const std::filesystem::path& path) {
    Result<std::vector<std::uint8_t>> bytes = Encode(texture);
    if (!bytes) return bytes.GetError();
    // Appending to the full name keeps the temporary file in the target's directory, so the rename
    // need not cross file systems: a.png goes through a.png.tmp.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Closing flushes the buffer, so the single check below catches a failed open, write or
        // flush.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return Error("writing " + path.string() + " failed");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Error("writing " + path.string() + " failed: " + ec.message());
    }
    return {};
}

Result<std::shared_ptr<Texture2D>> Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error("cannot open " + path.string());
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, which Decode rejects.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    Result<std::shared_ptr<Texture2D>> texture = Decode(bytes);
    // Decode sees only bytes, so the path is added to its error here.
    if (!texture) return texture.GetError().WithContext(path.string());
    return texture;
}

}  // namespace Engine::Png
