#include "content/images/images.h"

#include "content/images/glyphs.h"
#include "content/images/gui_images.h"
#include "content/images/kits.h"

namespace content {

void registerContentImages() {
    // Tests and the app may both call this; one registration per run is enough.
    static bool done = false;
    if (done) return;
    done = true;
    registerKitImages();
    glyphs::registerGlyphSheets();
    registerGuiImages();
}

}  // namespace content
