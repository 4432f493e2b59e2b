#pragma once
// The highlights (scene "Highlights"): after full time the match's goals again, one after
// another, from their clips, in the stadium with a figure dressed as each man was. A tap,
// a click, a key or a pad button goes on to the next goal; Escape, or the last goal's end,
// back to the full-time report.
#include <cstddef>

#include "engine/scene/component.h"
#include "game/match/replay.h"

class HighlightsReel : public eng::ComponentOf<HighlightsReel> {
public:
    ReplayCast cast;
    eng::Node* camera = nullptr;

    void update() override;
    void onGUI() override;
    // On to the next goal, or back to the report after the last.
    void next();
    std::size_t showing() const { return index_; }

private:
    void dress(const Highlight& h);
    std::size_t index_ = 0;
    bool dressed_ = false, gone_ = false;
    double elapsed_ = 0;
    bool padWasDown_ = true;
};
