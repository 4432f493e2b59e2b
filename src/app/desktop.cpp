#ifdef ELEVENS_WITH_DESKTOP
#include "app/desktop.h"

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/desktop/sdl_backend.h"

namespace app {

int runDesktop(const Options& o, const std::string& firstScene) {
    eng::SdlBackend backend;
    if (!backend.init({o.width, o.height, o.fullscreen, "Elevens"})) return 1;
    if (!o.lang.empty()) eng::input().language = o.lang;
    eng::App loop(backend);
    return loop.run(firstScene, o.frames);
}

}  // namespace app
#endif
