// Random and mutated input for every reader of outside data: none may crash, hang
// or leak, and what they accept must hold together. Fixed seeds keep runs repeatable.

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/io/Base64.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/JsonValue.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/PsdDocument.h"
#include "platform/io/TextCipher.h"
#include "platform/io/testing/PsdTestWriter.h"
#include "platform/io/SaveData.h"
#include "platform/io/testing/SaveDataTestTypes.h"

#include <filesystem>
#include <unistd.h>

namespace FuzzDemo {
// Element type of Section::UnitConfigs. The first JSON seed also has a "UnitType" key in such an
// object, which has no field here, so the conversion meets unlisted keys as well.
struct Unit {
    ENGINE_STRUCT(Unit)
    int Cd = 0;
    std::string UnitId;
    static void DescribeType(Engine::TypeBuilder<Unit>& t) {
        t.Field("Cd", &Unit::Cd).Field("UnitId", &Unit::UnitId);
    }
};
// Target record for JsonToRecord, with a different kind of conversion in each field: flag, 64-bit
// integer, float, list, list of nested records and map.
struct Section {
    ENGINE_STRUCT(Section)
    bool Enabled = false;
    // A seed stores 5000000000 here, which does not fit in 32 bits.
    std::int64_t code = 0;
    float Prob = 0;
    std::vector<int> HideIds;
    std::vector<Unit> UnitConfigs;
    // JSON keys are strings, so "1" and "-2" in the seed have to be converted to int, and mutation
    // can turn them into text that is no number.
    std::map<int, std::string> byId;
    static void DescribeType(Engine::TypeBuilder<Section>& t) {
        // The names must match the keys in the JSON seeds; with other names the conversion would
        // find nothing to fill and the test would exercise much less.
        t.Field("Enabled", &Section::Enabled)
            .Field("code", &Section::code)
            .Field("Prob", &Section::Prob)
            .Field("HideIds", &Section::HideIds)
            .Field("UnitConfigs", &Section::UnitConfigs)
            .Field("byId", &Section::byId);
    }
};
}  // namespace FuzzDemo

namespace Engine {
namespace {

// Source of the damaged inputs. All draws share one generator, so adding, removing or reordering a
// draw changes every input after it. The same seed repeats a run with the same standard library,
// but the distribution's algorithm is not standardised and another library may give other inputs.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    // Both ends of the distribution are inclusive, hence n - 1. n must be at least 1: with 0 the
    // range would be inverted, which is undefined.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // The standard does not provide the distribution for byte-sized types, so the value is drawn
    // as an int and narrowed.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Below(256)); }

    Bytes RandomBytes(int maxLength) {
        // The length runs from 0 to maxLength inclusive, so empty input is among the results.
        Bytes out(static_cast<std::size_t>(Below(maxLength + 1)));
        for (auto& b : out) b = Byte();
        return out;
    }

    // One to four edits of the kinds that find parser faults.
    Bytes Mutate(Bytes data) {
        // Values at the edges of signed and unsigned bytes, plus characters that carry structure
        // in JSON, Base64 or numbers.
        static const std::uint8_t kInteresting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, '{', '}', '[',
                                                    ']',  '"',  '\\', ',',  ':',  '=', '0', '-'};
        const int edits = 1 + Below(4);
        for (int e = 0; e < edits; ++e) {
            // Taken anew for each edit, because the previous one may have changed the length or
            // emptied the data.
            const std::size_t size = data.size();
            // Below cannot be called with 0, so empty data uses position 0. The cases that read or
            // erase at this position check size first.
            const std::size_t at = size ? static_cast<std::size_t>(Below(static_cast<int>(size))) : 0;
            switch (Below(7)) {
                case 0:
                    if (size) data[at] ^= static_cast<std::uint8_t>(1u << Below(8));
                    break;
                case 1:
                    if (size) data[at] = Byte();
                    break;
                case 2:
                    // sizeof equals the number of entries only because they are one byte each.
                    if (size) data[at] = kInteresting[Below(sizeof kInteresting)];
                    break;
                case 3:
                    // Also works on empty data. Otherwise the new byte goes in front of an
                    // existing one, never after the last.
                    data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), Byte());
                    break;
                case 4:
                    if (size) {
                        // Removes 1 to 16 bytes without passing the end. With size 10 and at 7, n
                        // is 1 to 3.
                        auto n = static_cast<std::size_t>(
                            1 + Below(static_cast<int>(std::min<std::size_t>(size - at, 16))));
                        data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
                    }
                    break;
                case 5:
                    // Cuts the data off at the position, which may leave nothing.
                    data.resize(at);
                    break;
                case 6:
                    if (size) {  // repeat a chunk
                        auto n = std::min<std::size_t>(size - at, 1 + static_cast<std::size_t>(Below(32)));
                        // The chunk is copied first because inserting a vector's own range into
                        // itself is undefined. For "abcd" with at 1 and n 2 the result is
                        // "abcbcd".
                        Bytes chunk(data.begin() + static_cast<std::ptrdiff_t>(at),
                                    data.begin() + static_cast<std::ptrdiff_t>(at + n));
                        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(),
                                    chunk.end());
                    }
                    break;
            }
        }
        return data;
    }

    // A seed mutated most of the time, pure noise sometimes.
    Bytes Next(const std::vector<Bytes>& seeds, int noiseLength) {
        // One input in ten on average is noise. Otherwise a seed is picked, so the seed list must
        // not be empty.
        if (Below(10) == 0) return RandomBytes(noiseLength);
        return Mutate(seeds[static_cast<std::size_t>(Below(static_cast<int>(seeds.size())))]);
    }

private:
    std::mt19937 random_;
};

Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Reads everything a caller could read; returns the number of values visited.
int Exercise(const JsonValue& v) {
    // Counts the value itself; the loops below add its descendants.
    int visited = 1;
    (void)v.AsBool(), (void)v.AsInt32(), (void)v.AsInt64(), (void)v.AsInteger(), (void)v.AsDouble();
    // Embedded JSON is tried only where the value is a string.
    if (auto s = v.AsString(); s.Ok()) (void)v.AsEmbedded();
    // The lookups run on values of any kind, not just objects, so most of them are expected to
    // find nothing. Only their survival matters, so the results are dropped.
    for (const char* name : {"code", "body", "Settings", ""}) {
        (void)v.GetInt32(name), (void)v.GetString(name), (void)v.Find(name);
    }
    (void)v.At(0), (void)v.At(v.Size());
    // A fresh record for each value keeps a partly filled one from affecting the next conversion.
    // Scalars and arrays are offered too, although only objects resemble a Section.
    FuzzDemo::Section record;
    (void)JsonToRecord(v, record);
    for (JsonValue e : v.Elements()) visited += Exercise(e);
    for (const auto& member : v.Members()) visited += Exercise(member.value);
    return visited;
}

TEST(RobustnessTest, JsonReaderSurvivesDamagedText) {
    const std::vector<Bytes> seeds = {
        ToBytes(
            R"({"AdsConfigs":{"AppId":"a","AppName":"b","UnitConfigs":[{"Cd":30,"UnitType":1,"UnitId":"u"}]},)"
            R"("Settings":{"NoticeEnabled":true,"QqGroupConfigs":[{"Title":"群","Link":"https://x"}]},)"
            R"("ExtendedCommodities":[],"GiftCommodity":{"Enabled":false,"HideIds":[1,2,3]}})"),
        ToBytes(R"({"code":0,"message":"ok","body":{"notices":[{"notice":"\u516c\u544a","orderId":1,)"
                R"("startTime":1700000000000,"endTime":1800000000000}]}})"),
        ToBytes(R"({"props":"[{\"propId\":\"101001001\",\"count\":2}]","read":1,"n":-1.5e-3,"z":null})"),
        ToBytes(R"([[[[{"a":[true,false,null,"\ud83d\ude00"]}]]]])"),
        ToBytes(
            R"({"Enabled":true,"code":5000000000,"Prob":0.5,"HideIds":[1,2],"UnitConfigs":[{"Cd":1,"UnitId":"u"}],)"
            R"("byId":{"1":"a","-2":"b"}})"),
    };
    Mutator m(20240601);
    int accepted = 0;
    for (int i = 0; i < 8000; ++i) {
        Bytes input = m.Next(seeds, 64);
        auto parsed = JsonValue::Parse(AsText(input), JsonParseOptions{32});
        if (!parsed) {
            // A refusal must explain itself.
            ASSERT_FALSE(parsed.ErrorText().empty());
            continue;
        }
        ++accepted;
        // The count starts at 1, so the point of this line is that the walk over the tree
        // completes.
        ASSERT_GE(Exercise(*parsed), 1);
        // What was accepted writes out and reads back to the same tree in both modes.
        for (auto mode : {JsonTextMode::EscapeNonAscii, JsonTextMode::RawUtf8}) {
            auto text = WriteJson(*parsed, {mode});
            ASSERT_TRUE(text.Ok()) << text.ErrorText();
            auto again = JsonValue::Parse(*text);
            ASSERT_TRUE(again.Ok()) << again.ErrorText();
            // Trees are compared and not texts, since the spacing and escapes of the input need
            // not survive writing.
            ASSERT_EQ(again->Raw(), parsed->Raw());
        }
    }
    EXPECT_GT(accepted, 100);  // the mutations also reach the readers, not only the parser
}

TEST(RobustnessTest, Base64AndTextCipherSurviveDamagedInput) {
    auto cipher = TextCipher::Create({"robustness-pass!", Bytes{9, 8, 7, 6, 5, 4, 3, 2}, 1000});
    ASSERT_TRUE(cipher.Ok());
    std::vector<Bytes> seeds;
    for (const char* text : {"", "a", "{\"archive\":\"存档\"}", "0123456789abcdef0123456789abcdef"}) {
        // The seeds are real cipher texts, so a light mutation still reaches the steps behind the
        // Base64 decoding.
        seeds.push_back(ToBytes(*cipher->EncryptText(text)));
    }
    Mutator m(77);
    for (int i = 0; i < 6000; ++i) {
        Bytes input = m.Next(seeds, 48);
        auto decoded = Base64::Decode(AsText(input));
        // The strict decoder accepts only canonical text, so encoding gives it back.
        if (decoded.Ok()) {
            // "YQ==" and "YR==" differ only in leftover bits, and a lenient decoder turns both
            // into "a". Encoding gives "YQ==" back, so accepting the second would fail here.
            ASSERT_EQ(Base64::Encode(*decoded), AsText(input));
        }
        // Whatever deciphers enciphers back to the same text (deterministic cipher, canonical Base64).
        auto text = cipher->DecryptText(AsText(input));
        if (text.Ok()) {
            ASSERT_EQ(*cipher->EncryptText(*text), AsText(input));
        } else {
            ASSERT_FALSE(text.ErrorText().empty());
        }
        (void)cipher->Decrypt(input);
    }
}

void CheckLayers(const std::vector<PsdLayer>& layers) {
    for (const auto& layer : layers) {
        if (layer.HasPixels()) {
            ASSERT_TRUE(layer.channelCount == 3 || layer.channelCount == 4);
            // Each factor is widened before multiplying. A mutated box of 50000 x 50000 would
            // overflow a 32-bit product.
            ASSERT_EQ(layer.pixels.size(),
                      std::size_t(layer.width) * std::size_t(layer.height) * std::size_t(layer.channelCount));
        }
        // Together with the next check this also rejects NaN, which fails both comparisons.
        ASSERT_GE(layer.opacity, 0.0f);
        ASSERT_LE(layer.opacity, 1.0f);
        // Groups hold further layers. A failed ASSERT in the nested call ends only that call.
        CheckLayers(layer.children);
    }
}

TEST(RobustnessTest, PsdReaderSurvivesDamagedFiles) {
    using namespace Testing;
    std::vector<Bytes> seeds;
    {
        PsdTestDocument doc;
        doc.width = 4;
        doc.height = 2;
        // One raw layer without alpha and one RLE layer with it, so mutations hit both decoders.
        doc.layers = {PatternLayer("底", 0, 0, 4, 2, false, PsdCompression::Raw),
                      PatternLayer("rle", 1, 0, 3, 2, true, PsdCompression::Rle)};
        seeds.push_back(WritePsd(doc));
        PsdTestLayer end;
        end.name = "</Layer group>";
        end.section = 3;
        PsdTestLayer folder;
        folder.name = "组";
        folder.section = 1;
        // Bottom-up file order: the end marker, the content, then the folder record that closes
        // it. The 4 x 2 canvas is kept from above.
        doc.layers = {end, PatternLayer("child", 0, 0, 2, 2, false, PsdCompression::Rle), folder};
        seeds.push_back(WritePsd(doc));
    }
    Testing::LogCapture quiet;  // layer warnings are expected by the thousand
    Mutator m(4242);
    int accepted = 0;
    for (int i = 0; i < 6000; ++i) {
        Bytes input = m.Next(seeds, 96);
        auto psd = PsdDocument::Read(input);
        if (!psd) {
            ASSERT_FALSE(psd.ErrorText().empty());
            continue;
        }
        ++accepted;
        ASSERT_GT(psd->Width(), 0);
        ASSERT_GT(psd->Height(), 0);
        CheckLayers(psd->Layers());
    }
    // Guards against a run in which nearly everything is refused at the header and the layer
    // checks never run.
    EXPECT_GT(accepted, 100);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(RobustnessTest, SaveDataLoaderSurvivesDamagedFiles) {
    // Seed: a real save of mixed-class items, so mutations reach the class rebuilding.
    SaveDataTest::StoredInventory inventory;
    SaveDataTest::FillInventory(inventory, 6);
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("robust-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string seedText;
    {
        auto file = SaveDataFile::Open(folder, "seed");
        ASSERT_TRUE(file.Ok());
        ASSERT_TRUE(file->Save("Inventory", inventory));
        ASSERT_TRUE(file->Save("count", 7));
        // The text is copied out of the block, so the file object is gone before the folder is
        // removed and the loop works from memory alone.
        seedText = file->RawText();
    }
    std::filesystem::remove_all(folder);

    Testing::LogCapture quiet;  // skipped entries are logged; keep the output short
    Mutator m(20261226);
    const std::vector<Bytes> seeds = {ToBytes(seedText)};
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        Bytes input = m.Next(seeds, 64);
        auto doc = SaveDataDocument::Parse(AsText(input));
        // Refused input is simply skipped; this loop tests only what loads.
        if (!doc) continue;
        ++accepted;
        // Created anew in each round so that items from an earlier document cannot remain in it.
        SaveDataTest::StoredInventory loaded;
        (void)doc->LoadInto("Inventory", loaded);
        (void)doc->Load<int>("count");
        // The keys come from the damaged document, so they may be names the save never contained.
        for (const std::string& key : doc->Keys()) (void)doc->StoredTypeName(key);
    }
    // Shows that some mutated saves got as far as the loading calls.
    EXPECT_GT(accepted, 10);
}

}  // namespace
}  // namespace Engine
