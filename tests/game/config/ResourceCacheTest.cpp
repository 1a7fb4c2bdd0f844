/*
 * Loads 51 small text assets, one more than the cache holds, through the cache on a headless
 * engine. The tests read the cache's list of paths, most recent at the front, to see which entry
 * an eviction takes. They then compare what untyped, typed and failed loads leave behind in it.
 */
#include <gtest/gtest.h>

#include "engine/assets/TextAsset.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "game/config/ResourceCache.h"
#include "tests/engine/assets/TempAssets.h"

namespace {

using TolkLib::ResourceCache;

class ResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 51; ++i)
            _assets.Write("UI/res" + std::to_string(i) + ".bytes", std::to_string(i));
    }
    engine::HeadlessEngine _engine;
    TempAssets _assets;
};

TEST_F(ResourceCacheTest, KeepsTheFiftyMostRecentlyUsed) {
    ResourceCache* cache = ResourceCache::Instance();
    for (int i = 1; i <= 51; ++i) ASSERT_NE(cache->Load("UI/res" + std::to_string(i)), nullptr);
    EXPECT_EQ(cache->count(), 50);
    EXPECT_EQ(cache->paths().front(), "UI/res51");
    EXPECT_EQ(cache->paths().back(), "UI/res2");

    // Using the oldest makes it the most recent, so the next eviction takes res3.
    auto text = cache->Load<engine::TextAsset>("UI/res2");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "2");
    EXPECT_EQ(cache->paths().front(), "UI/res2");
    // res1 was pushed out when res51 came in, so this is a new entry, and making room for it drops
    // res3 from the back.
    cache->Load("UI/res1");
    EXPECT_EQ(cache->paths().back(), "UI/res4");
    EXPECT_EQ(cache->count(), 50);
}

TEST_F(ResourceCacheTest, TypedLoadsOfUncachedPathsAreNotCachedAndMissingPathsAre) {
    ResourceCache* cache = ResourceCache::Instance();
    EXPECT_NE(cache->Load<engine::TextAsset>("UI/res1"), nullptr);
    EXPECT_EQ(cache->count(), 0);

    engine::LogCapture log;
    EXPECT_EQ(cache->Load("UI/missing"), nullptr);
    EXPECT_EQ(cache->Load("UI/missing"), nullptr);
    // Two loads give one message because the first miss stays as an entry, which answers the
    // second.
    EXPECT_EQ(log.Count("error : UI/missing not found"), 1);
    EXPECT_EQ(cache->count(), 1);

    cache->Load("UI/res1");
    cache->RemoveAll();
    EXPECT_EQ(cache->count(), 0);
    EXPECT_EQ(cache->Load<engine::TextAsset>("UI/missing"), nullptr);
}

}  // namespace
