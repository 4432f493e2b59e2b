/*
 * Looks a clip up by its exact name, giving null without a match.
 */
#include "content/clips/clip_table.h"

namespace content {

const ClipInfo* clipInfo(std::string_view name) {
    for (const ClipInfo& c : kClipTable)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace content
