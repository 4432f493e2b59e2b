#pragma once
// Keeps a stand's crowd alive: each group of spectators (one bone of the stand's mesh)
// bobs on its own beat.
#include <array>

#include "engine/scene/component.h"

namespace content {

class CrowdMotion : public eng::ComponentOf<CrowdMotion> {
public:
    static constexpr int kGroups = 4;
    static const char* groupName(int g);  // child node of the stand that moves group g

    void start() override;
    void update() override;

private:
    std::array<eng::Node*, kGroups> groups_{};
};

}  // namespace content
