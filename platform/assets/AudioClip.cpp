/*
 * Reads channel count, sample rate and length from the headers of WAV and Ogg Vorbis bytes without
 * decoding sound. ReadAudioClipInfo picks the reader by the leading magic bytes; ReadWav walks the
 * RIFF chunks up to the data chunk, while ReadOgg takes the format from the first page and hops
 * over the others for the length. Numbers are put together byte by byte, so neither host byte
 * order nor alignment matters.
 */
#include "platform/assets/AudioClip.h"

#include <cstring>
#include <string>

namespace Engine {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint64_t Le64(const std::uint8_t* p) {
    return std::uint64_t(Le32(p)) | std::uint64_t(Le32(p + 4)) << 32;
}

Result<AudioClipInfo> ReadWav(ByteSpan b) {
    if (b.size() < 12) return Error("WAV header is cut short");
    AudioClipInfo info;
    info.format = AudioFileFormat::Wav;
    int blockAlign = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + at;
        const std::uint32_t size = Le32(chunk + 4);
        // Comparing with the bytes that remain avoids the overflow that at + 8 + size could have;
        // the loop condition keeps the subtraction from wrapping.
        if (size > b.size() - at - 8) return Error("WAV chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return Error("WAV format chunk is too short");
            const std::uint16_t tag = Le16(chunk + 8);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return Error("WAV encoding " + std::to_string(tag) + " is not PCM");
            info.channels = Le16(chunk + 10);
            info.frequency = static_cast<int>(Le32(chunk + 12));
            blockAlign = Le16(chunk + 20);
            if (info.channels <= 0 || info.frequency <= 0 || blockAlign <= 0)
                return Error("WAV format chunk has no channels, rate or block size");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Error("WAV data chunk comes before the format chunk");
            // A block holds one sample of every channel, so this counts per channel: 800 data
            // bytes in blocks of 2 give 400. The format chunk must come first because it supplies
            // the divisor, already checked to be above 0.
            info.samples = static_cast<std::int64_t>(size / static_cast<std::uint32_t>(blockAlign));
            return info;
        }
        at += 8 + size + (size & 1u);  // chunks are padded to even sizes
    }
    return Error(haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk");
}

// An Ogg page: "OggS", version, flags, granule (8), serial, sequence, CRC, segment count, table.
struct OggPage {
    std::uint64_t granule = 0;
    std::size_t bodyAt = 0;
    std::size_t bodySize = 0;
    std::size_t next = 0;
};

bool ReadOggPage(ByteSpan b, std::size_t at, OggPage& page) {
    if (at + 27 > b.size() || std::memcmp(b.data() + at, "OggS", 4) != 0) return false;
    const std::size_t segments = b[at + 26];
    if (at + 27 + segments > b.size()) return false;
    std::size_t body = 0;
    // A table byte adds 0 to 255, so a body has at most 255 * 255 = 65025 bytes.
    for (std::size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
    page.granule = Le64(b.data() + at + 6);
    page.bodyAt = at + 27 + segments;
    page.bodySize = body;
    page.next = page.bodyAt + body;
    // A page whose body runs past the end is refused although its fields are already filled in, so
    // use them only after true.
    return page.next <= b.size();
}

Result<AudioClipInfo> ReadOgg(ByteSpan b) {
    OggPage first;
    if (!ReadOggPage(b, 0, first)) return Error("Ogg first page is damaged");
    // The Vorbis identification header: type 1, "vorbis", version, channels, rate.
    if (first.bodySize < 30) return Error("Ogg stream has no Vorbis identification header");
    const std::uint8_t* id = b.data() + first.bodyAt;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return Error("Ogg stream is not Vorbis");
    AudioClipInfo info;
    info.format = AudioFileFormat::Ogg;
    // The channel byte follows the type (1), "vorbis" (6) and a four-byte version: 1 + 6 + 4 = 11.
    info.channels = id[11];
    info.frequency = static_cast<int>(Le32(id + 12));
    if (info.channels <= 0 || info.frequency <= 0) return Error("Vorbis header has no channels or rate");
    // The length is the granule position of the last page.
    for (std::size_t at = first.next; at < b.size();) {
        OggPage page;
        if (!ReadOggPage(b, at, page)) break;  // a cut tail: keep the last complete page's length
        // A granule with all bits set means that no packet ends on the page, so the length found
        // earlier stands.
        if (page.granule != ~std::uint64_t{0}) info.samples = static_cast<std::int64_t>(page.granule);
        // The next page starts at least 27 bytes further on, so the loop cannot stall.
        at = page.next;
    }
    return info;
}

}  // namespace

Result<AudioClipInfo> ReadAudioClipInfo(ByteSpan bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return ReadWav(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes);
    return Error("not a WAV or Ogg Vorbis file");
}

}  // namespace Engine
