/*
 * Keeps a registry of panel binders shared by the UI processors and turns received events into
 * panel loads and closes. Init lets the subclass register its binders through Regist before the
 * base initialisation; beforeHandler then looks an event's string up in the open and close maps.
 * Each instance also remembers the binders it added, so OnDestroy takes just those out of the
 * shared containers.
 */
#include "game/ui/UIProcessor.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/ModuleEventManager.h"

void UIProcessor::Init() {
    RegistBinder();
    Processor::Init();
}

bool UIProcessor::Regist(const std::shared_ptr<PanelBinder>& binder) {
    if (!binder) return false;
    // The three keys are checked before anything is stored, so a refused binder leaves no partial
    // entry. Each key is compared within its own map: one string may be an open event and a close
    // event at once.
    const char* taken = _panelMap.count(binder->name)          ? "name"
                        : _openEvtMap.count(binder->openEvt)   ? "open event"
                        : _closeEvtMap.count(binder->closeEvt) ? "close event"
                                                               : nullptr;
    if (taken) {
        engine::Log::Write("Regist binder " + binder->name + " failed : " + taken + " already registered");
        return false;
    }
    _panelOrder.push_back(binder);
    _panelMap[binder->name] = binder;
    _openEvtMap[binder->openEvt] = binder;
    _closeEvtMap[binder->closeEvt] = binder;
    _ownBinders.push_back(binder);
    return true;
}

std::shared_ptr<PanelBinder> UIProcessor::GetBinder(const std::string& name) {
    auto it = _panelMap.find(name);
    return it == _panelMap.end() ? nullptr : it->second;
}

void UIProcessor::beforeHandler(const std::shared_ptr<ModuleEvent>& evt) {
    if (!evt) return;
    const std::string& evtName = evt->ToString();
    // Found before either call runs, so a binder's actions cannot change which calls happen.
    auto open = _openEvtMap.find(evtName);
    std::shared_ptr<PanelBinder> opener = open == _openEvtMap.end() ? nullptr : open->second;
    auto close = _closeEvtMap.find(evtName);
    std::shared_ptr<PanelBinder> closer = close == _closeEvtMap.end() ? nullptr : close->second;
    // The load comes first when one event opens one panel and closes another. The local shared
    // pointers keep both binders alive even if they leave the maps meanwhile.
    if (opener) opener->LoadPanel(evt);
    if (closer) closer->ClosePanel(evt);
}

void UIProcessor::CallAllCloseEvt() {
    // Iterates over a copy, because a handler that queues another event would otherwise invalidate
    // the loop's iterators.
    std::vector<std::shared_ptr<ModuleEvent>> events = closeEvtList;
    for (const auto& evt : events) ModuleEventManager::instance().dispatchEvent(evt);
    closeEvtList.clear();
}

void UIProcessor::OnDestroy() {
    for (const auto& binder : _ownBinders) {
        std::erase(_panelOrder, binder);
        // The keys are read from the binder again, so its name and events must not change while it
        // is registered, or its entries stay behind.
        auto erase = [&binder](auto& map, const std::string& key) {
            auto it = map.find(key);
            if (it != map.end() && it->second == binder) map.erase(it);
        };
        erase(_panelMap, binder->name);
        erase(_openEvtMap, binder->openEvt);
        erase(_closeEvtMap, binder->closeEvt);
    }
    _ownBinders.clear();
    Processor::OnDestroy();
}
