/*
 * Queues level files on the shared load manager and runs engine frames until the callbacks have
 * answered. The fixture writes small levels to temporary assets, and the callbacks made by Record
 * turn each result into a line in _answers, which the tests compare. One test watches how many
 * loads are in flight at once, the other covers undecodable, missing and repeated paths and a
 * restart after the queue has drained.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/ResoucesLoader.h"
#include "game/framework/EnterFrame.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/pinboard/PinboardDataLoadManager.h"
#include "tests/engine/assets/TempAssets.h"

namespace {

class LevelLoading : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject::Create("pump")->AddComponent<EnterFrameBehaviour>();
        // Level n is n columns wide, so each answer shows which file it came from.
        for (int n = 1; n <= 5; ++n) {
            // Level 3 is written as [3,2,0,0,0], so its size.x is 3 and its answer reads
            // "level_byte/l3=3".
            _assets.Write("level_byte/l" + std::to_string(n) + ".bytes",
                          "[" + std::to_string(n) + ",2,0,0,0]");
        }
        // A valid JSON array that stops after the board size, so decoding fails at the count that
        // should follow.
        _assets.Write("level_byte/broken.bytes", "[3,2]");
    }
    // EnterFrame is a singleton that outlives the fixture, so its callbacks are cleared to keep
    // them out of the next test.
    void TearDown() override { EnterFrame::instance().removeAll(); }

    // The callback holds a pointer to the fixture, so it must not run after the test has ended. A
    // null config is recorded as "none".
    PinboardDataLoadManager::Action Record(std::string expectedPath) {
        return [this, expectedPath](const std::string& path, std::shared_ptr<PinboardConfigData> config) {
            EXPECT_EQ(path, expectedPath);
            _answers.push_back(path + "=" + (config ? std::to_string(config->pinboardData.size.x) : "none"));
        };
    }

    engine::HeadlessEngine _engine;
    TempAssets _assets;
    std::vector<std::string> _answers;
};

TEST_F(LevelLoading, AtMostThreeInFlightAndEachCallbackGetsItsOwnLevel) {
    PinboardDataLoadManager& manager = PinboardDataLoadManager::instance();
    for (int n = 1; n <= 5; ++n) {
        std::string path = "level_byte/l" + std::to_string(n);
        manager.Add(path, Record(path));
    }
    EXPECT_TRUE(manager.isRunning());
    std::vector<int> inFlight;
    // The limit of 60 frames turns a load that never answers into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 60 && _answers.size() < 5; ++frame) {
        _engine.RunFrame();
        int requested = 0;
        for (int n = 1; n <= 5; ++n) {
            // Sampled after the frame has run, so a load that starts and finishes within one frame
            // is not counted.
            requested +=
                ResoucesLoader::Instance()->HasStartWithLoadingPath("level_byte/l" + std::to_string(n), "");
        }
        inFlight.push_back(requested);
    }
    ASSERT_FALSE(inFlight.empty());
    // Frames before the first load count zero and are skipped. The check below keeps the index in
    // range if no load was ever seen.
    size_t first = 0;
    while (first < inFlight.size() && inFlight[first] == 0) ++first;
    ASSERT_LT(first, inFlight.size());
    EXPECT_EQ(inFlight[first], 2);  // the first tick starts two loads
    for (int n : inFlight) EXPECT_LE(n, PinboardDataLoadManager::MAX_LOADING_COUNT);
    EXPECT_EQ(_answers, (std::vector<std::string>{"level_byte/l1=1", "level_byte/l2=2", "level_byte/l3=3",
                                                  "level_byte/l4=4", "level_byte/l5=5"}));
    EXPECT_FALSE(manager.isRunning());
}

TEST_F(LevelLoading, BadOrMissingFilesAnswerNoneAndTwiceQueuedPathsAnswerTwice) {
    PinboardDataLoadManager& manager = PinboardDataLoadManager::instance();
    engine::LogCapture log;
    manager.Add("level_byte/broken", Record("level_byte/broken"));
    manager.Add("level_byte/l2", Record("level_byte/l2"));
    manager.Add("level_byte/missing", Record("level_byte/missing"));
    manager.Add("level_byte/l2", Record("level_byte/l2"));
    for (int frame = 0; frame < 60 && _answers.size() < 4; ++frame) _engine.RunFrame();
    // Sorting leaves the order of arrival out of the comparison, while the two entries for l2
    // still have to be there.
    std::sort(_answers.begin(), _answers.end());
    EXPECT_EQ(_answers, (std::vector<std::string>{"level_byte/broken=none", "level_byte/l2=2",
                                                  "level_byte/l2=2", "level_byte/missing=none"}));
    EXPECT_TRUE(
        log.Contains("Pinboard data decode failed : level_byte/broken : the start-rope count is missing"));
    EXPECT_TRUE(log.Contains("Pinboard data decode failed : level_byte/missing : not a JSON array"));
    EXPECT_FALSE(manager.isRunning());

    // A later Add starts it again.
    manager.Add("level_byte/l3", Record("level_byte/l3"));
    // The four earlier answers are still in the list, so the fifth is the new one and sits at the
    // back.
    for (int frame = 0; frame < 60 && _answers.size() < 5; ++frame) _engine.RunFrame();
    EXPECT_EQ(_answers.back(), "level_byte/l3=3");
}

}  // namespace
