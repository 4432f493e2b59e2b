/*
 * Each poll plays the script's due events, binds keys, reapplies held axes and buttons, then
 * records the result.
 */
#include "engine/platform/headless/headless_backend.h"

#include "engine/input/bindings.h"

namespace eng {

double HeadlessBackend::poll(Input& in) {
    script_.events(frame_, in);
    apply(fromKeys(in), in);
    script_.hold(in);
    if (recorder) recorder->sample(frame_, in);
    return kFrame;
}

}  // namespace eng
