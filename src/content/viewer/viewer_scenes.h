#pragma once
// Scenes for looking at content: "AnimationViewer" (every figure kind in kit, cycling
// through its states; keys fire the test driver's triggers) and "StadiumPreview" (a still
// of a match about to kick off, from the match camera).
namespace content {

void registerViewerScenes();

}  // namespace content
