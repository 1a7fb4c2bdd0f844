/*
 * Exercises the static asset store against files written to a scratch root: which kind wins when
 * several files share a path, which paths are refused, how failures are logged, how loads are
 * shared and unloaded, and when async requests finish. Loaders, prefabs and cached assets belong
 * to the store and not to a test, so the tests register what they need themselves. Log lines are
 * part of the expected result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ResourceRequest.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/TempAssets.h"

namespace {

using engine::Resources;
using engine::TextAsset;

// Stands in for a kind that another subsystem loads.
struct Clip : engine::Asset {
    std::string bytes;
};

// Registers a loader that copies the raw bytes into a Clip, so a test can tell from the content
// which file was read.
void RegisterClipLoader() {
    Resources::RegisterLoader(".wav", [](const std::string&, const Resources::Bytes& bytes) {
        auto clip = std::make_shared<Clip>();
        clip->bytes.assign(bytes.begin(), bytes.end());
        return clip;
    });
}

// Turns a missing asset and one of another kind into the same marker text, so a wrong load fails a
// comparison instead of dereferencing null.
std::string TextOf(const std::shared_ptr<engine::Asset>& asset) {
    auto text = std::dynamic_pointer_cast<TextAsset>(asset);
    return text ? text->text() : "<none>";
}

TEST(Resources, PathsTryTheKindsInTheFixedOrder) {
    TempAssets assets;
    RegisterClipLoader();
    assets.Write("a.json", "json");
    assets.Write("a.bytes", "bytes");
    assets.Write("b.json", "json");
    assets.Write("b.anim.json", "anim");
    assets.Write("c.wav", "wav");
    assets.Write("c.mat.json", "material");
    assets.Write("config/d.json", "\xEF\xBB\xBF[1]");
    // The same path also exists as p.bytes; the registered prefab is expected to win over the
    // file. Its builder returns null, which is enough as the test does not instantiate it.
    Resources::RegisterPrefab("p", [](engine::GameObject*) { return nullptr; });
    assets.Write("p.bytes", "bytes");

    // For "a", .bytes comes before .json; for "b", plain .json comes before .anim.json.
    EXPECT_EQ(TextOf(Resources::Load("a")), "bytes");
    EXPECT_EQ(TextOf(Resources::Load("b")), "json");
    // A path that keeps its extension names its file; the byte order mark is not text.
    EXPECT_EQ(TextOf(Resources::Load("config/d.json")), "[1]");
    EXPECT_NE(std::dynamic_pointer_cast<engine::Prefab>(Resources::Load("p")), nullptr);

    // A typed load takes the first kind that is of the type.
    assets.Write("c.bytes", "text");
    EXPECT_EQ(TextOf(Resources::Load("c")), "text");
    // The untyped load above took c.bytes, which is no Clip, so the typed one has to pass over it
    // and go on to c.wav.
    auto clip = Resources::Load<Clip>("c");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->bytes, "wav");
    EXPECT_EQ(clip->name, "c");
}

TEST(Resources, MissingAndHostilePathsGiveNoneAndOneLine) {
    TempAssets assets;
    // A file just outside the root that no path may reach, named after the root so that it is
    // this test's own.
    const std::string secret = assets.path().filename().string() + "-secret";
    // The file really exists, so a null result for the paths leading to it comes from the refusal
    // and not from a missing file.
    const std::filesystem::path outside = assets.path().parent_path() / (secret + ".bytes");
    std::ofstream(outside) << "secret";
    struct Case {
        std::string path;
        const char* line;
    };
    // The paths climb out directly, after entering a folder, from the file system root and with
    // backslashes; "./a", "a//b" and the empty path are refused as well. The last one gives its
    // length, 3, because a plain literal would end at the zero byte and become "a".
    const Case cases[] = {
        {"nothing/here", "error : nothing/here not found"},
        {"../" + secret, "refused path"},
        {"a/../../" + secret, "refused path"},
        {"/etc/passwd", "refused path"},
        {"a\\..\\" + secret, "refused path"},
        {"./a", "refused path"},
        {"a//b", "refused path"},
        {"", "refused path"},
        {std::string("a\0b", 3), "refused path"},
    };
    // The checks in this loop are EXPECTs, which do not leave the test, so the removal after it is
    // reached even when a case fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        EXPECT_EQ(Resources::Load(c.path), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.line));
    }
    // The file lies beside the scratch root, not in it, so it is removed by hand.
    std::filesystem::remove(outside);
}

TEST(Resources, AKindWithoutLoaderOrABrokenFileGivesNone) {
    TempAssets assets;
    assets.Write("art.png", "png");
    // An exception thrown by a loader must not reach the caller of Load: it becomes a null result
    // and a log line carrying its message.
    Resources::RegisterLoader(
        ".svg", [](const std::string&, const Resources::Bytes&) -> std::shared_ptr<engine::Asset> {
            throw std::runtime_error("bad svg");
        });
    assets.Write("bad.svg", "<svg");
    engine::LogCapture log;
    EXPECT_EQ(Resources::Load("art"), nullptr);
    EXPECT_EQ(Resources::Load("bad"), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Resources : no loader for art.png",
                                                     "Resources : cannot load bad.svg: bad svg"}));
}

TEST(Resources, SharesLoadsAndUnloadsOnlyWhatNobodyHolds) {
    TempAssets assets;
    // Empties the store of unheld assets from earlier tests, which would otherwise add to the
    // count of 1 expected below.
    Resources::UnloadUnusedAssets();
    assets.Write("kept.bytes", "v1");
    assets.Write("dropped.bytes", "v1");
    std::shared_ptr<engine::Asset> kept = Resources::Load("kept");
    EXPECT_EQ(Resources::Load("kept"), kept);
    // The result is discarded at once, leaving the store as the sole holder of this asset.
    Resources::Load("dropped");

    // New contents on disk tell a cached asset from one read again: the held one still says v1,
    // the unloaded one comes back as v2.
    assets.Write("kept.bytes", "v2");
    assets.Write("dropped.bytes", "v2");
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_EQ(TextOf(Resources::Load("kept")), "v1");
    EXPECT_EQ(TextOf(Resources::Load("dropped")), "v2");
}

TEST(Resources, AsyncLoadsAreDoneInTheNextFrame) {
    TempAssets assets;
    assets.Write("level_byte/one.bytes", "[1,2]");
    Resources::RegisterPrefab(
        "UI/Panel", [](engine::GameObject* parent) { return engine::GameObject::Create("Panel", parent); });
    engine::HeadlessEngine eng;
    eng.RunFrame();

    auto file = Resources::LoadAsync("level_byte/one");
    auto prefab = Resources::LoadAsync("UI/Panel");
    std::shared_ptr<engine::ResourceRequest> missing;
    {
        // A missing file is logged when the request is made, although the request itself is not
        // done until the next frame.
        engine::LogCapture log;
        missing = Resources::LoadAsync("level_byte/none");
        EXPECT_TRUE(log.Contains("error : level_byte/none not found"));
    }
    EXPECT_FALSE(file->isDone());
    EXPECT_FALSE(prefab->isDone());
    EXPECT_FALSE(missing->isDone());
    EXPECT_EQ(file->asset(), nullptr);

    eng.RunFrame();
    ASSERT_TRUE(file->isDone());
    EXPECT_EQ(TextOf(file->asset()), "[1,2]");
    // The async result and a later plain load are the same object, so both ways share one cache.
    EXPECT_EQ(file->asset(), Resources::Load("level_byte/one"));
    ASSERT_TRUE(prefab->isDone());
    auto panel = std::dynamic_pointer_cast<engine::Prefab>(prefab->asset());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Instantiate()->name, "Panel");
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

}  // namespace
