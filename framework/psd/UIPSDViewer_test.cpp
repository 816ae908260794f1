/*
 * Checks the viewer from document to scene: placement, folders, pixel conversion, malformed layers
 * and opening a file. Some tests write a small PSD document and read it back, so the real reader
 * supplies the layers; others fill in a PsdLayer by hand to reach values chosen for one check.
 * Results are read from the child objects, their Image components, the sprite list and the
 * captured log.
 */
#include "framework/psd/UIPSDViewer.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/io/testing/PsdTestWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace {

using namespace Engine;
using namespace Engine::Testing;

class UIPSDViewerTest : public EngineTest {
protected:
    // The object has no parent and is not moved, so the centres expected below are relative to the
    // origin.
    UIPSDViewer& MakeViewer() {
        RectTransform& rt = RectTransform::CreateObject("Viewer");
        return rt.GetGameObject().AddComponent<UIPSDViewer>();
    }
    // Dereferences the child's rectangle without a check, so the index must exist and the child
    // must be a UI object.
    static RectTransform& Child(const UIPSDViewer& v, std::size_t i) {
        return *v.GetGameObject().GetChild(i).GetRectTransform();
    }
};

// Banner fills the top 100 rows: its centre is 50 below the top edge, so y = -960 + (1920 - 50) =
// 910, and its full width puts x at 0. Icon sits near the bottom left, which gives two negative
// coordinates.
TEST_F(UIPSDViewerTest, LayerBoxesBecomeCentredRectanglesInYUpSpace) {
    PsdTestDocument doc;
    doc.width = 1080;
    doc.height = 1920;
    doc.layers.push_back(PatternLayer("Banner", 0, 0, 1080, 100, false, PsdCompression::Rle));
    doc.layers.push_back(PatternLayer("Icon", 40, 1820, 60, 80, true, PsdCompression::Raw));
    UIPSDViewer& viewer = MakeViewer();
    viewer.SetDocument(ReadWritten(doc));
    viewer.CreateTextures();

    EXPECT_EQ(viewer.GetGameObject().GetRectTransform()->Size(), Vector2(1080, 1920));
    // Stops the test on a mismatch, since the loop below indexes both children.
    ASSERT_EQ(viewer.GetGameObject().ChildCount(), 2u);
    const struct {
        const char* name;
        Vector3 centre;
        Vector2 size;
    } expected[] = {{"Banner", {0, 910, 0}, {1080, 100}}, {"Icon", {-470, -900, 0}, {60, 80}}};
    for (std::size_t i = 0; i < 2; ++i) {
        RectTransform& rt = Child(viewer, i);
        EXPECT_EQ(rt.GetGameObject().GetName(), expected[i].name);
        EXPECT_EQ(rt.Position(), expected[i].centre) << expected[i].name;
        EXPECT_EQ(rt.Size(), expected[i].size) << expected[i].name;
        const Image* image = rt.GetGameObject().GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        // The sprite covers the whole texture, so its rectangle starts at 0, 0 whatever the
        // layer's place in the document.
        EXPECT_EQ(image->GetSprite()->PixelRect(), Rect(0, 0, expected[i].size.x, expected[i].size.y));
        EXPECT_EQ(image->GetSprite()->Pivot(), Vector2(0, 0));
    }
    ASSERT_NE(viewer.Sprites(), nullptr);
    EXPECT_EQ(viewer.Sprites()->size(), 2u);

    // Without the clearing step at the start of CreateTextures both counts would be 4.
    viewer.CreateTextures();  // a second build replaces the first
    EXPECT_EQ(viewer.GetGameObject().ChildCount(), 2u);
    EXPECT_EQ(viewer.Sprites()->size(), 2u);
}

TEST_F(UIPSDViewerTest, HiddenFolderIsInactiveAndKeepsItsChildren) {
    PsdTestDocument doc;
    // A folder is written as a run of records: the end marker first, then the contents, then the
    // record with the folder's name. The reader folds the three into one top-level layer with one
    // child.
    doc.layers = {SectionMarker("</Layer group>", 3), PatternLayer("child", 0, 0, 2, 2, false, PsdCompression::Raw),
                  SectionMarker("Folder", 2, true)};
    UIPSDViewer& viewer = MakeViewer();
    // Must be set before CreateTextures, which reads it while building each layer.
    viewer.createTexture = false;
    viewer.SetDocument(ReadWritten(doc));
    viewer.CreateTextures();
    ASSERT_EQ(viewer.GetGameObject().ChildCount(), 1u);
    GameObject& folder = viewer.GetGameObject().GetChild(0);
    EXPECT_EQ(folder.GetName(), "Folder");
    // ActiveSelf looks at the folder's own flag; the child is built although its folder is hidden.
    EXPECT_FALSE(folder.ActiveSelf());
    ASSERT_EQ(folder.ChildCount(), 1u);
    EXPECT_EQ(folder.GetChild(0).GetName(), "child");
    EXPECT_EQ(folder.GetChild(0).GetComponent<Image>(), nullptr) << "createTexture off";
    // The list exists but is empty, because CreateTextures starts it before it visits any layer.
    EXPECT_TRUE(viewer.Sprites()->empty());
}

// Calls the static converter directly, so no viewer is needed. The four pixels differ, so a missed
// vertical flip would show: the first three bytes must land at (0, 1) and the last three at (1,
// 0).
TEST_F(UIPSDViewerTest, TextureIsUprightWithOpacityInAlpha) {
    PsdLayer layer;
    layer.name = "rgb";
    layer.width = 2;
    layer.height = 2;
    layer.channelCount = 3;
    layer.opacity = 0.5f;
    layer.pixels = {1, 2, 3, 4, 5, 6,  // top row
                    7, 8, 9, 10, 11, 12};
    auto t = UIPSDViewer::GetTexture2D(layer);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel(0, 1), Color32(1, 2, 3, 128)) << "0.5 x 255 rounds half to even";
    EXPECT_EQ(t->GetPixel(1, 0), Color32(10, 11, 12, 128)) << "texture row 0 is the bottom row";

    layer.channelCount = 4;
    layer.opacity = 1;
    // Sixteen bytes for 2 x 2 pixels of 4 channels; name, width and height carry over from the
    // first half. At opacity 1 the stored alpha of 40 comes through unchanged.
    layer.pixels = {1, 2, 3, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    t = UIPSDViewer::GetTexture2D(layer);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel(0, 1), Color32(1, 2, 3, 40));
    EXPECT_EQ(t->GetPixel(1, 0).a, 255);
}

// Each row breaks one rule. 4 x 4 x 3 needs 48 bytes and gets 47; 4 x 4 x 4 needs 64 and gets 65.
// The two-channel row has its exact 8 bytes, so the channel count alone rejects it. Only the
// negative size prevents the object itself from being made.
TEST_F(UIPSDViewerTest, MalformedLayersAreSkippedWithAWarning) {
    struct Case {
        const char* what;
        int width, height, channels;
        std::size_t bytes;
        bool objectMade;
    } cases[] = {
        {"too few bytes", 4, 4, 3, 47, true},
        {"too many bytes", 4, 4, 4, 65, true},
        {"two channels", 2, 2, 2, 8, true},
        {"empty box with pixels", 0, 4, 3, 12, true},
        {"negative size", -2, 2, 3, 12, false},
    };
    for (const Case& c : cases) {
        // The warning count is per case, so messages from the previous one must go.
        log_.Clear();
        PsdLayer layer;
        layer.name = c.what;
        layer.width = c.width;
        layer.height = c.height;
        layer.channelCount = c.channels;
        layer.pixels.assign(c.bytes, 7);
        PsdLayer child;
        // The child has no pixels of its own and must add no warning, which keeps the expected
        // count at exactly one.
        child.name = "child";
        layer.children.push_back(child);

        UIPSDViewer& viewer = MakeViewer();
        RectTransform& root = *viewer.GetGameObject().GetRectTransform();
        // Builds without a document: the viewer's rectangle, set in Awake, is all that
        // CreateLayers needs here.
        viewer.CreateLayers(root, {layer});
        EXPECT_EQ(root.ChildCount(), c.objectMade ? 1u : 0u) << c.what;
        if (root.ChildCount() == 1) {
            GameObject& made = root.GetGameObject().GetChild(0);
            EXPECT_EQ(made.GetComponent<Image>(), nullptr) << c.what;
            EXPECT_EQ(made.ChildCount(), 1u) << c.what << ": its children are still shown";
        }
        EXPECT_EQ(log_.Count(LogLevel::Warning), 1u) << c.what;
        DestroyImmediate(viewer.GetGameObject());
    }
}

TEST_F(UIPSDViewerTest, ShowReadsAFileAndRefusesADamagedOne) {
    // The process id keeps runs that happen at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("psdviewer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PsdTestDocument doc;
    doc.layers.push_back(PatternLayer("only", 1, 1, 4, 4, true, PsdCompression::Rle));
    const Bytes bytes = WritePsd(doc);
    // Writes the first length bytes only, which is how the damaged file is made. The stream is a
    // temporary, so the file is flushed and closed before the lambda returns and Show can read all
    // of it.
    auto write = [&](const std::filesystem::path& p, std::size_t length) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(length));
    };
    write(dir / "good.psd", bytes.size());
    // Forty bytes cut the document short, so reading it has to fail.
    write(dir / "cut.psd", 40);

    auto shown = UIPSDViewer::Show((dir / "good.psd").string(), nullptr);
    ASSERT_TRUE(shown.Ok()) << shown.ErrorText();
    UIPSDViewer* viewer = shown.Value().Get();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetGameObject().ChildCount(), 1u);
    EXPECT_EQ(viewer->Sprites()->size(), 1u);
    EXPECT_NE(viewer->Document(), nullptr);
    // Drops the document alone; the layer objects and sprites do not depend on it once built.
    viewer->UnLoadDocument();
    EXPECT_EQ(viewer->Document(), nullptr);

    EXPECT_FALSE(UIPSDViewer::Show((dir / "cut.psd").string(), nullptr).Ok());
    std::filesystem::remove_all(dir);
}

}  // namespace
