/*
 * Turns a Spec into the big-endian bytes of a TrueType file and lets a test find and overwrite
 * parts of the result. build lays out the glyphs first, because their boxes feed the side bearings
 * and the overall box in the head table, and their lengths feed the location table. The helper
 * functions each return one finished table, and build then puts a directory in front of them.
 * recordAt and tableAt read that directory back, giving positions that put16 and put32 can write
 * to.
 */
#include "tiny_font.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace tiny_font {
namespace {

using Bytes = std::vector<unsigned char>;

// High byte first, keeping only the low 16 bits, so a negative value comes out in two's
// complement: -80 is written as FF B0.
void add16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}
void add32(Bytes& b, std::uint32_t v) {
    add16(b, v >> 16);
    add16(b, v & 0xFFFF);
}

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Returns one glyph's outline data and stores its box in boxes[index]. A composite reads the boxes
// of the glyphs it uses, so calls must go in ascending index order. Contours win over parts if a
// glyph has both; with neither, no bytes are returned and the box stays zero.
Bytes glyphBytes(const Spec& s, std::size_t index, std::vector<Box>& boxes) {
    const Glyph& g = s.glyphs[index];
    Bytes b;
    Box box;
    bool any = false;
    // The first point replaces the box rather than widening it, or the origin would always be
    // inside: a curve spanning x 100 to 500 would start at 0.
    auto grow = [&](int x0, int y0, int x1, int y1) {
        box = any ? Box{std::min(box.x0, x0), std::min(box.y0, y0), std::max(box.x1, x1), std::max(box.y1, y1)}
                  : Box{x0, y0, x1, y1};
        any = true;
    };
    if (!g.contours.empty()) {
        for (const auto& c : g.contours)
            for (const Point& p : c) grow(p.x, p.y, p.x, p.y);
        add16(b, static_cast<unsigned>(g.contours.size()));
        for (int v : {box.x0, box.y0, box.x1, box.y1}) add16(b, static_cast<unsigned>(v));
        unsigned end = 0;
        // Each contour is given by the index of its last point, counted across the whole glyph:
        // contours of 4 and 3 points write 3 and 6.
        for (const auto& c : g.contours) add16(b, (end += static_cast<unsigned>(c.size())) - 1);
        add16(b, 0);  // no instructions
        for (const auto& c : g.contours)
            for (const Point& p : c) b.push_back(p.onCurve ? 1 : 0);  // two-byte deltas
        // All x deltas come before all y deltas, and the running position carries over from one
        // contour to the next. Points (0,0), (300,700), (600,0) give x 0, 300, 300 and y 0, 700,
        // -700.
        for (int axis = 0; axis < 2; ++axis) {
            int at = 0;
            for (const auto& c : g.contours)
                for (const Point& p : c) {
                    const int v = axis == 0 ? p.x : p.y;
                    add16(b, static_cast<unsigned>(v - at) & 0xFFFF);
                    at = v;
                }
        }
    } else if (!g.parts.empty()) {
        // A part naming this glyph or a later one has no box yet, so it doesn't widen this one,
        // but it is still written below. That lets a test build a glyph that refers to itself.
        for (const Part& p : g.parts)
            if (p.glyph < index) {
                const Box& o = boxes[p.glyph];
                grow(o.x0 + p.dx, o.y0 + p.dy, o.x1 + p.dx, o.y1 + p.dy);
            }
        // A contour count of -1 marks a glyph built of parts.
        add16(b, 0xFFFF);
        for (int v : {box.x0, box.y0, box.x1, box.y1}) add16(b, static_cast<unsigned>(v));
        for (std::size_t i = 0; i < g.parts.size(); ++i) {
            const Part& p = g.parts[i];
            // The more-parts bit is added to all but the last part. A spec that sets it on the
            // last one promises a part that does not follow.
            add16(b, p.flags | (i + 1 < g.parts.size() ? 0x20 : 0));
            add16(b, p.glyph);
            // The offsets' width follows the flag written above, so a reader stays in step; as
            // bytes they keep only their low 8 bits.
            if (p.flags & 1) {
                add16(b, static_cast<unsigned>(p.dx) & 0xFFFF);
                add16(b, static_cast<unsigned>(p.dy) & 0xFFFF);
            } else {
                b.push_back(static_cast<unsigned char>(p.dx));
                b.push_back(static_cast<unsigned char>(p.dy));
            }
        }
    }
    // The short location table stores offsets halved, so each glyph must have an even length: a
    // 29-byte triangle becomes 30.
    if (b.size() % 2) b.push_back(0);
    boxes[index] = box;
    return b;
}

// Each character gets a group or segment of its own, written in the order given, so the list must
// already ascend. Format 4 holds 16-bit codes; anything above 0xFFFF needs the full map.
Bytes characterMap(const Spec& s) {
    Bytes sub;
    if (s.fullCharacterMap) {
        add16(sub, 12);
        add16(sub, 0);
        add32(sub, static_cast<std::uint32_t>(16 + 12 * s.characters.size()));
        add32(sub, 0);
        add32(sub, static_cast<std::uint32_t>(s.characters.size()));
        for (auto [c, g] : s.characters) {
            add32(sub, c);
            add32(sub, c);
            add32(sub, g);
        }
    } else {
        // One extra segment for the closing 0xFFFF that format 4 requires. Four characters make 5
        // segments, so range ends at 4 and selector at 2, and the search fields are 8, 2 and 2.
        const unsigned segments = static_cast<unsigned>(s.characters.size()) + 1;
        unsigned range = 1, selector = 0;
        while (range * 2 <= segments) {
            range *= 2;
            ++selector;
        }
        add16(sub, 4);
        add16(sub, 16 + 8 * segments);
        add16(sub, 0);
        add16(sub, 2 * segments);
        add16(sub, 2 * range);
        add16(sub, selector);
        add16(sub, 2 * segments - 2 * range);
        for (auto [c, g] : s.characters) add16(sub, c);
        add16(sub, 0xFFFF);
        add16(sub, 0);
        for (auto [c, g] : s.characters) add16(sub, c);
        add16(sub, 0xFFFF);
        // The delta is added to the code modulo 65536: 'A' (65) to glyph 1 stores -64. The closing
        // segment's delta of 1 wraps 0xFFFF round to glyph 0.
        for (auto [c, g] : s.characters) add16(sub, (g - c) & 0xFFFF);
        add16(sub, 1);
        for (unsigned i = 0; i < segments; ++i) add16(sub, 0);
    }
    Bytes b;
    add16(b, 0);
    add16(b, 1);
    add16(b, 3);
    add16(b, s.fullCharacterMap ? 10 : 1);
    add32(b, 12);
    b.insert(b.end(), sub.begin(), sub.end());
    return b;
}

Bytes kernTable(const Spec& s) {
    std::vector<Kern> pairs = s.kerning;
    // Ordered by left glyph, then right, since readers may search the pairs by halves.
    std::sort(pairs.begin(), pairs.end(),
              [](const Kern& a, const Kern& b) { return (a.left << 16 | a.right) < (b.left << 16 | b.right); });
    Bytes b;
    add16(b, 0);
    add16(b, 1);
    add16(b, 0);
    add16(b, static_cast<unsigned>(14 + 6 * pairs.size()));
    add16(b, 1);
    add16(b, static_cast<unsigned>(pairs.size()));
    for (int i = 0; i < 3; ++i) add16(b, 0);  // search fields: nobody here reads them
    for (const Kern& k : pairs) {
        add16(b, k.left);
        add16(b, k.right);
        add16(b, static_cast<unsigned>(k.value) & 0xFFFF);
    }
    return b;
}

// One lookup of one pair adjustment (format 1) holding the kerning.
Bytes positioningTable(const Spec& s) {
    // The map keeps first glyphs ascending, as the coverage list needs, and the pair sets follow
    // that same order.
    std::map<unsigned, std::vector<Kern>> byFirst;
    for (const Kern& k : s.kerning) byFirst[k.left].push_back(k);
    Bytes pairPos, coverage, sets;
    const unsigned count = static_cast<unsigned>(byFirst.size());
    // Offsets count from the start of the subtable: 10 fixed bytes, 2 per set, then coverage, then
    // the sets. With one first glyph, coverage begins at 12 and its set at 18.
    const unsigned head = 10 + 2 * count;
    add16(coverage, 1);
    add16(coverage, count);
    std::vector<unsigned> setOffsets;
    for (auto& [first, ks] : byFirst) {
        add16(coverage, first);
        std::sort(ks.begin(), ks.end(), [](const Kern& a, const Kern& b) { return a.right < b.right; });
        setOffsets.push_back(static_cast<unsigned>(sets.size()));
        add16(sets, static_cast<unsigned>(ks.size()));
        for (const Kern& k : ks) {
            add16(sets, k.right);
            add16(sets, static_cast<unsigned>(k.value) & 0xFFFF);
        }
    }
    add16(pairPos, 1);
    add16(pairPos, head);
    // Only the first glyph's advance is adjusted; the zero after it means no value for the second,
    // so a pair takes 4 bytes.
    add16(pairPos, 4);
    add16(pairPos, 0);
    add16(pairPos, count);
    for (unsigned o : setOffsets) add16(pairPos, head + static_cast<unsigned>(coverage.size()) + o);
    pairPos.insert(pairPos.end(), coverage.begin(), coverage.end());
    pairPos.insert(pairPos.end(), sets.begin(), sets.end());
    Bytes b;
    for (unsigned v : {1u, 0u, 0u, 0u, 10u}) add16(b, v);  // version 1.0, no scripts or features
    add16(b, 1);  // one lookup, 4 bytes on
    add16(b, 4);
    add16(b, 2);  // pair adjustment, one subtable 8 bytes on
    add16(b, 0);
    add16(b, 1);
    add16(b, 8);
    b.insert(b.end(), pairPos.begin(), pairPos.end());
    return b;
}

}  // namespace

Spec standard() {
    Spec s;
    s.glyphs.push_back({{{{50, 0}, {50, 700}, {550, 700}, {550, 0}}}, {}, 600});
    s.glyphs.push_back({{{{0, 0}, {300, 700}, {600, 0}}}, {}, 600});
    s.glyphs.push_back({{}, {Part{1, 0, 0}, Part{1, 300, 0}}, 900});
    s.glyphs.push_back({{{{100, 350, false}, {300, 700}, {500, 350, false}, {300, 0}}}, {}, 600});
    s.glyphs.push_back({{}, {}, 300});
    s.characters = {{U' ', 4}, {U'A', 1}, {U'B', 2}, {U'C', 3}};
    s.kerning = {{1, 2, -80}};
    return s;
}

std::vector<unsigned char> build(const Spec& s) {
    const unsigned count = static_cast<unsigned>(s.glyphs.size());
    Bytes glyf, loca, hmtx;
    std::vector<Box> boxes(count);
    Box all;
    for (unsigned g = 0; g < count; ++g) {
        // Taken before the glyph is appended, so it is where the glyph starts. The extra entry
        // after the loop closes the last one, and an empty glyph shows as two equal offsets.
        add16(loca, static_cast<unsigned>(glyf.size() / 2));
        Bytes b = glyphBytes(s, g, boxes);
        glyf.insert(glyf.end(), b.begin(), b.end());
        all = {std::min(all.x0, boxes[g].x0), std::min(all.y0, boxes[g].y0), std::max(all.x1, boxes[g].x1),
               std::max(all.y1, boxes[g].y1)};
        add16(hmtx, static_cast<unsigned>(s.glyphs[g].advance) & 0xFFFF);
        add16(hmtx, static_cast<unsigned>(boxes[g].x0) & 0xFFFF);
    }
    add16(loca, static_cast<unsigned>(glyf.size() / 2));

    Bytes head;
    add32(head, 0x00010000);
    add32(head, 0x00010000);
    add32(head, 0);
    add32(head, 0x5F0F3CF5);
    add16(head, 0);
    add16(head, s.unitsPerEm);
    for (int i = 0; i < 16; ++i) head.push_back(0);  // created and modified
    for (int v : {all.x0, all.y0, all.x1, all.y1}) add16(head, static_cast<unsigned>(v) & 0xFFFF);
    for (int i = 0; i < 4; ++i) add16(head, 0);  // style, smallest size, direction, short locations
    add16(head, 0);

    Bytes hhea;
    add32(hhea, 0x00010000);
    add16(hhea, static_cast<unsigned>(s.ascent) & 0xFFFF);
    add16(hhea, static_cast<unsigned>(s.descent) & 0xFFFF);
    for (int i = 0; i < 13; ++i) add16(hhea, i == 5 ? 1 : 0);  // caret upright
    add16(hhea, count);

    Bytes maxp;
    add32(maxp, 0x00010000);
    add16(maxp, count);
    for (int i = 0; i < 13; ++i) add16(maxp, 0);

    // The map sorts the tags as the directory requires, and both loops below walk it in the same
    // order, which keeps the offsets true.
    std::map<std::string, Bytes> tables = {{"cmap", characterMap(s)}, {"glyf", glyf}, {"head", head},
                                           {"hhea", hhea},           {"hmtx", hmtx}, {"loca", loca},
                                           {"maxp", maxp}};
    if (!s.kerning.empty()) tables["kern"] = kernTable(s);
    if (s.positioning) tables["GPOS"] = positioningTable(s);

    Bytes font;
    add32(font, 0x00010000);
    add16(font, static_cast<unsigned>(tables.size()));
    for (int i = 0; i < 3; ++i) add16(font, 0);  // search fields: nobody here reads them
    std::size_t at = 12 + 16 * tables.size();
    for (const auto& [tag, bytes] : tables) {
        font.insert(font.end(), tag.begin(), tag.end());
        add32(font, 0);
        add32(font, static_cast<std::uint32_t>(at));
        add32(font, static_cast<std::uint32_t>(bytes.size()));
        // Rounds up to a multiple of 4 to match the padding added below, while the record keeps
        // the unpadded length: 30 bytes advance the offset by 32.
        at += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, bytes] : tables) {
        font.insert(font.end(), bytes.begin(), bytes.end());
        while (font.size() % 4) font.push_back(0);
    }
    return font;
}

// Throws if the tag is absent, so a test can't go on to patch the wrong bytes. The tag must have
// at least four characters.
std::size_t recordAt(const std::vector<unsigned char>& font, const char* tag) {
    const unsigned count = font[4] << 8 | font[5];
    for (unsigned i = 0; i < count; ++i)
        if (std::memcmp(&font[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
    throw std::logic_error(std::string("no table ") + tag);
}

// Bytes 8 to 11 of a record hold the table's offset from the start of the font.
std::size_t tableAt(const std::vector<unsigned char>& font, const char* tag) {
    const unsigned char* r = &font[recordAt(font, tag)];
    return std::size_t{r[8]} << 24 | r[9] << 16 | r[10] << 8 | r[11];
}

void put16(std::vector<unsigned char>& font, std::size_t at, unsigned v) {
    font.at(at) = static_cast<unsigned char>(v >> 8);
    font.at(at + 1) = static_cast<unsigned char>(v);
}

void put32(std::vector<unsigned char>& font, std::size_t at, std::uint32_t v) {
    put16(font, at, v >> 16);
    put16(font, at + 2, v & 0xFFFF);
}

}  // namespace tiny_font
