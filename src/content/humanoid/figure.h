#pragma once
// Whole figures: skeleton, body mesh, dressing defaults, hand-held props and the
// animation player with the states of their kind.
#include "engine/scene/scene.h"

namespace content {

enum class FigureKind { Outfield, Goalkeeper, Referee, Assistant, Menu };

// look picks skin, hair and build (any integer; wraps). The root carries the mesh
// renderer (slots as in body_mesh.h) and the Animator; it stands at the origin facing +z.
// Props start hidden: "handBall" (outfield), "pball" (goalkeeper), "card" (referee).
eng::Node* buildFigure(eng::Scene& s, FigureKind kind, int look, eng::Node* parent = nullptr);

}  // namespace content
