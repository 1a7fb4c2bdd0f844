/*
 * Defines the events that travel through ModuleEventManager. MODULE_EVENT_CLASS gives each class
 * its own static descriptor, and dispatch finds handlers by that descriptor's address, so a new
 * class can be routed without being registered in a central list. Classes without fields say
 * nothing beyond their type; the others carry strings, plain values, callbacks or pointers to
 * configuration rows. One event object is handed to its handlers in turn, so a change made through
 * the shared pointer is seen by the handlers that follow.
 */
#pragma once

// The catalogue: every module event class of the game with its payload.
// Payload fields are set by the dispatcher after construction and before
// dispatch. Configuration rows are the tables' own rows (LevelConfig::GetCfg,
// LevelSubConfig::GetCfg): the tables are built once at start-up and live for
// the whole run, so an event, however long it is kept, points at a valid row.

#include <cstdint>
#include <functional>
#include <string>

#include "game/framework/ModuleEvent.h"

// Declared only, since the events hold these rows by pointer; a handler that reads a row's fields
// must include the full definition.
struct LevelConfigData;
struct LevelSubConfigData;

// ---- Start-up ----

class MEvent_StartEnterMenu final : public ModuleEvent {
    // The macro leaves the access level at public, so fields declared after it can be set directly
    // by the dispatcher.
    MODULE_EVENT_CLASS(MEvent_StartEnterMenu)
};

// Events with no fields are still told apart, because matching compares descriptor addresses and
// not contents or names.
class MEvent_StartInitConfig final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_StartInitConfig)
};

class MEvent_SaveInit final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_SaveInit)
};

class MEvent_SaveIsRead final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_SaveIsRead)
};

class MEvent_SaveInitCompleted final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_SaveInitCompleted)
};

class MEvent_StartEnterGameScene final : public ModuleEvent {
    // The event owns its copy of sceneName, so the text stays readable for a receiver that keeps
    // the event after dispatch.
    MODULE_EVENT_CLASS(MEvent_StartEnterGameScene)
    std::string sceneName;
};

class MEvent_StartLoadingUIClose final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_StartLoadingUIClose)
};

class MEvent_StartLoadingCloseOver final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_StartLoadingCloseOver)
};

// ---- Saving ----

class MEvent_GameSaveFlush final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GameSaveFlush)
};

class MEvent_GameSave final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GameSave)
};

// The name shared with MEvent_GameSaveFlush means nothing to routing: a processor that must react
// to both needs a handler row for each.
class MEvent_GameSaveFlushImmediately final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GameSaveFlushImmediately)
};

class MEvent_GameSaveImmediately final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GameSaveImmediately)
};

// Progress that must not wait for the delayed window (a solve): flushed now and written by the
// background writer at once.
class MEvent_GameSaveNow final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GameSaveNow)
};

// ---- Player charges ----

class MEvent_PlayerSendCostRedo final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PlayerSendCostRedo)
};

class MEvent_PlayerSendCostReset final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PlayerSendCostReset)
};

class MEvent_PlayerCostRedo final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PlayerCostRedo)
};

class MEvent_PlayerCostReset final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PlayerCostReset)
};

class MEvent_PlayerPointChange final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PlayerPointChange)
};

// ---- In-game HUD ----

class MEvent_HUDCreate final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_HUDCreate)
};

class MEvent_HUDShow final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_HUDShow)
};

class MEvent_HUDHide final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_HUDHide)
};

class MEvent_HUDRefreshByLevel final : public ModuleEvent {
    // cfg stays null unless the dispatcher sets it, and the event does not enforce that, so a
    // handler should test it before dereferencing.
    MODULE_EVENT_CLASS(MEvent_HUDRefreshByLevel)
    const LevelSubConfigData* cfg = nullptr;
};

class MEvent_HUDSetButtonEnable final : public ModuleEvent {
    // An event sent without setting enable carries false, not an indeterminate value.
    MODULE_EVENT_CLASS(MEvent_HUDSetButtonEnable)
    bool enable = false;
};

class MEvent_HUDSetTips final : public ModuleEvent {
    // content starts out empty, so an event sent without setting it is a request to clear the tip.
    MODULE_EVENT_CLASS(MEvent_HUDSetTips)
    // Empty clears the tip.
    std::string content;
};

// ---- Level and sub-level lists ----

class MEvent_LevelUIOpen final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_LevelUIOpen)
};

class MEvent_LevelUIOpened final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_LevelUIOpened)
};

class MEvent_LevelUIClose final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_LevelUIClose)
};

class MEvent_LevelUISubOpen final : public ModuleEvent {
    // Points to a LevelConfigData row, unlike the other row-carrying events here, which point to
    // LevelSubConfigData.
    MODULE_EVENT_CLASS(MEvent_LevelUISubOpen)
    const LevelConfigData* level = nullptr;
};

class MEvent_LevelUISubClose final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_LevelUISubClose)
};

// Handlers of MEvent_LevelUISubClose do not receive this event; it has a handler list of its own.
class MEvent_LevelUISubCloseImmediately final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_LevelUISubCloseImmediately)
};

class MEvent_LevelUIResume final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_LevelUIResume)
};

class MEvent_LevelDataChange final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_LevelDataChange)
};

// ---- Puzzle play ----

class MEvent_PinboardSingleGameStart final : public ModuleEvent {
    // subConfig has the same row type as the fields called cfg in other events; only the name
    // differs.
    MODULE_EVENT_CLASS(MEvent_PinboardSingleGameStart)
    const LevelSubConfigData* subConfig = nullptr;
};

class MEvent_PinboardSingleGameReady final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardSingleGameReady)
};

class MEvent_PinboardSingleGameEnd final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardSingleGameEnd)
};

class MEvent_PinboardAgain final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardAgain)
};

class MEvent_PinboardCancelOneStep final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardCancelOneStep)
};

class MEvent_PinboardExit final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardExit)
};

class MEvent_PinboardHint final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardHint)
};

class MEvent_PinboardBreakHint final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardBreakHint)
};

class MEvent_PinboardUIClearOpen final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardUIClearOpen)
    const LevelSubConfigData* cfg = nullptr;
    // May be empty, and calling an empty std::function throws std::bad_function_call, so test it
    // first. Values captured by copy live as long as the event does, but objects behind captured
    // raw pointers or references are not kept alive by it.
    std::function<void()> action;
};

class MEvent_PinboardUIClearClose final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardUIClearClose)
};

class MEvent_PinboardUIStageClearOpen final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardUIStageClearOpen)
    const LevelSubConfigData* cfg = nullptr;
    // All receivers share this one callable and nothing here stops it from running twice, so only
    // one of them should call it.
    std::function<void()> action;
};

class MEvent_PinboardUIStageClearClose final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_PinboardUIStageClearClose)
};

// ---- Tutorial ----

class MEvent_GuideForceTipsOpen final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GuideForceTipsOpen)
    std::string content;
    // Defaults to 0, which a handler cannot tell apart from an index deliberately set to 0.
    std::int32_t levelIndex = 0;
    // Must not capture a shared pointer to this same event: the event would then own itself and
    // never be freed.
    std::function<void()> closeCall;
};

class MEvent_GuideForceTipsClose final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GuideForceTipsClose)
};

class MEvent_GuideSingleGameShow final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GuideSingleGameShow)
};

// Holds no link to an earlier MEvent_GuideSingleGameShow; a handler that pairs the two has to keep
// that state itself.
class MEvent_GuideSingleGameHide final : public ModuleEvent {
    MODULE_EVENT_CLASS(MEvent_GuideSingleGameHide)
};
