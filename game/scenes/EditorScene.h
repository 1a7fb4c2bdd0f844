#pragma once

namespace engine {
class Scene;
}

// The level editor scene ("pinboard --editor"): the editor board with its placing marker and
// drag cursor, the target board shown while testing, the success badge, the tool bar and the
// file panel, all wired to one MobileEditorCenter.
class EditorScene {
public:
    static constexpr const char* SCENE_PATH = "Scene/MobileEditor";
    // Side of the first board, in pins; also the file panel's first size.
    static constexpr int DEFAULT_SIDE = 5;

    // Registers the scene with the two templates only it uses.
    static void Register();
    static void Build(engine::Scene& scene);
};
