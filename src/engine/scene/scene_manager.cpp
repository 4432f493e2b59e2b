/*
 * Holds one active scene and replaces it on request. loadScene only records a name;
 * applyPendingLoad then carries the persistent nodes over, runs the registered builder on a fresh
 * scene and finishes it. An empty pending name means that no load is waiting.
 */
#include "engine/scene/scene_manager.h"

#include <map>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace eng {
namespace {
// A function-local static is built on first use, so registerScene works from static initialisers
// in other files whatever their order.
std::map<std::string, SceneBuilder>& registry() {
    static std::map<std::string, SceneBuilder> r;
    return r;
}
std::unique_ptr<Scene> gActive;
std::string gPending;
bool gQuit = false;
}  // namespace

bool registerScene(const std::string& name, SceneBuilder build) {
    registry()[name] = std::move(build);
    return true;
}

bool sceneRegistered(const std::string& name) { return registry().count(name) != 0; }

std::vector<std::string> registeredScenes() {
    std::vector<std::string> out;
    for (auto& [k, v] : registry()) out.push_back(k);
    return out;
}

void loadScene(const std::string& name) {
    if (!sceneRegistered(name)) {
        ELOG_ERROR("no scene named \"{}\"", name);
        return;
    }
    gPending = name;
}

const std::string& pendingScene() { return gPending; }

Scene& activeScene() {
    if (!gActive) gActive = std::make_unique<Scene>("empty");
    return *gActive;
}

bool hasActiveScene() { return gActive != nullptr; }

bool applyPendingLoad() {
    if (gPending.empty()) return false;
    // Taken before the builder runs, so a loadScene made by the builder stays pending for the next
    // call.
    std::string name = std::move(gPending);
    gPending.clear();
    std::vector<std::unique_ptr<Node>> keep;
    if (gActive) keep = gActive->releasePersistent();
    // The old scene goes before the new one exists, so the persistent nodes must already be out of
    // it.
    gActive.reset();
    gActive = std::make_unique<Scene>(name);
    for (auto& n : keep) gActive->adopt(std::move(n));
    clock().markSceneLoad();
    ELOG_INFO("scene {}", name);
    registry()[name](*gActive);
    gActive->finishBuilding();
    return true;
}

void unloadAll() {
    gActive.reset();
    gPending.clear();
}

void dontDestroyOnLoad(Node* n) {
    if (n && n->scene()) n->scene()->makePersistent(n);
}

void quit() { gQuit = true; }
bool quitRequested() { return gQuit; }
void clearQuit() { gQuit = false; }

}  // namespace eng
