/*
 * Checks the asset database, its handles and references, and the catalogue parser. Most tests ask
 * for an asset, run Frame() so that the database's hook completes the load, and then look at the
 * handle, the hold count and the log. The fixture brings an open database over sample content;
 * tests that need other entries copy its catalogue, add to the copy and set it back. The last test
 * parses a catalogue from text and needs no database.
 */
#include "platform/assets/AssetDatabase.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/AssetReference.h"
#include "platform/assets/AudioClipAsset.h"
#include "platform/assets/FontAsset.h"
#include "platform/assets/JsonAsset.h"
#include "platform/assets/RecordAsset.h"
#include "platform/assets/TextAsset.h"
#include "platform/content/TemplateLoader.h"
#include "platform/content/testing/ContentFixture.h"
#include "platform/ui/text/Text.h"

namespace Engine {
namespace {

class AssetDatabaseTest : public Testing::ContentTest {};

TEST_F(AssetDatabaseTest, LoadsCompleteInTheFrameHookNeverInTheCallingFrame) {
    std::vector<std::string> order;
    auto text = Db().LoadAssetAsync<TextAsset>("texts/hello");
    auto json = Db().LoadAssetAsync<JsonAsset>("data/settings");
    // The callbacks are added in the opposite order to the loads, so the order seen below can only
    // come from the queue of loads.
    json.OnCompleted([&](const TypedAssetHandle<JsonAsset>&) { order.push_back("json"); });
    text.OnCompleted([&](const TypedAssetHandle<TextAsset>&) { order.push_back("text"); });
    // Before the first tick a handle is neither failed nor succeeded: its status is None and its
    // result is null.
    EXPECT_FALSE(text.IsDone());
    EXPECT_EQ(text.Status(), LoadStatus::None);
    EXPECT_EQ(text.Result(), nullptr);

    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"text", "json"})) << "in the order the loads were asked for";
    ASSERT_EQ(text.Status(), LoadStatus::Succeeded);
    EXPECT_EQ(text.Result()->Text(), "欢迎来到手机物语。\n");
    EXPECT_EQ(text.Result()->GetName(), "hello");
    EXPECT_EQ(json.Result()->Root().GetString("title").ValueOr(""), "设置");

    // Already loaded: complete at once, and a callback added now runs at once.
    auto again = Db().LoadAssetAsync<TextAsset>("3a4b5c6d7e8f40a1b2c3d4e5f6a7b8c9");  // by key, not address
    // No Frame() in between: the asset is held by the first load, so this request finds it loaded.
    // Address and key lead to the same entry, hence the same object.
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result(), text.Result());
    bool called = false;
    again.OnCompleted([&](const AssetHandle&) { called = true; });
    EXPECT_TRUE(called);
}

TEST_F(AssetDatabaseTest, TestsChooseTheFrameALoadCompletesIn) {
    // The wait is set before the request, because a load takes its frame count when it is asked
    // for. The other load keeps the default of one frame and overtakes this one.
    Db().SetLoadFrames("texts/hello", 3);
    auto slow = Db().LoadAssetAsync<TextAsset>("texts/hello");
    auto fast = Db().LoadAssetAsync<JsonAsset>("data/settings");
    Frame();
    EXPECT_TRUE(fast.IsDone());
    EXPECT_FALSE(slow.IsDone());
    Frame();
    EXPECT_FALSE(slow.IsDone());
    Frame();
    EXPECT_TRUE(slow.IsDone());
}

TEST_F(AssetDatabaseTest, TypedViewsOfAnotherTypeFail) {
    auto text = Db().LoadAssetAsync<TextAsset>("data/settings");  // a JSON file is a text too
    AssetHandle untyped = text;
    Frame();
    EXPECT_TRUE(untyped.As<TextAsset>().IsValid());
    EXPECT_EQ(untyped.As<TextAsset>().Result(), text.Result());
    // A view is judged by the type the load was asked for, not by the object's class. The object
    // here is a JsonAsset, yet the view as JsonAsset is empty, and so is the one as Object below.
    EXPECT_FALSE(untyped.As<JsonAsset>().IsValid()) << "loaded as a text, not as JSON";
    EXPECT_EQ(untyped.As<JsonAsset>().Result(), nullptr);
    EXPECT_FALSE(untyped.As<Object>().IsValid());

    // Asking for Object rules out no kind, so the catalogue entry alone decides which class is
    // made.
    auto any = Db().LoadAssetAsync("data/contacts", TypeOf<Object>());
    Frame();
    EXPECT_NE(dynamic_cast<RecordAsset*>(any.Result()), nullptr) << "untyped loads give the kind's class";

    // The key exists but its kind makes another class. That is known at once, and is still
    // reported only by the tick.
    auto wrong = Db().LoadAssetAsync<AudioClipAsset>("texts/hello");
    EXPECT_FALSE(wrong.IsDone()) << "failures also wait for the frame hook";
    Frame();
    EXPECT_EQ(wrong.Status(), LoadStatus::Failed);
    EXPECT_NE(wrong.ErrorText().find("is of class TextAsset, not AudioClipAsset"), std::string::npos)
        << wrong.ErrorText();
}

TEST_F(AssetDatabaseTest, HoldsCountPerAssetAndTheLastReleaseUnloads) {
    auto a = Db().LoadAssetAsync<TextAsset>("texts/hello");
    auto b = Db().LoadAssetAsync<TextAsset>("texts/hello");
    // Both requests found the same entry, and each added its hold before anything was read.
    EXPECT_EQ(Db().HoldCount("texts/hello"), 2) << "pending loads hold too";
    Frame();
    // A Ref holds nothing. It shows whether the object is still alive without keeping it so.
    const Ref<TextAsset> asset(a.Result());
    ASSERT_NE(asset.Get(), nullptr);
    EXPECT_EQ(a.Result(), b.Result()) << "one asset for both loads";

    a.Release();
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(a.Result(), nullptr);
    EXPECT_EQ(Db().HoldCount("texts/hello"), 1);
    EXPECT_NE(asset.Get(), nullptr);
    // The load remembers that it was released. Otherwise this call would take the hold that
    // belongs to b, and the asset would unload under it.
    a.Release();  // a second release of the same load gives nothing back twice
    EXPECT_EQ(Db().HoldCount("texts/hello"), 1);

    // The copy refers to the same operation, so releasing it empties b as well and gives back the
    // one hold they share.
    AssetHandle copyOfB = b;
    copyOfB.Release();
    EXPECT_FALSE(b.IsValid()) << "copies share the load";
    EXPECT_EQ(Db().HoldCount("texts/hello"), 0);
    EXPECT_FALSE(Db().IsLoaded("texts/hello"));
    EXPECT_EQ(asset.Get(), nullptr) << "unloaded";
}

TEST_F(AssetDatabaseTest, ReleasingAPendingLoadLetsItsWaitersGo) {
    auto pending = Db().LoadAssetAsync<TextAsset>("texts/hello");
    int calls = 0;
    pending.OnCompleted([&](const AssetHandle& h) {
        ++calls;
        EXPECT_EQ(h.Status(), LoadStatus::Failed);
        EXPECT_FALSE(h.IsValid());
    });
    // Release completes the load as failed on the spot, so the callback runs inside this call and
    // not in a later frame.
    pending.Release();
    EXPECT_TRUE(pending.IsDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pending.ErrorText(), "released before it completed");
    EXPECT_EQ(Db().HoldCount("texts/hello"), 0);
    // The operation is still in the queue, but the tick skips it because it is done. The callback
    // is not called twice and the file is never read.
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Db().IsLoaded("texts/hello")) << "nobody wanted it any more";
}

TEST_F(AssetDatabaseTest, FailuresCarryTheirTextAndAreNotRemembered) {
    struct Case {
        const char* key;
        const char* error;
    } cases[] = {
        {"no/such/key", "no asset with key \"no/such/key\" in the catalogue"},
        {"missing", "does not exist"},
        {"damaged", "JSON"},
    };
    // The catalogue is copied, extended and set as a whole, since the database hands out its own
    // only for reading.
    AssetCatalogue catalogue = Db().Catalogue();
    ASSERT_TRUE(catalogue.Add({"missing", "", "Text", "texts/missing.txt"}));
    ASSERT_TRUE(catalogue.Add({"damaged", "", "Json", "texts/hello.txt"}));  // not JSON
    // The path check belongs to Add, so a path that climbs out of the content folder never reaches
    // the database.
    ASSERT_FALSE(catalogue.Add({"escape", "", "Text", "../catalogue.json"})) << "refused by the catalogue";
    Db().SetCatalogue(catalogue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each case, so the warning found below belongs to this load and not to the
        // one before.
        log_.Clear();
        // Object fits every kind, so no case can fail over its class and each reaches the failure
        // it is meant to show.
        auto h = Db().LoadAssetAsync(c.key, TypeOf<Object>());
        Frame();
        EXPECT_EQ(h.Status(), LoadStatus::Failed);
        EXPECT_NE(h.ErrorText().find(c.error), std::string::npos) << h.ErrorText();
        EXPECT_TRUE(
            log_.Contains(LogLevel::Warning, "[AssetDatabase]Loading \"" + std::string(c.key) + "\" failed"));
        // No hold is left after a failure, so the entry is gone and with it the stored error. This
        // is what lets a later load try again.
        EXPECT_EQ(Db().HoldCount(c.key), 0);
    }
}

TEST_F(AssetDatabaseTest, FontsAreMadeForTheTextRenderer) {
    AssetCatalogue samples = Db().Catalogue();
    ASSERT_TRUE(samples.Add({"fonts/junk", "", "Font", "texts/hello.txt"}));
    Db().SetCatalogue(samples);
    auto junk = Db().LoadAssetAsync<FontAsset>("fonts/junk");
    Frame();
    EXPECT_EQ(junk.Status(), LoadStatus::Failed) << "a text is no font";

    const std::filesystem::path system = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";  // scripts/setup.sh
    // The rest needs a real font from the system. Without it the test is skipped here, after the
    // part that needs none has run.
    if (!std::filesystem::exists(system)) GTEST_SKIP() << "no " << system;
    // The process id in the folder name keeps test runs that happen at the same time apart.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("assets_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "fonts");
    std::filesystem::copy_file(system, root / "fonts/body.ttc", std::filesystem::copy_options::overwrite_existing);
    // The link lies inside the content folder but its target does not, so the path text passes the
    // catalogue and the load has to refuse it.
    std::filesystem::create_symlink(system, root / "fonts/link.ttc");
    // The old database must be gone before the new one is made, as only one may exist. Assigning
    // the new one directly would construct it while the old one is still open.
    db_.reset();
    db_ = std::make_unique<AssetDatabase>(App().Loop(), AssetDatabaseOptions{.contentRoot = root});
    AssetCatalogue catalogue;
    ASSERT_TRUE(catalogue.Add({"fonts/body", "", "Font", "fonts/body.ttc"}));
    ASSERT_TRUE(catalogue.Add({"fonts/link", "", "Font", "fonts/link.ttc"}));
    Db().SetCatalogue(catalogue);

    auto body = Db().LoadAssetAsync<FontAsset>("fonts/body");
    auto link = Db().LoadAssetAsync<FontAsset>("fonts/link");
    Frame();
    ASSERT_NE(body.Result(), nullptr) << body.ErrorText();
    EXPECT_EQ(body.Result()->Path(), root / "fonts/body.ttc");
    EXPECT_EQ(body.Result()->Bytes().size(), std::filesystem::file_size(system));
    ASSERT_NE(body.Result()->GetFont(), nullptr);
    // Looks for a Chinese character to show that the font's tables were really read, beyond its
    // bytes being loaded.
    EXPECT_TRUE(body.Result()->GetFont()->HasCharacter(U'你'));
    EXPECT_EQ(link.Status(), LoadStatus::Failed);
    EXPECT_NE(link.ErrorText().find("leads outside the content folder"), std::string::npos) << link.ErrorText();

    // A text authors its font by key.
    std::vector<ContentError> errors;
    auto built = TemplateLoader::Build(
        R"({"template": 1, "root": {"name": "Label", "components": [
            {"$type": "Text", "fields": {"text": "你好", "font": "fonts/body", "fontSize": 24}}]}})",
        "templates/Label.json", &Db(), &errors);
    ASSERT_TRUE(built.Ok()) << built.ErrorText();
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    auto* text = dynamic_cast<GameObject*>(built->Get())->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    // The text shares the font object of the asset loaded above; the key did not produce a second
    // one.
    EXPECT_EQ(text->GetFont(), body.Result()->GetFont());
    // The template was built directly and not through a database entry, so the test has to end its
    // object itself.
    built->destroy();
    body.Release();
    std::filesystem::remove_all(root);
}

TEST_F(AssetDatabaseTest, CompletedAndChainedHandles) {
    // A typed null: completing with no object and no error text counts as success. It is the text
    // that makes the next handle a failed one.
    TextAsset* none = nullptr;
    auto done = AssetHandle::Completed<TextAsset>(none);
    EXPECT_TRUE(done.IsDone());
    EXPECT_EQ(done.Status(), LoadStatus::Succeeded);
    auto failed = AssetHandle::Completed<TextAsset>(nullptr, "no picture");
    EXPECT_EQ(failed.Status(), LoadStatus::Failed);
    EXPECT_EQ(failed.ErrorText(), "no picture");

    auto json = Db().LoadAssetAsync<JsonAsset>("data/settings");
    // The chain is given the finished load and picks its result from it. It may change the type,
    // here from JsonAsset to TextAsset.
    auto chained =
        AssetHandle::Chain<TextAsset>(json, [](const AssetHandle& d) { return d.As<JsonAsset>().Result(); });
    std::vector<std::string> order;
    json.OnCompleted([&](const AssetHandle&) { order.push_back("load"); });
    chained.OnCompleted([&](const TypedAssetHandle<TextAsset>& h) {
        order.push_back("chain");
        EXPECT_NE(h.Result(), nullptr);
    });
    EXPECT_FALSE(chained.IsDone());
    Frame();
    // Callbacks run in the order they were added. Chain added its own to the load before the test
    // added "load", so the chain's callback is heard first.
    EXPECT_EQ(order, (std::vector<std::string>{"chain", "load"})) << "the chain subscribed first";
    EXPECT_EQ(chained.Result(), json.Result());
    chained.Release();
    // Releasing the chain leaves the load it follows alone: the handle stays valid and its single
    // hold stays counted.
    EXPECT_TRUE(json.IsValid()) << "a chain holds nothing of its own";
    EXPECT_EQ(Db().HoldCount("data/settings"), 1);

    auto missing = Db().LoadAssetAsync<TextAsset>("nothing");
    auto after =
        AssetHandle::Chain<TextAsset>(missing, [](const AssetHandle&) -> TextAsset* { return nullptr; });
    Frame();
    EXPECT_EQ(after.Status(), LoadStatus::Failed);
    // When the load fails, the chain fails with the same text, so a caller who sees only the chain
    // still learns the cause.
    EXPECT_EQ(after.ErrorText(), missing.ErrorText());

    // A chain nobody keeps still completes for the callback it was given.
    bool heard = false;
    auto later = Db().LoadAssetAsync<TextAsset>("texts/hello");
    AssetHandle::Chain<TextAsset>(later, [](const AssetHandle& d) {
        return d.As<TextAsset>().Result();
    }).OnCompleted([&](const AssetHandle&) { heard = true; });
    Frame();
    EXPECT_TRUE(heard);
}

TEST_F(AssetDatabaseTest, EmptyHandlesHaveNothingToWaitFor) {
    AssetHandle empty;
    EXPECT_FALSE(empty.IsValid());
    // An empty handle counts as done, so code that waits for IsDone() does not wait forever. Its
    // status stays None, which sets it apart from a load that succeeded or failed.
    EXPECT_TRUE(empty.IsDone());
    EXPECT_EQ(empty.Status(), LoadStatus::None);
    EXPECT_EQ(empty.Result(), nullptr);
    // Releasing an empty handle does nothing.
    empty.Release();
    EXPECT_FALSE(empty.As<TextAsset>().IsValid());
}

TEST_F(AssetDatabaseTest, ClosingTheDatabaseLetsPendingWaitersGo) {
    auto pending = Db().LoadAssetAsync<TextAsset>("texts/hello");
    std::string error;
    pending.OnCompleted([&](const AssetHandle& h) { error = h.ErrorText(); });
    // Closing completes the pending load inside this call, so the callback has written the text by
    // the next line. The handle outlives the database and must no longer try to give a hold back
    // to it.
    db_.reset();
    EXPECT_EQ(error, "the asset database was closed");
    EXPECT_FALSE(pending.IsValid());
}

TEST_F(AssetDatabaseTest, ReferencesKeepTheirOwnLoad) {
    AssetReference ref("texts/hello");
    EXPECT_TRUE(ref.RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("no/such").RuntimeKeyIsValid());
    // A key is valid when the open database's catalogue has it, so both an unknown key and a
    // missing one are refused.
    EXPECT_FALSE(AssetReference().RuntimeKeyIsValid());
    EXPECT_EQ(ref, AssetReference("texts/hello")) << "equal by key";
    EXPECT_FALSE(ref.HasLoad());

    auto h = ref.LoadAssetAsync<TextAsset>();
    EXPECT_TRUE(ref.HasLoad());
    EXPECT_EQ(ref.OperationHandle(), h);
    // If a copy shared the load, two references would give back the same hold.
    AssetReference copy = ref;
    EXPECT_FALSE(copy.HasLoad()) << "a copy has the key only";
    Frame();
    EXPECT_NE(h.Result(), nullptr);

    log_.Clear();
    // A reference keeps one load at a time. The second request logs an error, starts nothing and
    // returns the load already kept, which is why the hold count below is still 1.
    auto second = ref.LoadAssetAsync<TextAsset>();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "already keeps a load"));
    EXPECT_EQ(second, h);
    // The kept load was asked for as a TextAsset, so its view as a JsonAsset is empty.
    EXPECT_FALSE(ref.LoadAssetAsync<JsonAsset>().IsValid()) << "viewed as another type";
    EXPECT_EQ(Db().HoldCount("texts/hello"), 1);

    ref.ReleaseAsset();
    EXPECT_FALSE(ref.HasLoad());
    EXPECT_EQ(Db().HoldCount("texts/hello"), 0);
    {
        // Lives only in this block, to show that its end gives the load back without a call to
        // ReleaseAsset.
        AssetReference scoped("texts/hello");
        (void)scoped.LoadAssetAsync<TextAsset>();
        EXPECT_EQ(Db().HoldCount("texts/hello"), 1);
    }
    EXPECT_EQ(Db().HoldCount("texts/hello"), 0) << "a reference gives its load back when it goes";
}

TEST_F(AssetDatabaseTest, ResourcePathsStayInsideTheResourceFolder) {
    auto readme = Db().LoadResource<TextAsset>("notes/readme");
    ASSERT_TRUE(readme.IsDone()) << "resource loads complete at once";
    ASSERT_NE(readme.Result(), nullptr) << readme.ErrorText();
    EXPECT_EQ(readme.Result()->Text(), "资源目录里的说明。\n");
    // Both spellings end at the same file and so at the same entry and object.
    EXPECT_EQ(Db().LoadResource<TextAsset>("notes/readme.txt").Result(), readme.Result());

    // Each path breaks a rule of its own: climbing out, at the start or further in, a backslash, a
    // URL scheme, an absolute path, no path, an empty part and a "." part.
    const char* refused[] = {
        "../catalogue.json",
        "notes/../../catalogue.json",
        "notes\\readme",
        "http://example.com/a.png",
        "file:notes/readme",
        "/etc/passwd",
        "",
        "notes//readme",
        "./notes/readme",
    };
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        // Without this, the warning of an earlier path would satisfy the check for this one.
        log_.Clear();
        auto h = Db().LoadResource<TextAsset>(path);
        EXPECT_EQ(h.Status(), LoadStatus::Failed);
        EXPECT_EQ(h.Result(), nullptr);
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[AssetDatabase]Resource")) << h.ErrorText();
    }
    // The path itself is allowed, but no text extension added to it gives a file, so the search
    // for a kind ends with nothing.
    auto missing = Db().LoadResource<TextAsset>("notes/nothing");
    EXPECT_EQ(missing.Status(), LoadStatus::Failed);
}

// ---- the catalogue, without an engine ----

TEST(AssetCatalogueTest, BadEntriesAreLeftOutOneWarningEach) {
    // Only the first "a" and "g" are sound. The others fail, in order, by a missing file, an
    // unknown type, a path that climbs out, a repeated key, an address equal to another entry's
    // key, and a backslash in the path.
    const char* text = R"({"catalogue": 1, "assets": [
        {"key": "a", "type": "Text", "file": "a.txt"},
        {"key": "b", "type": "Text"},
        {"key": "c", "type": "Sprocket", "file": "c.txt"},
        {"key": "d", "type": "Text", "file": "../d.txt"},
        {"key": "a", "type": "Text", "file": "again.txt"},
        {"key": "e", "address": "a", "type": "Text", "file": "e.txt"},
        {"key": "f", "address": "texts/f", "type": "Text", "file": "f\\f.txt"},
        {"key": "g", "address": "texts/g", "type": "Text", "file": "texts/g.txt"}]})";
    std::vector<std::string> warnings;
    auto catalogue = AssetCatalogue::Parse(text, "catalogue.json", &warnings);
    ASSERT_TRUE(catalogue.Ok()) << catalogue.ErrorText();
    EXPECT_EQ(catalogue->Entries().size(), 2u);
    EXPECT_NE(catalogue->Find("texts/g"), nullptr);
    // The same pointer, not an equal copy: address and key lead to one entry.
    EXPECT_EQ(catalogue->Find("texts/g"), catalogue->Find("g"));
    ASSERT_EQ(warnings.size(), 6u);
    // Assets are numbered from 1, so the second object in the list, "b", is asset 2.
    EXPECT_NE(warnings[0].find("asset 2 is left out"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"Sprocket\" is no asset kind"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("\"..\""), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("key \"a\" is taken"), std::string::npos) << warnings[3];
    EXPECT_NE(warnings[4].find("address \"a\" is taken"), std::string::npos) << warnings[4];
    EXPECT_NE(warnings[5].find("backslash"), std::string::npos) << warnings[5];

    // These spoil the whole file and not one entry: a format newer than the supported 1, no format
    // at all, and text that is not complete JSON. Parse then gives an Error and no catalogue.
    EXPECT_FALSE(AssetCatalogue::Parse("{\"catalogue\": 2, \"assets\": []}", "c.json").Ok());
    EXPECT_FALSE(AssetCatalogue::Parse("{\"assets\": []}", "c.json").Ok());
    EXPECT_FALSE(AssetCatalogue::Parse("[", "c.json").Ok());
}

}  // namespace
}  // namespace Engine
