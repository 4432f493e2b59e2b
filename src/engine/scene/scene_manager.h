#pragma once
// Scenes registered by name and the one active scene. A load asked for during a frame
// takes effect at its end; several asks in one frame load the last one asked for.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace eng {

using SceneBuilder = std::function<void(Scene&)>;

// Returns true so it can initialise a static in the file that defines the scene.
bool registerScene(const std::string& name, SceneBuilder build);
bool sceneRegistered(const std::string& name);
std::vector<std::string> registeredScenes();

void loadScene(const std::string& name);
const std::string& pendingScene();
Scene& activeScene();
bool hasActiveScene();
// Loads the pending scene now (end of frame). Returns true if a load happened.
bool applyPendingLoad();
// Drops the active scene and every persistent object (end of run, tests).
void unloadAll();

// Keeps a root node alive across scene loads.
void dontDestroyOnLoad(Node* n);

void quit();
bool quitRequested();
void clearQuit();

}  // namespace eng
