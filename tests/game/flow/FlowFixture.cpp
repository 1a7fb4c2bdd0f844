/*
 * Stands up the game scene on a headless engine and drives it as a player would. The constructor
 * resets the global state, adds the engine systems, writes the configuration, builds the scene and
 * starts the modules, in that order, because the later steps read what the earlier ones set up.
 * After that, Play asks for a sub-level by event, Drag and Solve feed touches one frame at a time,
 * and a receiver collects each dispatched event for Count, TimeOf and Names. The destructor shuts
 * the engine down and resets the globals again for the next test.
 */
#include "tests/game/flow/FlowFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SvgPalette.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADManager.h"
#include "game/audio/SfxUtils.h"
#include "game/audio/SimpleAudioManager.h"
#include "game/config/GlobalConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/framework/GlobalData.h"
#include "game/framework/LanguageEnum.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/ModuleHost.h"
#include "game/framework/TimeUtil.h"
#include "game/level/LevelModule.h"
#include "game/pinboard/LevelUnlock.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardModule.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/rules/PinboardConfigData.h"
#include "game/save/PlayerModule.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveModule.h"
#include "game/save/SaveProcessor.h"
#include "game/save/TolkEncryptCenter.h"
#include "game/templates/LevelClearTemplates.h"
#include "game/templates/UIShellTemplates.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIProcessor.h"
#include "tests/support/SharedClock.h"

// Finds starts by comparing each source's clip with the one seen a frame earlier. A source that
// reads silent, pop, pop, silent, pop is recorded twice. A clip restarted between two frames
// without a silent one is not told apart from one that plays on.
void FlowFixture::SoundProbe::LateUpdate() {
    for (const auto& item : TolkLib::SimpleAudioManager::Instance()->audioSouces()) {
        engine::AudioSource* source = item.source.get();
        const bool playing = source && source->isPlaying() && source->clip();
        // A source met for the first time gets a null entry here, so a clip it is already playing
        // counts as a start.
        auto& seen = _playing[source];
        if (playing && seen != source->clip().get())
            started.push_back({source->clip()->name, engine::Time::timeSinceLevelLoad});
        // Forgetting the clip on silence is what lets the same sound be recorded again later.
        seen = playing ? source->clip().get() : nullptr;
    }
}

// Members are initialised in declaration order, so the shipped root is read before _assets is
// constructed.
FlowFixture::FlowFixture() : _shippedRoot(engine::Resources::root()), _engine(_backend) {
    ResetStatics();
    LinkShippedArt();
    // Art loads as it does in the game, without drawing every frame.
    engine::RenderSystem::RegisterLoaders();
    // A missing palette is passed over and the setup goes on without it.
    if (auto palette = engine::Resources::Load<engine::TextAsset>(engine::RenderSystem::PALETTE_PATH))
        engine::SvgPalette::LoadJson(palette->text());
    _engine.AddSystem(std::make_unique<engine::Physics2D>(), engine::EngineSystem::ORDER_PHYSICS);
    _engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
    _engine.AddSystem(std::make_unique<engine::AnimationSystem>(), engine::EngineSystem::ORDER_ANIMATION);
    _engine.AddSystem(std::make_unique<engine::AudioSystem>(), engine::EngineSystem::ORDER_AUDIO);
    // The engine owns the system; sdk is only a borrowed pointer for tests that choose the
    // advert's outcome.
    sdk = _engine.AddSystem(std::make_unique<engine::SimulatedAdvertisingSdk>(), engine::EngineSystem::ORDER_OVERLAY);
    // Has to precede the scene and the modules, since levels are looked up in the tables loaded
    // here.
    WriteConfig();
    UIShellTemplates::Register();
    LevelClearTemplates::Register();
    BuildScene();
    // Registered before the modules are added, so the startup events are recorded too; they are
    // cleared at the end of the constructor. The lambda captures this, so the destructor must
    // remove it.
    _recorder = ModuleEventManager::instance().AddReceiveHandler([this](const std::shared_ptr<ModuleEvent>& evt) {
        events.push_back({evt->ToString(), engine::Time::timeSinceLevelLoad});
    });
    CommonEventList::Instance()->Init();
    ModuleHost& host = ModuleHost::Instance();
    host.AddModule<SaveModule>();
    host.AddModule<PlayerModule>();
    host.AddModule<LevelModule>();
    host.AddModule<PinboardModule>();
    _engine.RunFrames(2);  // modules register their processors, then the processors' Init
    ADManager::Instance()->Init();
    // Sent only after the two frames above, when the processors that should react to it are in
    // place.
    Dispatch(std::make_shared<MEvent_SaveInit>());
    auto enter = std::make_shared<MEvent_StartEnterGameScene>();
    enter->sceneName = "Scene/MainGame";
    Dispatch(enter);
    _engine.RunFrame();
    // Tests begin with an empty list and count only what they cause.
    events.clear();
}

// Shutdown comes first, while the receiver and the events list are still alive, so an event sent
// during it is recorded harmlessly. The receiver goes before the members it writes to are
// destroyed.
FlowFixture::~FlowFixture() {
    _engine.Shutdown();
    ModuleEventManager::instance().RemoveReceiveHandler(_recorder);
    ResetStatics();
}

// Called by both constructor and destructor: the first call guards against whatever ran earlier in
// the process, the second leaves nothing behind for other tests.
void FlowFixture::ResetStatics() {
    SaveProcessor::IsInited = false;
    CommonUI::Reset();
    SfxUtils::Reset();
    PinboardProcessor::currentCfg = nullptr;
    PinboardProcessor::isPlaying = false;
    PinboardProcessor::ADNoPlayTimeSec = 0.0f;
    LevelUnlock::unlockCfg = nullptr;
    // A leftover entry would break tests that expect exactly one waiting close event.
    UIProcessor::closeEvtList.clear();
    TimeUtil::shareRealTimeSincePlay = 0.0f;
    // Fixed so that results do not depend on a language chosen by an earlier test.
    GlobalData::Instance()->Language = LanguageEnum::Chinese;
}

// Links only the art and sound folders. The config and level_byte folders stay the test's own, so
// writing them does not touch the shipped files. A folder that does not exist is skipped.
void FlowFixture::LinkShippedArt() {
    const std::filesystem::path shipped = _shippedRoot;
    for (const char* dir : {"sfx", "UI", "display", "vfx"})
        if (std::filesystem::exists(shipped / dir))
            std::filesystem::create_directory_symlink(shipped / dir, _assets.path() / dir);
}

std::string FlowFixture::Level(int width, int height, const std::vector<RopeRecord>& ropes,
                               const std::vector<RopeChangeRecord>& solution) {
    // Goes through the config class and its own ToText, so the written levels follow the format
    // that class defines.
    PinboardConfigData data;
    data.pinboardData.size = {width, height};
    data.ropes = ropes;
    data.changeRopes = solution;
    return data.ToText();
}

void FlowFixture::WriteConfig() {
    _assets.Write("config/global.json",
                  R"([{"key": "redoMaxPoint", "value": "5"}, {"key": "redoRecoverTime", "value": "300"},
                      {"key": "resetMaxPoint", "value": "3"}, {"key": "resetRecoverTime", "value": "180"},
                      {"key": "timeAD", "value": "60"}])");
    // The stage field groups the levels: 1 and 2 form stage 1, and 3 alone forms stage 2. The
    // clear-screen tests rely on this split.
    _assets.Write("config/level.json", R"([
        {"index": 1, "name": "L1", "icon": "1", "bgm": "Level1", "stage": 1, "lineColor": "", "scale": 1},
        {"index": 2, "name": "L2", "icon": "2", "bgm": "Level2", "stage": 1, "lineColor": "E0A872", "scale": 1},
        {"index": 3, "name": "L3", "icon": "3", "bgm": "Level1", "stage": 2, "lineColor": "", "scale": 1}])");
    // The path is the level file's name without folder and suffix. Solve compares the same field
    // to decide how many moves to make, so a new puzzle needs a file below and a branch there.
    _assets.Write("config/level_sub.json", R"([
        {"index": 1001, "name": "1-1", "level": 1, "path": "one_move", "AD": 0},
        {"index": 1002, "name": "1-2", "level": 1, "path": "two_moves", "AD": 1},
        {"index": 1003, "name": "2-1", "level": 2, "path": "one_move", "AD": 0},
        {"index": 1004, "name": "3-1", "level": 3, "path": "one_move", "AD": 0},
        {"index": 1005, "name": "3-2", "level": 3, "path": "one_move", "AD": 0}])");
    // One rope along the bottom, bent up onto the top middle.
    _assets.Write("level_byte/one_move.bytes", Level(3, 3, {Rope(1, 1, 3, 1)}, {Move(1, 1, 3, 1, 2, 3)}));
    // The same move, then the right half bent onto the top right corner.
    _assets.Write("level_byte/two_moves.bytes",
                  Level(3, 3, {Rope(1, 1, 3, 1)}, {Move(1, 1, 3, 1, 2, 3), Move(2, 3, 3, 1, 3, 3)}));
    // The tables are initialised only after all the files are written, as they load their rows
    // from them.
    engine::Resources::UnloadUnusedAssets();
    GlobalConfig::Instance().Init();
    LevelConfig::Instance().Init();
    LevelSubConfig::Instance().Init();
}

void FlowFixture::BuildScene() {
    engine::GameObject::Create("clock")->AddComponent<SharedClock>();
    engine::GameObject::Create("EnterFrame")->AddComponent<EnterFrameBehaviour>();
    sounds = engine::GameObject::Create("sounds")->AddComponent<SoundProbe>();
    camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.0f;
    camera->transform()->localPosition = {0.0f, 0.0f, -10.0f};
    game = MakeBoard("game", {0.0f, 0.0f});
    // The camera shows 4 units above and below its centre, so a board 40 units to the side stays
    // out of view and out of the way of touches on the player's board.
    target = MakeBoard("target", {40.0f, 0.0f});
    auto* core = engine::GameObject::Create(std::string(PinboardProcessor::CORE_GAME_NAME));
    // The object stays inactive while the controller is added and given its boards, so it is not
    // activated with empty board pointers.
    core->SetActive(false);
    controller = core->AddComponent<PinboardSingleGame>();
    controller->pinboardGame = game;
    controller->pinboardLoad = target;
    core->SetActive(true);
    controller->SetEnabled(false);

    for (const char* root : {"__Background", "__Map", "__Container"}) engine::GameObject::Create(root);
    auto* ui = engine::GameObject::Create("__UIContainer");
    ui->AddComponent<engine::Canvas>();
    for (const char* layer : {"World", "Menu", "PopUp", "Loading"})
        engine::RectTransform::Create(layer, ui->transform())->Stretch();
    // Comes last, when the named roots and the four layers exist.
    LayerManager::instance().Init();
}

// Sends the start event directly, without passing the advert gate, so 1002 can be played with no
// unlock. False means it was not playable within the default twenty seconds.
bool FlowFixture::Play(int index) {
    auto start = std::make_shared<MEvent_PinboardSingleGameStart>();
    start->subConfig = LevelSubConfig::Instance().GetCfg(index);
    Dispatch(start);
    return bool(RunUntil([] { return PinboardProcessor::isPlaying; }));
}

// Converts for the player's board, not the target. The result holds for the present camera and
// board placement only.
engine::Vec2 FlowFixture::ScreenOf(engine::Vec2 gridPos) const {
    return TestBoards::ScreenOf(camera, game, gridPos);
}

// Queues one input and runs one frame, so successive inputs never share a frame.
void FlowFixture::Feed(std::function<void()> feed) {
    _backend.next.push_back(std::move(feed));
    _engine.RunFrame();
}

void FlowFixture::Drag(engine::Vec2 from, engine::Vec2 to) {
    // All three points are fixed before the first touch, so nothing that moves during the drag can
    // shift them. From (2, 1) to (2, 3) the middle point is (2, 2).
    const engine::Vec2 a = ScreenOf(from), m = ScreenOf((from + to) * 0.5f), b = ScreenOf(to);
    Feed([a] { engine::Input::FeedPointerDown(0, a); });
    Feed([m] { engine::Input::FeedPointerMove(0, m); });
    Feed([b] { engine::Input::FeedPointerMove(0, b); });
    // Repeats the end position, so the finger rests there for a frame before it is lifted.
    Feed([b] { engine::Input::FeedPointerMove(0, b); });
    Feed([b] { engine::Input::FeedPointerUp(0, b); });
}

// Needs a playable, untouched puzzle and an index from the table. The first move takes the bottom
// rope at its middle, (2, 1), up to (2, 3). The second takes the new right half, from (2, 3) to
// (3, 1), at its middle (2.5, 2) and pulls it to (3, 3).
void FlowFixture::Solve(int index) {
    FirstMove();
    if (LevelSubConfig::Instance().GetCfg(index)->path == "two_moves") SecondMove();
}

void FlowFixture::RunSeconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 1.55 s is 93
    // frames at 60 a second.
    _engine.RunFrames(static_cast<int>(seconds * FrameRunner::FRAMES_PER_SECOND + 0.5f));
}

// Counts exact name matches since the list was last cleared; each comparison adds 0 or 1.
int FlowFixture::Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e.name == name;
    return n;
}

float FlowFixture::TimeOf(const std::string& name) const {
    for (const auto& e : events)
        if (e.name == name) return e.time;
    return -1.0f;
}

// Keeps the order of dispatch, so a test can compare a whole sequence at once.
std::vector<std::string> FlowFixture::Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

// Polls the file because another thread writes it. The predicate lets the caller wait past an
// older record that parses well but lacks the expected change.
std::optional<PlayerSaveData> FlowFixture::SavedPlayer(const std::function<bool(const PlayerSaveData&)>& until) const {
    for (int i = 0; i < 2000; ++i) {
        const std::string content = folder.Read(std::string(SaveFile::SAVE_PATH));
        std::string why;
        // Empty or unreadable content gives no dictionary and simply leads to another try; the
        // reason in why is not reported.
        const auto dict =
            content.empty() ? std::nullopt : SaveFile::ParseDict(TolkEncryptCenter().Decode(content), why);
        if (dict && dict->contains("Player")) {
            auto record = PlayerSaveData::Parse(dict->at("Player"), why);
            if (record && until(*record)) return record;
        }
        // Real time passes here but no engine frame runs, so the save must already be with the
        // writer when this is called.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}
