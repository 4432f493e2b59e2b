#pragma once
// The pieces buildStadium assembles, each merged into as few meshes as its materials allow.
#include <string_view>

#include "engine/render/components.h"
#include "engine/scene/scene.h"

namespace content {

// A renderer with a fresh mesh on n; slot materials are set by the caller.
eng::MeshRenderer& addMeshRenderer(eng::Node& n, eng::MeshRef mesh);
eng::Material material(std::string_view texturePath, float r = 1, float g = 1, float b = 1);
eng::Material plain(float r, float g, float b);

void buildPitch(eng::Scene& s, eng::Node* root);
void buildGoals(eng::Scene& s, eng::Node* root);
void buildBoards(eng::Scene& s, eng::Node* root);
void buildStands(eng::Scene& s, eng::Node* root);
void buildFloodlights(eng::Scene& s, eng::Node* root);

}  // namespace content
