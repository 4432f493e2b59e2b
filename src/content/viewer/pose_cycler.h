#pragma once
// Steps a figure's animation player through a list of states, holding each long enough to
// see it end, so every clip can be checked by eye.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace content {

class PoseCycler : public eng::ComponentOf<PoseCycler> {
public:
    std::vector<std::string> states;
    std::size_t first = 0;  // figures side by side start apart in the list

    void start() override;
    void update() override;
    const std::string& showing() const;
    // Leaves whatever plays now on screen for a while (a trigger fired by hand).
    void hold(double seconds);

private:
    void show(std::size_t i);
    std::size_t index_ = 0;
    double until_ = 0;
};

}  // namespace content
