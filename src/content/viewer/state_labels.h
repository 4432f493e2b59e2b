#pragma once
// Writes each cycling figure's current state above its head.
#include "engine/scene/component.h"

namespace content {

class StateLabels : public eng::ComponentOf<StateLabels> {
public:
    void onGUI() override;
};

}  // namespace content
