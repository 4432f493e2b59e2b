#pragma once
// The states each kind of figure carries, and the animation test driver's triggers.
#include <memory>
#include <span>
#include <string_view>

#include "content/humanoid/figure.h"
#include "engine/anim/clip.h"

namespace content {

std::span<const std::string_view> statesOf(FigureKind kind);
// Built once per kind and shared by every figure of that kind.
std::shared_ptr<const eng::ClipSet> clipSet(FigureKind kind);

struct TriggerMapping {
    std::string_view trigger, state;
};
std::span<const TriggerMapping> driverTriggers();

}  // namespace content
