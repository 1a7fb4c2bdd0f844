/*
 * Registers a scene whose builder creates one object carrying the view, then moves the shape every
 * update: to the first touch if there is one, otherwise along a path computed from the time.
 */
#include "StartSceneView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void StartSceneView::Register() {
    engine::SceneManager::RegisterScene(SCENE_PATH, [](engine::Scene&) {
        engine::GameObject::Create("StartScene")->AddComponent<StartSceneView>();
    });
}

void StartSceneView::Update() {
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (engine::Input::touchCount() > 0) {
        shapePosition = engine::Input::GetTouch(0).position;
        return;
    }
    // Swings 30% of the width either side of the centre: at width 540, x stays between 108 and
    // 432. It depends on time alone, so on release the shape rejoins this path at once.
    shapePosition = {w * 0.5f + std::sin(engine::Time::time * 1.5f) * w * 0.3f, h * 0.5f};
}
