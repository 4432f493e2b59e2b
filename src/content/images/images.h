#pragma once
// Every generated image: kits, glyph sheets and the GUI images. Call once at start-up,
// before the first texture is loaded.
namespace content {

void registerContentImages();

}  // namespace content
