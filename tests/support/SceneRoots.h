#pragma once

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

// The first scene's roots as the level screens and the guide expect them: "__Background", "__Map",
// "__Container" (its sprite renderer gives the sorting layer to what is added to it) and the
// canvas "__UIContainer" with its four full-size layers, and the layer manager on them.
engine::Canvas* MakeSceneRoots();

// A panel template, instantiated and put on the pop-up layer as the panel binder does.
engine::GameObject* OpenOnPopUpLayer(const char* path);
