#pragma once
// Text outlines for generated images: a TrueType file through stb_truetype or, when the file
// is missing or unreadable, a built-in block font, so that every word still shows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/images/canvas.h"

namespace content::img {

// DejaVu Sans Bold: a copy under assets/fonts wins over the system one.
std::string boldFontFile();

std::u32string utf32(std::string_view utf8);

struct Glyph {
    Mask mask;
    int left = 0, top = 0;  // the mask's top-left from the pen on the baseline (top < 0: above)
    float advance = 0;
};

class Font {
public:
    // Cached per file. A file that cannot be read logs one warning, once, and gives the block font.
    static const Font& get(const std::string& file);
    // A font from a file's bytes (`name` for the warning), or the block font.
    static std::unique_ptr<Font> fromBytes(std::vector<unsigned char> bytes, const std::string& name);
    ~Font();

    bool isFallback() const { return face_ == nullptr; }
    // Both positive, in pixels, for a font whose em square is em pixels.
    float ascent(float em) const;
    float descent(float em) const;
    // stretch > 1 widens the letter (and its advance) without making it taller.
    Glyph glyph(char32_t c, float em, float stretch = 1) const;
    float width(std::u32string_view text, float em) const;
    // One line of text; the baseline lies ascent(em) below the mask's top.
    Mask line(std::u32string_view text, float em) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

}  // namespace content::img
