#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Time.h"
#include "game/config/GameLoader.h"
#include "game/config/ResoucesLoader.h"
#include "tests/engine/assets/TempAssets.h"
#include "tests/support/ManualWorkClock.h"

namespace {

struct Counted : engine::Asset {};

class ResoucesLoaderFrames : public ::testing::Test {
protected:
    void SetUp() override {
        // Every asset the store makes from a ".wav" file is counted: one per load.
        engine::Resources::RegisterLoader(".wav",
                                          [this](const std::string&, const engine::Resources::Bytes&) {
                                              ++_made;
                                              return std::make_shared<Counted>();
                                          });
        for (const char* name : {"a", "b", "c", "d", "e"})
            _assets.Write(std::string("sfx/") + name + ".wav", name);
        _engine.RunFrame();
    }

    // A callback that records the frame it ran in under label.
    ResourceLoadTask::Callback Record(std::string label) {
        return [this, label](std::shared_ptr<engine::Asset> asset, const std::string& path) {
            _calls.push_back(std::to_string(engine::Time::frameCount) + ":" + label +
                             (asset ? "" : "(none)"));
            EXPECT_EQ(path.substr(0, 4), "sfx/");
        };
    }

    int Frame() {
        _engine.RunFrame();
        return ResoucesLoader::Instance()->taskCount;
    }

    engine::HeadlessEngine _engine;
    TempAssets _assets;
    int _made = 0;
    std::vector<std::string> _calls;
};

TEST_F(ResoucesLoaderFrames, ThreeLoadsInFlightServedInRequestOrder) {
    ResoucesLoader* loader = ResoucesLoader::Instance();
    for (const char* name : {"a", "b", "c", "d", "e"})
        loader->AddTask(std::string("sfx/") + name, Record(name));
    // Frame 2 starts a, b and c; d waits for a free slot, which frame 3 makes.
    EXPECT_EQ(Frame(), 5);
    EXPECT_TRUE(_calls.empty());
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(_calls, (std::vector<std::string>{"3:a", "3:b", "3:c"}));
    EXPECT_EQ(Frame(), 2);
    EXPECT_TRUE(loader->HasStartWithLoadingPath("sfx/", ""));
    EXPECT_TRUE(loader->HasStartWithLoadingPath("sfx/", "d"));
    EXPECT_FALSE(loader->HasStartWithLoadingPath("sfx/", "/"));
    EXPECT_FALSE(loader->HasStartWithLoadingPath("UI/", ""));
    // taskCount reads 0 in the frame the last task is dropped.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(_calls.size(), 5u);
    EXPECT_EQ(_calls[3], "5:d");
    EXPECT_EQ(_calls[4], "5:e");
    EXPECT_EQ(_made, 5);
    EXPECT_FALSE(loader->HasStartWithLoadingPath("sfx/", ""));
}

TEST_F(ResoucesLoaderFrames, RequestsForOnePathShareOneLoadNewestFirst) {
    GameLoader* gameLoader = GameLoader::Instance();
    gameLoader->LoadObject("sfx/a", Record("first"));
    gameLoader->LoadObject("sfx/a", Record("second"));
    gameLoader->LoadObject("sfx/missing", Record("none"));
    Frame();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(_calls, (std::vector<std::string>{"3:second", "3:first", "3:none(none)"}));
    EXPECT_EQ(_made, 1);
}

TEST_F(ResoucesLoaderFrames, CallbacksPastTheBudgetWaitForTheNextFrame) {
    ResoucesLoader* loader = ResoucesLoader::Instance();
    ManualWorkClock clock;
    auto slow = [this, &clock](std::string label) {
        return [this, &clock, label](std::shared_ptr<engine::Asset>, const std::string&) {
            _calls.push_back(std::to_string(engine::Time::frameCount) + ":" + label);
            clock.Advance(ResoucesLoader::LOAD_FRAME_TIME * 1.2);
        };
    };
    loader->AddTask("sfx/a", Record("a1"));
    loader->AddTask("sfx/a", slow("a2-slow"));
    loader->AddTask("sfx/b", Record("b"));
    Frame();
    // The slow callback overruns the budget: a1 and the other task wait.
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(_calls, (std::vector<std::string>{"3:a2-slow"}));

    // A request joining the done task runs next frame, on top, without a new load.
    loader->AddTask("sfx/a", Record("a3"));
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(_calls, (std::vector<std::string>{"3:a2-slow", "4:a3", "4:a1", "4:b"}));
    EXPECT_EQ(_made, 2);
}

}  // namespace
