/*
 * Assembles the shell scene in code: clock and language first, then the world, the canvas layers
 * and a menu with three tabs. Register also registers a prefab for each tab, which UITabLoad loads
 * by path when needed. The button names given to BuildTab are the contract with UIShellDemo, which
 * finds the buttons by those names to wire and click them.
 */
#include "game/scenes/UIShellScene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/framework/GlobalData.h"
#include "game/scenes/UIShellDemo.h"
#include "game/startup/GameInit.h"
#include "game/templates/UIKit.h"
#include "game/ui/LayerManager.h"

using namespace engine;
using Style = UIKit::ButtonStyle;

namespace {

// Runs parallel to TAB_LABELS: entry i of both belongs to tab i, and Register binds the contents
// by the same index.
constexpr const char* TAB_PATHS[] = {"UI/demo/Dialogs", "UI/demo/Notices", "UI/demo/Loading"};
constexpr const char* TAB_LABELS[] = {"对话框", "提示", "加载"};

// A tab content: a column of large buttons, each named for what it opens.
GameObject* BuildTab(GameObject* parent, const std::vector<std::pair<const char*, const char*>>& buttons) {
    RectTransform* root = UIKit::Root("tab", parent);
    // Buttons go downwards from here: 150, 10, -130. A step of 140 with a height of 110 leaves
    // gaps of 30.
    float y = 150.0f;
    for (const auto& [name, label] : buttons) {
        // The name becomes the object's name, so renaming a button here also means changing it in
        // UIShellDemo::WireTab and its script.
        UIKit::MakeEffectButton(root, name, label, Style::Secondary, {0, y}, {500, 110});
        y -= 140.0f;
    }
    return root->gameObject();
}

void AddLayer(const char* name, Transform* canvas) {
    RectTransform::Create(name, canvas)->Stretch();
}

// Creates the world roots without the canvas, which Build adds afterwards.
void BuildWorld() {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // Half the visible height, so the camera shows 12.8 units from top to bottom.
    camera->orthographicSize = 6.4f;
    camera->transform()->localPosition = {0, 0, -10};
    GameObject::Create("__Background")->AddComponent<SpriteRenderer>()->sprite =
        Resources::Load<Sprite>("display/gallery/background");
    GameObject::Create("__Map");
    GameObject::Create("__Container")->AddComponent<SpriteRenderer>();
}

// Builds the menu loose, hands its tabs and status text to the demo, and puts it into the menu
// layer last. LayerManager must be initialised by then, or there is no container to take the menu.
void BuildMenu(UIShellDemo* demo) {
    UIContainer* container = LayerManager::instance().uiContainer();
    RectTransform* menu = UIKit::Root("ShellMenu", nullptr);

    // Anchored along the top edge: 48 narrower than the menu gives margins of 24, and starting 28
    // down with a height of 176 it ends at 204.
    RectTransform* header = UIKit::Element("header", menu, {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-48, 176});
    UIKit::AddImage(header, "UI/Common/dialog");
    UIKit::AddImage(UIKit::Element("logo", header, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {120, 120}),
                    "UI/loading/logo");
    UIKit::AddText(UIKit::Element("title", header, {0, 0.5f}, {1, 0.5f}, {0, 0}, {176, -6}, {-200, 60}),
                   "图钉板", 46, UIKit::Palette("brown"), TextAnchor::LowerLeft);
    UIKit::AddText(UIKit::Element("subtitle", header, {0, 0.5f}, {1, 0.5f}, {0, 1}, {178, -10}, {-200, 40}),
                   "UI shell · 界面", 26, UIKit::Palette("inkSoft"), TextAnchor::UpperLeft);

    auto* tabs = menu->gameObject()->AddComponent<UITabLoad>();
    // Starts at 226, which is 22 below the header, and ends at 322.
    RectTransform* bar = UIKit::Element("tabs", menu, {0, 1}, {1, 1}, {0.5f, 1}, {0, -226}, {-48, 96});
    for (int i = 0; i < 3; ++i) {
        // Centres the middle tab: x is -218, 0 and 218, so buttons 206 wide stand 12 apart.
        float x = (float(i) - 1.0f) * 218.0f;
        Button* button = UIKit::MakeEffectButton(bar, "tab" + std::to_string(i), TAB_LABELS[i],
                                                 Style::Secondary, {x, 0}, {206, 92});
        // The highlighted look of the tab, with the same place and size as its button so that it
        // covers it exactly.
        RectTransform* selected = UIKit::Centered("selected" + std::to_string(i), bar, {x, 0}, {206, 92});
        UIKit::AddImage(selected, "UI/Common/btn_primary");
        UIKit::AddText(UIKit::Stretched("Text", selected, 12, 10, 12, 4), TAB_LABELS[i], 30,
                       UIKit::Palette("ink"), TextAnchor::MiddleCenter);
        // The three lists are filled together, so button, highlight and path of a tab share one
        // index; the demo's script also picks tabs by that index.
        tabs->buttons.emplace_back(button);
        tabs->imageObjs.emplace_back(selected->gameObject());
        tabs->loadPaths.emplace_back(TAB_PATHS[i]);
    }
    // The top inset of 344 leaves 22 under the tab bar's end at 322. The bottom inset of 150 keeps
    // clear of the status line, which reaches from 70 to 118.
    RectTransform* card = UIKit::Stretched("content", menu, 24, 150, 24, 344);
    UIKit::AddImage(card, "UI/Common/dialog");
    // Inset by 24 on each side, so the loaded contents stay inside the card's border.
    tabs->anchor = UIKit::Stretched("anchor", card, 24, 24, 24, 24);

    RectTransform* status = UIKit::Element("status", menu, {0, 0}, {1, 0}, {0.5f, 0}, {0, 70}, {-80, 48});
    demo->status = UIKit::AddText(status, "点按一个按钮 · tap a button", 28, UIKit::Palette("inkSoft"),
                                  TextAnchor::MiddleCenter);
    // Until this is set the demo's Update finds no content and wires nothing.
    demo->tabs = tabs;
    // Runs after all texts are in place, as it works on the finished object tree.
    LocalizationConfig::Instance().ReplaceUIString(menu->gameObject());
    if (container) container->AddMenu(menu->gameObject());
}

}  // namespace

void UIShellScene::Register() {
    SceneManager::RegisterScene(SCENE_PATH, &UIShellScene::Build);
    // The builder runs when the prefab is instantiated, with the parent chosen by the loader, so a
    // tab costs nothing before it is opened.
    Resources::RegisterPrefab(TAB_PATHS[0], [](GameObject* parent) {
        return BuildTab(parent, {{"confirm", "确认框 · Confirm"},
                                 {"adConfirm", "广告确认 · Advert"},
                                 {"alert", "提示框 · Alert"}});
    });
    Resources::RegisterPrefab(TAB_PATHS[1], [](GameObject* parent) {
        return BuildTab(parent, {{"toast", "提示条 · Toast"}, {"mask", "加载遮罩 · Loading mask"}});
    });
    Resources::RegisterPrefab(TAB_PATHS[2], [](GameObject* parent) {
        return BuildTab(parent, {{"scene", "切换场景 · Scene change"}});
    });
}

void UIShellScene::Build(Scene&) {
    // First, so the shared clock is fresh before anyone reads it.
    auto* demo = GameObject::Create("UIShellDemo")->AddComponent<UIShellDemo>();
    GameObject::Create("EnterFrame")->AddComponent<EnterFrameBehaviour>();
    // The language has to be chosen before the texts are initialised on the next line.
    // GameInit::Start, which does this in the game, does not run in this scene.
    GlobalData::Instance()->Language = GameInit::ChooseLanguage();
    LocalizationConfig::Instance().Init();

    BuildWorld();
    auto* canvas = GameObject::Create("__UIContainer")->AddComponent<Canvas>();
    for (const char* layer : {"World", "Menu", "PopUp", "Loading"}) AddLayer(layer, canvas->transform());
    // Has to follow the canvas and its layers and come before BuildMenu, which asks for the UI
    // container.
    LayerManager::instance().Init();
    BuildMenu(demo);
}
