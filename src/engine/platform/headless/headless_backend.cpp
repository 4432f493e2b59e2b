#include "engine/platform/headless/headless_backend.h"

namespace eng {

double HeadlessBackend::poll(Input& in) {
    script_.play(frame_, in);
    return kFrame;
}

}  // namespace eng
