/*
 * Plays the built-in level in the real board scene with touches and keys, measures the scene's
 * art, and checks how level files are accepted or refused. The fixture loads the scene and keeps
 * pointers to its playtest component and game board, through which its tests act and look. Input
 * is queued on the backend and takes effect as frames run. The geometry tests lay the board out at
 * many sizes and compare the sprites' extents with the pin spacing or the view. The level file
 * test stands outside the fixture and needs no scene.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModePinboardGameControl.h"
#include "game/pinboard/mode/ModePinboardGameHint.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/BoardPlaytest.h"
#include "game/scenes/BoardScene.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/engine/TempFolder.h"

using engine::Vec2;

// The board scene as "pinboard --scene board" runs it, on the built-in level: 5 x 5, the bottom
// rope goes onto (3,3) and the top rope onto (3,4).
class BoardSceneTest : public ::testing::Test {
protected:
    BoardSceneTest() {
        engine.AddSystem(std::make_unique<engine::Physics2D>(), engine::EngineSystem::ORDER_PHYSICS);
        engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        // The loaders and the scene have to be registered before LoadScene asks for the scene by
        // its path. A frame then runs before the scene's objects are looked up.
        engine::RenderSystem::RegisterLoaders();
        BoardScene::Register();
        engine::SceneManager::LoadScene(BoardScene::SCENE_PATH);
        engine.RunFrame();
        playtest = engine::SceneManager::FindObjectOfType<BoardPlaytest>();
        game = playtest->singleGame->pinboardGame.get();
    }

    Vec2 ScreenOf(Vec2 grid) const {
        return playtest->camera
            ->WorldToScreenPoint(game->GetPinPosition(1, 1) +
                                 engine::Vec3(grid.x - 1.0f, grid.y - 1.0f, 0.0f))
            .xy();
    }
    void Drag(Vec2 from, Vec2 to) {
        const Vec2 a = ScreenOf(from);
        const Vec2 b = ScreenOf(to);
        backend.next.push_back([a] { engine::Input::FeedPointerDown(0, a); });
        engine.RunFrame();
        // The finger moves in quarters, one per frame. A drag from (3,1) to (3,3) passes heights
        // 1.5, 2, 2.5 and 3, so it crosses the space between the pins instead of jumping to the
        // end.
        for (int i = 1; i <= 4; ++i) {
            const Vec2 p = a + (b - a) * (static_cast<float>(i) / 4.0f);
            backend.next.push_back([p] { engine::Input::FeedPointerMove(0, p); });
            engine.RunFrame();
        }
        backend.next.push_back([b] { engine::Input::FeedPointerUp(0, b); });
        // The first of these frames delivers the release, and the second gives the game time to
        // act on it before the test looks.
        engine.RunFrames(2);
    }
    void Key(engine::KeyCode key) {
        // Down and up are fed in separate frames, so the key is seen held for one frame and a
        // later press of the same key counts as new.
        backend.next.push_back([key] { engine::Input::FeedKeyDown(key); });
        engine.RunFrame();
        backend.next.push_back([key] { engine::Input::FeedKeyUp(key); });
        engine.RunFrame();
    }
    std::vector<std::string> Ropes() const { return TestBoards::RopeTexts(game); }

    TouchBackend backend;
    engine::Engine engine{backend};
    BoardPlaytest* playtest = nullptr;
    Pinboard* game = nullptr;
};

TEST_F(BoardSceneTest, PlaysFromStartToSolvedWithAnUndoOnTheWay) {
    // This is the solution's first move: it bends the rope (1,1)-(5,1) onto pin (3,3).
    Drag({3.0f, 1.0f}, {3.0f, 3.0f});
    Drag({3.0f, 5.0f}, {2.0f, 4.0f});  // not the solution's corner
    EXPECT_FALSE(playtest->solved());

    // Undo rebuilds from the start ropes and the remaining move, and twangs the undone rope.
    Key(engine::KeyCode::Z);
    // A bent rope leaves the list and its two halves go to the end. Replaying the first move
    // removes (1,1)-(5,1) from the front and appends (1,1)-(3,3) and (3,3)-(5,1) after the two
    // ropes that were not moved.
    EXPECT_EQ(Ropes(),
              (std::vector<std::string>{"(1,5)-(5,5)", "(1,2)-(1,4)", "(1,1)-(3,3)", "(3,3)-(5,1)"}));
    // The undone rope is whole again, so it can be found by its original ends.
    PinRope* undone = game->TryGetRope({1, 5}, {5, 5});
    ASSERT_NE(undone, nullptr);
    EXPECT_TRUE(undone->isRunningSpring());

    Drag({3.0f, 5.0f}, {3.0f, 4.0f});
    EXPECT_TRUE(playtest->solved());
    EXPECT_TRUE(playtest->solvedText->gameObject()->activeSelf());
    EXPECT_FALSE(playtest->singleGame->enabled());
    // Solved boards take no more moves; R plays the level again.
    Key(engine::KeyCode::R);
    EXPECT_FALSE(playtest->solved());
    // The ropes are back in their starting order with no halves left, so R starts from the level
    // itself and not from the solved board.
    EXPECT_EQ(Ropes(), (std::vector<std::string>{"(1,1)-(5,1)", "(1,5)-(5,5)", "(1,2)-(1,4)"}));
}

TEST_F(BoardSceneTest, HintStartsFromTheStartRopesAndAWrongMoveReturnsToPlay) {
    // A move off the solution comes first, so that the hint has something to throw away.
    Drag({3.0f, 1.0f}, {2.0f, 3.0f});
    Key(engine::KeyCode::H);
    EXPECT_EQ(Ropes(), (std::vector<std::string>{"(1,1)-(5,1)", "(1,5)-(5,5)", "(1,2)-(1,4)"}));
    auto* hint =
        dynamic_cast<PinboardGame::Mode::ModePinboardGameHint*>(playtest->singleGame->modeControl.get());
    ASSERT_NE(hint, nullptr);
    // Compares material pointers: the rope to move next has to carry the controller's own hint
    // material, not one that merely looks like it.
    EXPECT_EQ(game->TryGetRope({1, 1}, {5, 1})->rendererLineBody->sharedMaterial,
              playtest->singleGame->matHint);

    Drag({3.0f, 5.0f}, {3.0f, 4.0f});  // the second move first
    auto* play =
        dynamic_cast<PinboardGame::Mode::ModePinboardGameControl*>(playtest->singleGame->modeControl.get());
    ASSERT_NE(play, nullptr);
    // The out-of-order move is kept as a normal move when the hint ends. Making the other move
    // then solves the board, so the order of the two does not matter.
    EXPECT_EQ(play->changeRecords.size(), 1u);
    Drag({3.0f, 1.0f}, {3.0f, 3.0f});
    EXPECT_TRUE(playtest->solved());
}

TEST_F(BoardSceneTest, TheHintStarEndsItsTripBesideThePinLeavingItsHeadInView) {
    Key(engine::KeyCode::H);
    engine::Transform* symbol = playtest->singleGame->transHint.get();
    ASSERT_NE(symbol, nullptr);
    ASSERT_TRUE(symbol->gameObject()->activeSelf());
    // Near the end of its one-second trip to (3,3), the first move's corner.
    engine.RunFrames(57);
    // Key has already run two frames, so the 57 above bring the total to 59, just short of a
    // second at 60 frames a second.
    const PinObj* pin = game->TryGetPin(Vector2Int{3, 3});
    ASSERT_NE(pin, nullptr);
    const auto* pinArt = pin->transform()->Find("pin")->gameObject()->GetComponent<engine::SpriteRenderer>();
    const auto* star = symbol->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(pinArt, nullptr);
    ASSERT_NE(star, nullptr);
    // Makes sure the trip is nearly over, since the distances below mean something only once the
    // symbol has reached its pin.
    ASSERT_LT((symbol->position() - pinArt->transform()->position()).Magnitude(), 0.1f * game->intervalX)
        << "the symbol travels to the pin";
    // The pin's head spans 34 of its art's 64 pixels, the star's points 38 of its 64.
    const float head = pinArt->sprite->size().x * pinArt->transform()->lossyScale().x * 17.0f / 64.0f;
    // Half of 38 pixels is 19, so this is the star's radius in world units. If both sprites were
    // one unit wide, the star would reach 19/64 and the head 17/64, and their centres would have
    // to be at least 36/64, or 0.5625, apart.
    const float points = star->sprite->size().x * star->transform()->lossyScale().x * 19.0f / 64.0f;
    const float apart = (star->transform()->position() - pinArt->transform()->position()).Magnitude();
    EXPECT_GE(apart, head + points) << "the star covers the pin's head";
    // Half a spacing is the midpoint to the next pin, so beyond it the star could seem to belong
    // to the neighbour.
    EXPECT_LE(apart, 0.5f * game->intervalX) << "the star is no longer beside its pin";
}

TEST_F(BoardSceneTest, TheHintStarStaysInsideTheFrameOnEveryCornerAtEveryBoardSize) {
    // The panel art's frame takes this share of each side; the star's points span 38 of its 64
    // pixels.
    constexpr float FRAME_SHARE = 0.07f;
    const engine::SpriteRenderer* panel = playtest->layout->boardPanel.get();
    ASSERT_NE(panel, nullptr);
    for (auto [w, h] : {std::pair{3, 3}, std::pair{4, 4}, std::pair{5, 5}, std::pair{6, 6}, std::pair{7, 7},
                        std::pair{8, 8}, std::pair{9, 9}, std::pair{9, 4}, std::pair{3, 9}}) {
        // The scene is reused for four corners on each of nine board sizes, 36 levels in all, and
        // Play replaces the level each time.
        for (auto [cx, cy] : {std::pair{1, 1}, std::pair{w, 1}, std::pair{1, h}, std::pair{w, h}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " corner (" + std::to_string(cx) + "," +
                         std::to_string(cy) + ")");
            PinboardConfigData level;
            level.pinboardData.size = {w, h};
            RopeRecord rope;
            // The level has a single rope up column 2 and a single move, onto the corner being
            // tested, so the hint has nowhere else to go. All the sizes are at least 3 wide, so
            // column 2 exists.
            rope.firstPos = {2, 1};
            rope.secondPos = {2, h};
            level.ropes = {rope};
            RopeChangeRecord move;
            move.port1 = {2, 1};
            move.port2 = {2, h};
            move.finalPort = {cx, cy};
            level.changeRopes = {move};
            playtest->Play(level);
            engine.RunFrame();
            playtest->Hint();
            engine.RunFrames(2);
            engine::Transform* symbol = playtest->singleGame->transHint.get();
            ASSERT_TRUE(symbol->gameObject()->activeInHierarchy());
            const auto* star = symbol->GetComponentInChildren<engine::SpriteRenderer>();
            ASSERT_NE(star, nullptr);
            // The star keeps its place beside the travelling point: where the trip ends.
            const Vec2 pin = game->TryGetPin(Vector2Int{cx, cy})->transform()->position().xy();
            // Works out the end of the trip instead of waiting for it. With the pin at (2,2), the
            // symbol at (0,0) and the star at (0.3,0.3), the star would end at (2.3,2.3).
            const Vec2 end = pin + (star->transform()->position() - symbol->position()).xy();
            const float points = star->sprite->size().x * star->transform()->lossyScale().x * 19.0f / 64.0f;
            const engine::Vec3 scale = panel->transform()->localScale;
            // Half the panel less its frame: a panel 10 units wide leaves 10 * (0.5 - 0.07) = 4.3
            // on either side of its centre.
            const Vec2 inside{panel->sprite->size().x * scale.x * (0.5f - FRAME_SHARE),
                              panel->sprite->size().y * scale.y * (0.5f - FRAME_SHARE)};
            const Vec2 centre = panel->transform()->position().xy();
            // The absolute value covers the left and right sides in one check, and adding the
            // radius tests the star's tips. A star 3.9 from the centre with a radius of 0.3
            // reaches 4.2, within 4.3.
            EXPECT_LE(std::abs(end.x - centre.x) + points, inside.x);
            EXPECT_LE(std::abs(end.y - centre.y) + points, inside.y);
        }
    }
}

TEST_F(BoardSceneTest, ARopeThatMissesAPinIsSeenToMissIt) {
    // The head of the pin art spans 34 of its 64 pixels; the rest is its soft shadow.
    constexpr float HEAD_SHARE = 17.0f / 64.0f;
    const PinObj* pin = game->TryGetPin(Vector2Int{1, 1});
    ASSERT_NE(pin, nullptr);
    const auto* art = pin->transform()->Find("pin")->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(art, nullptr);
    ASSERT_NE(art->sprite, nullptr);
    // The world scale includes that of the parents, so this is the width as drawn on the board.
    const float artWidth = art->sprite->size().x * art->transform()->lossyScale().x;
    const float head = artWidth * HEAD_SHARE;
    const float rope = game->ropeRendererWidth * 0.5f;
    // Boards of every size are the same drawing scaled; the closest a rope passes a pin it does
    // not touch on a 4x5 board is a fifth of the spacing (a rope three across and four up).
    const float closest = game->intervalX / 5.0f;
    // A rope from (1,1) to (4,5) is 5 long and passes pin (2,2) at |3*1 - 4*1| / 5 = 0.2 spacings.
    // With a gap of 0.04 kept, the head's radius and half the rope may take 0.16 together. The two
    // checks below ask for at least 0.08 and 0.03, so thinning either one to widen the gap has a
    // limit.
    EXPECT_GE(closest - head - rope, 0.04f * game->intervalX) << "head " << head << ", rope " << rope;
    EXPECT_GE(head, 0.08f * game->intervalX) << "still a pin to see";
    EXPECT_GE(rope, 0.03f * game->intervalX) << "still a rope to see";
}

TEST_F(BoardSceneTest, OuterPinsStandClearOfThePanelsFrameAtEveryBoardSize) {
    // The panel art's frame takes this share of each side; the pin head is a fifth of a spacing.
    constexpr float FRAME_SHARE = 0.07f;
    // A radius as a share of the spacing, half of the fifth that the whole head takes.
    constexpr float HEAD_RADIUS = 0.1f;
    BoardLayout* layout = playtest->layout.get();
    const engine::SpriteRenderer* panel = layout->boardPanel.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->sprite, nullptr);
    for (auto [w, h] : {std::pair{3, 2}, std::pair{3, 3}, std::pair{4, 5}, std::pair{5, 5}, std::pair{7, 7},
                        std::pair{9, 4}, std::pair{5, 9}, std::pair{9, 9}}) {
        for (auto [sw, sh] : {std::pair{540, 960}, std::pair{1280, 720}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " on " + std::to_string(sw) + "x" +
                         std::to_string(sh));
            // The new size has to be on the board before Layout runs, because the panel scale read
            // below has to belong to that size.
            game->SetSize(w, h);
            layout->Layout(sw, sh);
            const engine::Vec3 scale = panel->transform()->localScale;
            const Vec2 side{panel->sprite->size().x * scale.x, panel->sprite->size().y * scale.y};
            // A row of w pins has w - 1 gaps, so 9 pins span 8 intervals.
            const Vec2 span{static_cast<float>(w - 1) * game->intervalX, static_cast<float>(h - 1) * game->intervalY};
            // From the outer pins' heads to the inside of the frame, on each axis.
            const float clearX = side.x * (0.5f - FRAME_SHARE) - span.x * 0.5f - HEAD_RADIUS * game->intervalX;
            const float clearY = side.y * (0.5f - FRAME_SHARE) - span.y * 0.5f - HEAD_RADIUS * game->intervalY;
            // For a panel 10 wide around 7 pins at spacing 1, the clearance is 4.3 - 3 - 0.1 =
            // 1.2, well above the 0.15 asked for.
            EXPECT_GE(clearX, 0.15f * game->intervalX);
            EXPECT_GE(clearY, 0.15f * game->intervalY);
            // The panel fits the screen's width.
            const float halfWidth = playtest->camera->orthographicSize * static_cast<float>(sw) / static_cast<float>(sh);
            // The orthographic size is half the view's height, and the aspect ratio turns it into
            // half the width: a size of 8 on a 540x960 window gives 4.5.
            EXPECT_LE(side.x * 0.5f, halfWidth);
        }
    }
}

TEST_F(BoardSceneTest, TheBackgroundKeepsItsProportionsAndCoversTheViewOnAnyWindow) {
    BoardLayout* layout = playtest->layout.get();
    const engine::SpriteRenderer* background = layout->background.get();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->sprite, nullptr);
    for (auto [sw, sh] : {std::pair{360, 640}, std::pair{720, 1600}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh));
        layout->Layout(sw, sh);
        const engine::Vec3 scale = background->transform()->localScale;
        // The tolerance grows with the scale, so it means the same on small and large windows.
        EXPECT_NEAR(scale.x, scale.y, 1e-4f * scale.y) << "stretched";
        const float halfHeight = playtest->camera->orthographicSize;
        const float halfWidth = halfHeight * static_cast<float>(sw) / static_cast<float>(sh);
        const Vec2 centre = background->transform()->localPosition.xy() - playtest->camera->transform()->localPosition.xy();
        const Vec2 half{background->sprite->size().x * scale.x * 0.5f, background->sprite->size().y * scale.y * 0.5f};
        // A background that is off centre has to be larger to cover the view: with a half width of
        // 4.5 and a shift of 0.5 it must reach 5 from its own centre.
        EXPECT_LE(std::abs(centre.x) + halfWidth, half.x + 1e-3f);
        EXPECT_LE(std::abs(centre.y) + halfHeight, half.y + 1e-3f);
    }
}

TEST(BoardPlaytestLevel, UnplayableFilesFallBackWithOneLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // The first text is never closed, the second fails on its size, and the third is a well-formed
    // board with nothing to play.
    const Case cases[] = {
        {"not_json", "[1,2", "not a JSON array"},
        {"huge", "[100000,100000,0,0,0]", "board size (100000,100000)"},
        {"no_ropes", "[3,3,0,0,0]", "no start ropes"},
    };
    TempFolder files("board");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.Write(std::string(c.name) + ".bytes", c.text).string();
        // A new capture for each file keeps earlier messages out of the count, so a count of 1
        // also rules out a repeated line.
        engine::LogCapture log;
        EXPECT_FALSE(BoardPlaytest::LoadLevel(path));
        EXPECT_EQ(log.Count("Board scene : cannot play level " + path + " (" + c.reason + ")"), 1);
    }
    // What is no file at all is refused before it is read: nothing waits on a FIFO or throws.
    const std::string fifo = (files.path() / "fifo").string();
    const std::string folder = (files.path() / "folder").string();
    // Opening a FIFO for reading normally blocks until something writes to it, so a loader that
    // tried would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(folder);
    // On Linux, /proc/self/mem counts as a regular file but fails when read from the start, so it
    // covers an error during reading, while the FIFO and the folder are turned away by their type.
    const std::pair<std::string, const char*> things[] = {
        {"/proc/self/mem", "Input/output error"}, {fifo, "not a regular file"}, {folder, "not a regular file"}};
    for (const auto& [path, reason] : things) {
        engine::LogCapture log;
        EXPECT_FALSE(BoardPlaytest::LoadLevel(path));
        EXPECT_EQ(log.Count("Board scene : cannot play level " + path + " (" + reason +
                            "); playing the built-in level"),
                  1)
            << path;
    }

    engine::LogCapture log;
    EXPECT_FALSE(BoardPlaytest::LoadLevel("no/such/level"));
    EXPECT_TRUE(log.Contains("(not found); playing the built-in level"));
    // The line break in the path is shown as "?", which keeps the message on one line.
    EXPECT_FALSE(BoardPlaytest::LoadLevel("two\nlines"));
    EXPECT_TRUE(log.Contains("cannot play level two?lines (not found)"));

    // Writes the built-in level as text and loads it back, so the writer and the loader have to
    // agree on the format and both of its moves have to survive.
    const auto good = files.Write("good.bytes", BoardPlaytest::DemoLevel().ToText());
    const auto level = BoardPlaytest::LoadLevel(good.string());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->changeRopes.size(), 2u);
}
