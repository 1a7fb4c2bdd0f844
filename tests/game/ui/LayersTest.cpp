/*
 * Places objects and sprites through the layer manager and its UI container, then compares each
 * layer's own list with the actual children in the scene. The two can differ: an object may be
 * listed without a parent, or sit under a root without being listed. Removal marks an object for
 * destruction at once, while a plain engine destroy takes effect only when a frame runs, so some
 * tests step the engine before looking. The last test covers sprites, whose drawing order is
 * worked out during a frame.
 */
#include "engine/core/Log.h"
#include "game/ui/UIModelBlind.h"
#include "tests/game/ui/UIShellFixture.h"

using engine::GameObject;

namespace {

using Layers = UIShellTest;

TEST_F(Layers, InitFindsTheRootsAndTheLayersAtAnyDepthBelowTheCanvas) {
    LayerManager& layers = LayerManager::instance();
    EXPECT_EQ(layers.background()->name, "__Background");
    EXPECT_EQ(layers.map()->name, "__Map");
    EXPECT_EQ(layers.container()->name, "__Container");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->canvas.get(), canvas);
    EXPECT_EQ(container->GetWorldLayer()->name, "World");
    EXPECT_EQ(container->GetMenuLayer()->name, "Menu");
    EXPECT_EQ(container->GetPopUpLayer()->name, "PopUp");
    EXPECT_EQ(container->loadingLayer->gameObject()->name, "Loading");
}

// With the roots gone the container object still exists and keeps its lists, but has no layer to
// parent to. The pop-up is therefore counted in the list while its parent stays null, and a list
// entry alone does not make HasUIInPopUp true.
TEST_F(Layers, InitInASceneWithoutRootsLogsEachMissingOneAndAddsLeaveObjectsInPlace) {
    // Immediate destruction is needed because Init runs again below without a frame in between; a
    // deferred destroy would leave the roots there to be found.
    for (const char* name : {"__Background", "__Map", "__Container", "__UIContainer"})
        engine::DestroyImmediate(GameObject::Find(name));
    engine::LogCapture log;
    LayerManager::instance().Init();
    EXPECT_TRUE(log.Contains("LayerManager : __UIContainer not found"));
    // Four roots were destroyed, so exactly four lines are due, one for each.
    EXPECT_EQ(log.lines().size(), 4u);
    UIContainer* empty = LayerManager::instance().uiContainer();
    GameObject* go = GameObject::Create("panel");
    empty->AddPopUp(go);
    EXPECT_EQ(empty->popUpList().size(), 1u);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_FALSE(CommonUI::HasUIInPopUp());
}

// Adding a, b, a gives b, a: the second add moves the existing entry instead of duplicating it,
// and the sibling order follows the list. Position 10 and scale 0.5 must survive the change of
// parent as local values.
TEST_F(Layers, AddingTwiceKeepsOneEntryAtTheEndAndTheLocalPlacement) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->localPosition = {10, 20, 0};
    a->transform()->localScale = {0.5f, 0.5f, 1};
    container->AddPopUp(a);
    container->AddPopUp(b);
    container->AddPopUp(a);
    ASSERT_EQ(container->popUpList().size(), 2u);
    EXPECT_EQ(container->popUpList()[0].get(), b);
    EXPECT_EQ(container->popUpList()[1].get(), a);
    EXPECT_EQ(Children(container->GetPopUpLayer()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a->transform()->localPosition.x, 10);
    EXPECT_EQ(a->transform()->localScale.x, 0.5f);
    EXPECT_TRUE(CommonUI::HasUIInPopUp());
}

TEST_F(Layers, AnObjectDestroyedByAnyoneLeavesItsList) {
    GameObject* popUp = GameObject::Create("popUp");
    GameObject* menu = GameObject::Create("menu");
    container->AddPopUp(popUp);
    container->AddMenu(menu);
    // Neither object goes through the container's remove methods here, so the lists have to notice
    // the destruction themselves.
    engine::Destroy(popUp);
    engine::Destroy(menu);
    engine.RunFrame();
    EXPECT_TRUE(container->popUpList().empty());
    EXPECT_TRUE(container->menuList().empty());
}

// The object is in the menu list only. Each remove method acts on its own list, so three of them
// must neither destroy the object nor touch the menu entry; only RemoveMenu does both, and without
// waiting for a frame.
TEST_F(Layers, RemovingAnObjectThatIsNotInTheListLeavesItAlone) {
    GameObject* go = GameObject::Create("elsewhere");
    container->AddMenu(go);
    container->RemovePopUp(go, true);
    container->RemoveLoading(go);
    container->RemoveWorld(go);
    engine.RunFrame();
    EXPECT_FALSE(go->isDestroyPending());
    EXPECT_EQ(container->menuList().size(), 1u);
    container->RemoveMenu(go);
    EXPECT_TRUE(go->isDestroyPending());
    EXPECT_TRUE(container->menuList().empty());
}

TEST_F(Layers, PopUpsLeaveTheirListWithOrWithoutBeingDestroyed) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* gone = GameObject::Create("gone");
    container->AddPopUp(kept);
    container->AddPopUp(gone);
    // The flag decides the object's fate, not the entry's: false hands the object back alive, true
    // marks it for destruction.
    container->RemovePopUp(kept, false);
    container->RemovePopUp(gone, true);
    EXPECT_FALSE(kept->isDestroyPending());
    EXPECT_TRUE(gone->isDestroyPending());
    EXPECT_TRUE(container->popUpList().empty());
}

TEST_F(Layers, ModelFollowingElementsStackAboveThePlainWorldUI) {
    auto blind = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<UIModelBlind>();
        return go;
    };
    GameObject* world = container->GetWorldLayer();
    container->AddWorld(GameObject::Create("plain1"));
    container->AddWorld(blind("blind1"));
    container->AddWorld(GameObject::Create("plain2"));
    // A plain element alone re-stacks nothing: it is simply the last child.
    EXPECT_EQ(Children(world), (std::vector<std::string>{"plain1", "blind1", "plain2"}));
    // Adding a blind gathers the blinds after the plain elements and keeps their relative order:
    // plain1, blind1, plain2 becomes plain1, plain2, blind1, blind2.
    container->AddWorld(blind("blind2"));
    EXPECT_EQ(Children(world), (std::vector<std::string>{"plain1", "plain2", "blind1", "blind2"}));
    // Adding a blind again puts it on top of the blinds.
    container->AddWorld(GameObject::Find("blind1"));
    EXPECT_EQ(Children(world), (std::vector<std::string>{"plain1", "plain2", "blind2", "blind1"}));
    container->RemoveWorld(GameObject::Find("blind2"));
    // plain3 first lands after blind1, and adding blind1 again lifts it back on top. The removed
    // blind2 must no longer count among the children, although no frame has run.
    container->AddWorld(GameObject::Create("plain3"));
    container->AddWorld(GameObject::Find("blind1"));
    EXPECT_EQ(Children(world), (std::vector<std::string>{"plain1", "plain2", "plain3", "blind1"}));
}

TEST_F(Layers, ContainerSpritesTakeItsSortingLayerAndAreDepthSortedEachFrame) {
    LayerManager& layers = LayerManager::instance();
    std::vector<engine::SpriteRenderer*> sprites;
    for (float y : {3.0f, 1.0f, 2.0f}) {
        auto* sprite = GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
        sprite->transform()->localPosition = {0, y, 0};
        layers.addToContainer(sprite, false);
        sprites.push_back(sprite);
    }
    auto* moved = GameObject::Create("moved")->AddComponent<engine::SpriteRenderer>();
    moved->transform()->SetPosition({5, 9, 0});
    // Passing true also moves the sprite under the container root, and its world position has to
    // survive that, so x is still 5.
    layers.addToContainer(moved, true);
    EXPECT_EQ(moved->transform()->parent(), layers.container()->transform());
    EXPECT_EQ(moved->transform()->position().x, 5);
    EXPECT_EQ(sprites[0]->sortingLayerName, "Board");

    engine.RunFrame();
    // Lower on screen draws later: y 9, 3, 2, 1.
    EXPECT_EQ(moved->sortingOrder, 1);
    // The sprites were created with y 3, 1 and 2, so indices 0, 2 and 1 are the descending order
    // and take 2, 3 and 4 after the moved sprite.
    EXPECT_EQ(sprites[0]->sortingOrder, 2);
    EXPECT_EQ(sprites[2]->sortingOrder, 3);
    EXPECT_EQ(sprites[1]->sortingOrder, 4);

    layers.removeFromContainer(moved, true);
    EXPECT_EQ(moved->transform()->parent(), nullptr);
    // This sprite is a child of the root but was never added, so removal must not detach it, even
    // with the flag set. The three sprites from the loop remain in the sorted list.
    auto* stranger =
        GameObject::Create("stranger", layers.container())->AddComponent<engine::SpriteRenderer>();
    layers.removeFromContainer(stranger, true);
    EXPECT_EQ(stranger->transform()->parent(), layers.container()->transform());
    EXPECT_EQ(layers.sortedSprites().size(), 3u);
}

}  // namespace
