/*
 * Drives the level editor by touch for the tests derived from it. The constructor sets language
 * and storage, then loads the scene and finds its center, through which the helpers reach the
 * boards and panels. A grid position or button becomes a screen point, the point is queued as a
 * pointer event on the backend, and a frame is run so that the engine takes it in. Results are
 * read back as rope strings, status texts and recorded moves, so a check belongs after the frames
 * of its gesture.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/LocalizationConfig.h"
#include "game/editor/MobileEditorCenter.h"
#include "game/pinboard/mode/ModePinboardControl.h"
#include "game/scenes/EditorScene.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TouchBackend.h"
#include "tests/support/engine/TempFolder.h"

// The editor scene in a headless engine with the game's systems, its private storage
// in a fresh folder, on a device in English unless told otherwise. The test taps pins and buttons where a designer's finger would land: every
// touch goes through the camera, the physics point query and the UI hit test.
class EditorFixture : public ::testing::Test {
protected:
    explicit EditorFixture(engine::SystemLanguage language = engine::SystemLanguage::English) {
        // Language and storage path are set before the scene loads, so what the scene reads of
        // them while starting is the test's choice and not the machine's.
        engine::SystemInfo::OverrideLanguage(language);
        engine::Application::SetPersistentDataPath(storage.string());
        GameScenes::AddSystems(engine);
        EditorScene::Register();
        engine::SceneManager::LoadScene(EditorScene::SCENE_PATH);
        engine.RunFrames(3);
        center = engine::SceneManager::FindObjectOfType<MobileEditorCenter>();
    }
    ~EditorFixture() override {
        // Both settings are static and would outlast this object, reaching the next test in the
        // process.
        engine::Application::SetPersistentDataPath("");
        engine::SystemInfo::Reset();
    }

    Pinboard* board() const { return center->pinboard.get(); }
    UIMobileEditorGameBar* bar() const { return center->gameBar.get(); }
    UIMobileEditorFilePanel* panel() const { return center->filePanel.get(); }
    std::string status() const { return bar()->textContent->text; }
    std::string guide() const { return bar()->textGuide->text; }
    // A text of the editor as the designer sees it in the chosen language.
    static std::string Shown(const char* source, const std::vector<std::string>& values = {}) {
        return LocalizationConfig::Instance().GetFormatted(source, values);
    }

    engine::Vec2 ScreenOfPin(engine::Vec2 grid) const {
        // Pins count from 1, so pin (1,1) is the origin and the offset is grid minus one: {3, 2.5}
        // lies two intervals right and one and a half up. Asking the main camera on each call
        // keeps the point right after a zoom or pan.
        const engine::Vec3 local =
            board()->GetPinPosition(1, 1) +
            engine::Vec3((grid.x - 1.0f) * board()->intervalX, (grid.y - 1.0f) * board()->intervalY, 0.0f);
        return engine::Camera::main()->WorldToScreenPoint(board()->transPins->TransformPoint(local)).xy();
    }
    static engine::Vec2 ScreenOf(const engine::Button* button) {
        return static_cast<engine::RectTransform*>(button->transform())->worldRect().center();
    }

    void Press(engine::Vec2 p) {
        backend.next.push_back([p] { engine::Input::FeedPointerDown(0, p); });
        engine.RunFrame();
    }
    void MoveTo(engine::Vec2 p) {
        backend.next.push_back([p] { engine::Input::FeedPointerMove(0, p); });
        engine.RunFrame();
    }
    void Release(engine::Vec2 p) {
        backend.next.push_back([p] { engine::Input::FeedPointerUp(0, p); });
        engine.RunFrames(2);
    }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
    void TapPin(int x, int y) { Tap(ScreenOfPin({float(x), float(y)})); }
    // A rope is picked up at `from` (grid units, fractions allowed) and let go over `to`.
    void DragRope(engine::Vec2 from, engine::Vec2 to) {
        Press(ScreenOfPin(from));
        // The halfway stop gives the drag a frame between the pins: from (2,1) to (2,2) it passes
        // (2,1.5).
        MoveTo(ScreenOfPin((from + to) * 0.5f));
        MoveTo(ScreenOfPin(to));
        Release(ScreenOfPin(to));
    }
    void Click(const engine::Ref<engine::Button>& button) {
        // A fatal assertion leaves only this helper. The calling test goes on, with the failure
        // recorded and the tap not made.
        ASSERT_TRUE(button && button->gameObject()->activeInHierarchy());
        Tap(ScreenOf(button.get()));
    }
    void SaveAs(const std::string& name) {
        Click(bar()->btnGoToSave);
        panel()->inputFileName->SetText(name);
        Click(panel()->btnSave);
        Click(panel()->btnClose);
    }

    std::vector<std::string> BoardRopes() const {
        std::vector<std::string> ropes;
        // The strings keep the order of the grid's rope list, so comparing them with a vector
        // checks order as well as content.
        for (const GridRope& r : board()->grid().ropeList())
            ropes.push_back(CustomVector2Int::Create(r.port1).ToString() + "-" +
                            CustomVector2Int::Create(r.port2).ToString());
        return ropes;
    }
    PinboardGame::Mode::ModePinboardControl* dragging() const {
        // A test game and the editor have separate drivers, and the one in charge is asked. The
        // cast yields null when its mode is another one, as while start ropes are being placed, so
        // callers switch to dragging first.
        const PinboardTouchDriver* driver = center->isTestingGame
                                                ? static_cast<PinboardTouchDriver*>(center->testGame.get())
                                                : center->editor.get();
        return dynamic_cast<PinboardGame::Mode::ModePinboardControl*>(driver->GetMode());
    }

    // Declaration order matters: the path comes from the folder and the engine holds on to the
    // backend, and destruction runs the other way round.
    TempFolder folder{"editor"};
    const std::filesystem::path storage = folder.path();
    TouchBackend backend;
    engine::Engine engine{backend};
    MobileEditorCenter* center = nullptr;
};
