/*
 * Projects a point 2.2 above each PoseCycler's node through the camera on this component's own
 * node and draws the showing state there.
 */
#include "content/viewer/state_labels.h"

#include "content/viewer/pose_cycler.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"

namespace content {

void StateLabels::onGUI() {
    const eng::Camera* cam = node->get<eng::Camera>();
    if (!cam) return;
    eng::gui::Style style = eng::gui::makeStyle(1, eng::gui::Align::Center, eng::gui::white);
    float height = static_cast<float>(eng::screen().height);
    node->scene()->forEach<PoseCycler>([&](PoseCycler& c) {
        eng::Vec3 p = cam->worldToScreenPoint(c.node->position() + eng::Vec3{0, 2.2f, 0});
        // A point behind the camera can still yield screen coordinates, so its label is dropped
        // here.
        if (p.z <= 0) return;
        // The camera counts pixels from the bottom, the GUI from the top.
        eng::gui::label({p.x - 80, height - p.y - 14, 160, 28}, c.showing(), style);
    });
}

}  // namespace content
