#include "engine/render/truetype_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {
namespace {

using u64 = std::uint64_t;

// No glyph of a real font reaches this many ems from its origin, nor advances or kerns as far.
constexpr int kMostEms = 4;
// Glyphs built of glyphs built of glyphs: accented letters go two or three deep.
constexpr int kDeepestParts = 8;
// One glyph with all its parts: its outline points (as the rasteriser allocates them), the
// outlines read for it and the parts it lists itself (each part's points are copied once more
// for every part after it). Real glyphs have hundreds of points and a handful of parts.
constexpr u64 kMostVertices = u64{1} << 16;
constexpr u64 kMostOutlines = 1024;
constexpr std::size_t kMostParts = 64;
// Entries the walk of the kerning tables may visit; a real font has a few tens of thousands.
constexpr u64 kMostSteps = u64{1} << 24;

// A table's bytes, from some place in it to its end.
struct Bytes {
    const unsigned char* p = nullptr;
    u64 size = 0;
    std::string_view name;
    Bytes from(u64 at) const { return at <= size ? Bytes{p + at, size - at, name} : Bytes{nullptr, 0, name}; }
};

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A glyph placed in another, with the rasteriser's own transform.
struct Part {
    unsigned glyph;
    float m[6];
    float sx, sy;
};

struct Glyph {
    bool compound = false;
    u64 vertices = 0;  // with its parts, once resolved
    u64 outlines = 1;  // its own and its parts', once resolved
    Box box;           // every coordinate of every vertex
    std::vector<Part> parts;
    enum class State { Open, Resolving, Resolved } state = State::Open;
    int depth = 0;  // parts within parts below it
};

class Walk {
public:
    explicit Walk(Bytes file) : file_(file) {}

    std::string run() {
        if (file_.size < 12) return "too short for a font";
        // TrueType outlines only: a collection or CFF outlines take the rasteriser down
        // paths this walk does not follow.
        const std::uint32_t version = u32(file_, 0);
        if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";
        const unsigned tables = u16(file_, 4);
        if (!has(file_, 12, u64{16} * tables)) return problem_;
        const Bytes cmapTable = table("cmap"), head = table("head"), hhea = table("hhea"), hmtx = table("hmtx"),
                    maxp = table("maxp"), loca = table("loca"), glyf = table("glyf"), kern = table("kern"),
                    gpos = table("GPOS");
        if (!ok()) return problem_;
        for (const Bytes* t : {&cmapTable, &head, &hhea, &hmtx, &maxp, &loca, &glyf})
            if (!t->p) return "no " + std::string(t->name) + " table";

        upem_ = u16(head, 18);
        if (ok() && (upem_ < 16 || upem_ > 16384)) fail("units per em out of range");
        const unsigned locFormat = u16(head, 50);
        if (ok() && locFormat > 1) fail("unknown glyph location format");
        glyphCount_ = u16(maxp, 4);
        if (ok() && glyphCount_ == 0) fail("no glyphs");
        if (!ok()) return problem_;
        reach_ = kMostEms * static_cast<int>(upem_);

        metrics(hhea, hmtx);
        if (ok()) characterMap(cmapTable);
        if (ok()) outlines(loca, glyf, locFormat);
        for (unsigned g = 0; ok() && g < glyphCount_; ++g) resolve(g, 0);
        // The rasteriser kerns by the kern table only without a GPOS table.
        if (ok() && kern.p && !gpos.p) kerning(kern);
        if (ok() && gpos.p) positioning(gpos);
        return problem_;
    }

private:
    bool ok() const { return problem_.empty(); }
    void fail(std::string why) {
        if (problem_.empty()) problem_ = std::move(why);
    }
    // Reads past a table's end give 0; the first one is the problem.
    bool has(const Bytes& b, u64 at, u64 len) {
        if (at <= b.size && len <= b.size - at) return true;
        fail(std::string(b.name) + " is cut short");
        return false;
    }
    unsigned u8(const Bytes& b, u64 at) { return has(b, at, 1) ? b.p[at] : 0; }
    int s8(const Bytes& b, u64 at) { return static_cast<std::int8_t>(u8(b, at)); }
    unsigned u16(const Bytes& b, u64 at) { return has(b, at, 2) ? unsigned{b.p[at]} << 8 | b.p[at + 1] : 0; }
    int s16(const Bytes& b, u64 at) { return static_cast<std::int16_t>(u16(b, at)); }
    std::uint32_t u32(const Bytes& b, u64 at) {
        if (!has(b, at, 4)) return 0;
        return std::uint32_t{b.p[at]} << 24 | std::uint32_t{b.p[at + 1]} << 16 | std::uint32_t{b.p[at + 2]} << 8 |
               b.p[at + 3];
    }
    bool within(int v) const { return v >= -reach_ && v <= reach_; }

    // The first table with the tag, as the rasteriser finds it; none when its offset is 0.
    Bytes table(const char* tag) {
        const unsigned tables = u16(file_, 4);
        for (unsigned i = 0; i < tables; ++i) {
            const u64 at = 12 + u64{16} * i;
            if (!std::equal(tag, tag + 4, file_.p + at)) continue;
            const u64 offset = u32(file_, at + 8), length = u32(file_, at + 12);
            if (offset == 0) return {nullptr, 0, tag};
            if (offset > file_.size || length > file_.size - offset) {
                fail(std::string(tag) + " table lies past the end of the file");
                return {nullptr, 0, tag};
            }
            return {file_.p + offset, length, tag};
        }
        return {nullptr, 0, tag};
    }

    void metrics(const Bytes& hhea, const Bytes& hmtx) {
        const int ascent = s16(hhea, 4), descent = s16(hhea, 6);
        const unsigned longMetrics = u16(hhea, 34);
        if (!ok()) return;
        if (ascent <= 0 || ascent > reach_ || descent > 0 || descent < -reach_) return fail("ascent or descent out of range");
        if (longMetrics == 0 || longMetrics > glyphCount_) return fail("horizontal metrics do not match the glyphs");
        if (!has(hmtx, 0, u64{4} * longMetrics + u64{2} * (glyphCount_ - longMetrics))) return;
        for (unsigned g = 0; g < longMetrics; ++g)
            if (int advance = s16(hmtx, u64{4} * g); advance < 0 || advance > reach_)
                return fail("glyph " + std::to_string(g) + " advances out of range");
    }

    void glyphIndex(u64 g) {
        if (g >= glyphCount_) fail("the character map names a glyph the font does not have");
    }

    // The subtable the rasteriser picks (the last Unicode one), and every glyph it can give.
    void characterMap(const Bytes& cmapTable) {
        const unsigned subtables = u16(cmapTable, 2);
        if (!has(cmapTable, 4, u64{8} * subtables)) return;
        u64 chosen = 0;
        bool found = false;
        for (unsigned i = 0; i < subtables; ++i) {
            const u64 record = 4 + u64{8} * i;
            const unsigned platform = u16(cmapTable, record), encoding = u16(cmapTable, record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                chosen = u32(cmapTable, record + 4);
                found = true;
                if (chosen >= cmapTable.size) return fail("character map lies past its table");
            }
        }
        if (!found) return fail("no Unicode character map");
        const Bytes map = cmapTable.from(chosen);
        switch (const unsigned format = u16(map, 0)) {
            case 0:
                for (unsigned c = 0; ok() && c + 6 < u16(map, 2); ++c) glyphIndex(u8(map, 6 + c));
                break;
            case 4: segmentMap(map); break;
            case 6:
                has(map, 6, 4);
                for (unsigned c = 0, n = u16(map, 8); ok() && c < n; ++c) glyphIndex(u16(map, 10 + u64{2} * c));
                break;
            case 12:
            case 13: {
                const u64 groups = u32(map, 12);
                if (!has(map, 16, 12 * groups)) return;
                for (u64 i = 0; i < groups; ++i) {
                    const u64 first = u32(map, 16 + 12 * i), last = u32(map, 20 + 12 * i), glyph = u32(map, 24 + 12 * i);
                    // The rasteriser's reading of a number past 31 bits is undefined.
                    if (first > 0x10FFFF || last > 0x10FFFF) return fail("character map runs past Unicode");
                    if (first <= last) glyphIndex(format == 12 ? glyph + (last - first) : glyph);
                    if (!ok()) return;
                }
                break;
            }
            default: fail("character map format " + std::to_string(format) + " is not read");
        }
    }

    // Format 4's binary search, step by step as the rasteriser takes it (it trusts the search
    // fields to match the segments), for every code point it answers. Code points that take the
    // same steps are walked together: each step's comparison holds up to a bound.
    void segmentMap(const Bytes& map) {
        const u64 segments = u16(map, 6) >> 1, range = u16(map, 8) >> 1, shift = u16(map, 12) >> 1;
        const unsigned selector = u16(map, 10);
        if (ok() && selector > 16) return fail("character map search is longer than its segments");
        for (u64 c = 0; ok() && c <= 0xFFFF;) {
            u64 next = 0x10000;  // the first code point that would take other steps
            auto atLeast = [&](u64 v) {
                if (c >= v) return true;
                next = std::min(next, v);
                return false;
            };
            auto above = [&](u64 v) {
                if (c > v) return true;
                next = std::min(next, v + 1);
                return false;
            };
            u64 search = 14;
            if (atLeast(u16(map, search + shift * 2))) search += shift * 2;
            search -= 2;
            u64 r = range;
            for (unsigned s = selector; s > 0; --s) {
                r >>= 1;
                if (above(u16(map, search + r * 2))) search += r * 2;
            }
            search += 2;
            const u64 item = static_cast<std::uint16_t>((search - 14) >> 1);
            const u64 start = u16(map, 14 + segments * 2 + 2 + 2 * item), last = u16(map, 14 + 2 * item);
            for (u64 k = std::max(c, start); ok() && k < next && k <= last; ++k) {
                const unsigned offset = u16(map, 14 + segments * 6 + 2 + 2 * item);
                if (offset == 0)
                    glyphIndex(static_cast<std::uint16_t>(k + s16(map, 14 + segments * 4 + 2 + 2 * item)));
                else
                    glyphIndex(u16(map, offset + (k - start) * 2 + 14 + segments * 6 + 2 + 2 * item));
            }
            c = next;
        }
    }

    void outlines(const Bytes& loca, const Bytes& glyf, unsigned locFormat) {
        glyphs_.resize(glyphCount_);
        auto location = [&](unsigned g) -> u64 { return locFormat ? u32(loca, u64{4} * g) : u64{u16(loca, u64{2} * g)} * 2; };
        if (!has(loca, 0, u64{glyphCount_ + 1} * (locFormat ? 4 : 2))) return;
        for (unsigned g = 0; ok() && g < glyphCount_; ++g) {
            const u64 start = location(g), end = location(g + 1);
            if (start > end || end > glyf.size) return fail("glyph " + std::to_string(g) + " lies outside the glyf table");
            if (start == end) continue;
            name_ = "glyph " + std::to_string(g);
            outline(Bytes{glyf.p + start, end - start, name_}, glyphs_[g]);
        }
    }

    void outline(const Bytes& b, Glyph& glyph) {
        const int contours = s16(b, 0);
        const Box header{s16(b, 2), s16(b, 4), s16(b, 6), s16(b, 8)};
        if (!ok()) return;
        if (header.x0 > header.x1 || header.y0 > header.y1 || !within(header.x0) || !within(header.x1) ||
            !within(header.y0) || !within(header.y1))
            return fail(name_ + " has a box out of range");
        if (contours > 0) return simpleOutline(b, contours, glyph);
        if (contours < 0) return compoundOutline(b, glyph);
    }

    void simpleOutline(const Bytes& b, int contours, Glyph& glyph) {
        std::vector<unsigned> ends(static_cast<std::size_t>(contours));
        for (int j = 0; j < contours; ++j) {
            ends[j] = u16(b, 10 + u64{2} * j);
            if (ok() && j > 0 && ends[j] <= ends[j - 1]) return fail(name_ + " has contours out of order");
        }
        const u64 points = u64{ends.back()} + 1;
        u64 at = 12 + u64{2} * contours + u16(b, 10 + u64{2} * contours);
        if (!ok()) return;
        std::vector<unsigned char> flags(points);
        for (u64 i = 0, repeat = 0; i < points && ok(); ++i) {
            if (repeat == 0) {
                flags[i] = static_cast<unsigned char>(u8(b, at++));
                if (flags[i] & 8) repeat = u8(b, at++);
            } else {
                flags[i] = flags[i - 1];
                --repeat;
            }
        }
        // A contour that starts off the curve looks at its next point.
        for (int j = 0; j < contours && ok(); ++j) {
            const unsigned first = j == 0 ? 0 : ends[j - 1] + 1;
            if (!(flags[first] & 1) && first == ends[j]) fail(name_ + " has a contour of one control point");
        }
        Box box;
        for (int axis = 0; axis < 2 && ok(); ++axis) {
            const unsigned shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
            int v = 0, lo = 0, hi = 0;
            for (u64 i = 0; i < points && ok(); ++i) {
                if (flags[i] & shortBit) {
                    const int d = static_cast<int>(u8(b, at++));
                    v += (flags[i] & sameBit) ? d : -d;
                } else if (!(flags[i] & sameBit)) {
                    v += s16(b, at);
                    at += 2;
                }
                const int stored = static_cast<std::int16_t>(v);
                lo = std::min(lo, stored);
                hi = std::max(hi, stored);
            }
            (axis == 0 ? box.x0 : box.y0) = lo;
            (axis == 0 ? box.x1 : box.y1) = hi;
        }
        if (ok() && !(within(box.x0) && within(box.x1) && within(box.y0) && within(box.y1)))
            fail(name_ + " has points out of range");
        glyph.vertices = points + 2 * u64(contours);
        glyph.box = box;
    }

    void compoundOutline(const Bytes& b, Glyph& glyph) {
        glyph.compound = true;
        u64 at = 10;
        for (bool more = true; more && ok();) {
            const unsigned flags = u16(b, at), index = u16(b, at + 2);
            at += 4;
            // Parts placed by matching points stop the rasteriser on an assertion.
            if (ok() && !(flags & 2)) return fail(name_ + " places a part by its points");
            Part p{index, {1, 0, 0, 1, 0, 0}, 1, 1};
            if (flags & 1) {
                p.m[4] = static_cast<float>(s16(b, at));
                p.m[5] = static_cast<float>(s16(b, at + 2));
                at += 4;
            } else {
                p.m[4] = static_cast<float>(s8(b, at));
                p.m[5] = static_cast<float>(s8(b, at + 1));
                at += 2;
            }
            auto scale = [&] {
                const float f = static_cast<float>(s16(b, at)) / 16384.0f;
                at += 2;
                return f;
            };
            if (flags & 8) {
                p.m[0] = p.m[3] = scale();
            } else if (flags & 0x40) {
                p.m[0] = scale();
                p.m[3] = scale();
            } else if (flags & 0x80) {
                p.m[0] = scale();
                p.m[1] = scale();
                p.m[2] = scale();
                p.m[3] = scale();
            }
            p.sx = std::sqrt(p.m[0] * p.m[0] + p.m[1] * p.m[1]);
            p.sy = std::sqrt(p.m[2] * p.m[2] + p.m[3] * p.m[3]);
            if (glyph.parts.size() == kMostParts) return fail(name_ + " has too many parts");
            glyph.parts.push_back(p);
            more = flags & 0x20;
        }
    }

    // A compound glyph's vertex count and box from its parts', as the rasteriser transforms
    // them (into 16-bit coordinates).
    void resolve(unsigned g, int depth) {
        Glyph& glyph = glyphs_[g];
        if (glyph.state == Glyph::State::Resolving) return fail("glyph " + std::to_string(g) + " is built of itself");
        if (depth + glyph.depth > kDeepestParts) return fail("glyph parts nest too deep");
        if (glyph.state == Glyph::State::Resolved) return;
        glyph.state = Glyph::State::Resolving;
        bool any = false;
        u64 vertices = 0, outlines = 1;
        Box box;
        int deepest = 0;
        for (const Part& p : glyph.parts) {
            ++outlines;
            if (p.glyph >= glyphCount_) continue;  // the rasteriser draws nothing for it
            resolve(p.glyph, depth + 1);
            if (!ok()) return;
            const Glyph& part = glyphs_[p.glyph];
            deepest = std::max(deepest, part.depth + 1);
            outlines += part.outlines - 1;
            if (outlines > kMostOutlines) return fail("glyph " + std::to_string(g) + " has too many parts");
            if (part.vertices == 0) continue;
            vertices += part.vertices;
            if (vertices > kMostVertices) return fail("glyph " + std::to_string(g) + " has too many points");
            for (int corner = 0; corner < 4; ++corner) {
                const float x = static_cast<float>(corner & 1 ? part.box.x1 : part.box.x0);
                const float y = static_cast<float>(corner & 2 ? part.box.y1 : part.box.y0);
                const float tx = p.sx * (p.m[0] * x + p.m[2] * y + p.m[4]);
                const float ty = p.sy * (p.m[1] * x + p.m[3] * y + p.m[5]);
                // Well inside 16 bits, so that the rasteriser's conversion is defined.
                if (!(std::abs(tx) < 32000 && std::abs(ty) < 32000))
                    return fail("glyph " + std::to_string(g) + " places a part out of range");
                const int ix = static_cast<int>(tx), iy = static_cast<int>(ty);
                if (!within(ix) || !within(iy)) return fail("glyph " + std::to_string(g) + " places a part out of range");
                box = any ? Box{std::min(box.x0, ix), std::min(box.y0, iy), std::max(box.x1, ix), std::max(box.y1, iy)}
                          : Box{ix, iy, ix, iy};
                any = true;
            }
        }
        if (glyph.compound) {
            glyph.vertices = vertices;
            glyph.outlines = outlines;
            glyph.box = box;
            glyph.depth = deepest;
        }
        if (depth + glyph.depth > kDeepestParts) return fail("glyph parts nest too deep");
        glyph.state = Glyph::State::Resolved;
    }

    bool kernsWithin(int v) {
        if (within(v)) return true;
        fail("a kerning pair moves a glyph out of range");
        return false;
    }

    // The rasteriser searches the pairs as 32-bit numbers, the first glyph in the top half,
    // which is undefined past 31 bits: no glyph there is kerned.
    void kerning(const Bytes& t) {
        if (u16(t, 2) < 1 || u16(t, 8) != 1) return;  // the rasteriser reads no further
        if (glyphCount_ > 0x8000) return fail("kern table for more glyphs than it can hold");
        const u64 pairs = u16(t, 10);
        if (!has(t, 18, 6 * pairs)) return;
        for (u64 k = 0; k < pairs; ++k) {
            if (u16(t, 18 + 6 * k) >= glyphCount_) return fail("kerning names a glyph the font does not have");
            if (!kernsWithin(s16(t, 22 + 6 * k))) return;
        }
    }

    bool step(u64 n = 1) {
        steps_ += n;
        if (steps_ > kMostSteps) fail("kerning tables too large");
        return ok();
    }

    void positioning(const Bytes& t) {
        if (u16(t, 0) != 1 || u16(t, 2) != 0) return;  // the rasteriser reads no further
        const Bytes list = t.from(u16(t, 8));
        for (unsigned i = 0, lookups = u16(list, 0); i < lookups && step(); ++i) {
            const Bytes lookup = list.from(u16(list, 2 + u64{2} * i));
            const unsigned type = u16(lookup, 0), subtables = u16(lookup, 4);
            if (type != 2) continue;
            for (unsigned s = 0; s < subtables && step(); ++s) pairAdjustment(lookup.from(u16(lookup, 6 + u64{2} * s)));
        }
    }

    // The largest index a coverage table can give for any glyph, or -1 for none.
    long long coverage(const Bytes& c) {
        const unsigned format = u16(c, 0);
        if (!ok() || (format != 1 && format != 2)) return -1;
        const unsigned count = u16(c, 2);
        if (!step(count)) return -1;
        if (format == 1) return has(c, 4, u64{2} * count) ? static_cast<long long>(count) - 1 : -1;
        if (!has(c, 4, u64{6} * count)) return -1;
        long long most = -1;
        for (unsigned r = 0; r < count; ++r) {
            const unsigned first = u16(c, 4 + u64{6} * r), last = u16(c, 6 + u64{6} * r), index = u16(c, 8 + u64{6} * r);
            if (first <= last) most = std::max(most, static_cast<long long>(index) + last - first);
        }
        return most;
    }

    void classes(const Bytes& c) {
        const unsigned format = u16(c, 0);
        if (format == 1) has(c, 6, u64{2} * u16(c, 4));
        if (format == 2) has(c, 4, u64{6} * u16(c, 2));
    }

    void pairAdjustment(const Bytes& sub) {
        const unsigned format = u16(sub, 0);
        const long long most = coverage(sub.from(u16(sub, 2)));
        if (most < 0) return;  // no glyph is covered: the rasteriser goes on to the next
        // Only advances of the first glyph are read; other value formats give nothing.
        if ((format != 1 && format != 2) || u16(sub, 4) != 4 || u16(sub, 6) != 0) return;
        if (format == 1) {
            const unsigned sets = u16(sub, 8);
            if (ok() && most >= sets) return fail("kerning covers glyphs it has no pairs for");
            if (!has(sub, 10, u64{2} * sets)) return;
            for (unsigned k = 0; k < sets && ok(); ++k) {
                const Bytes set = sub.from(u16(sub, 10 + u64{2} * k));
                const u64 pairs = u16(set, 0);
                if (!step(pairs) || !has(set, 2, 4 * pairs)) return;
                for (u64 p = 0; p < pairs; ++p)
                    if (!kernsWithin(s16(set, 4 + 4 * p))) return;
            }
        } else if (format == 2) {
            classes(sub.from(u16(sub, 8)));
            classes(sub.from(u16(sub, 10)));
            const u64 cells = u64{u16(sub, 12)} * u16(sub, 14);
            if (!has(sub, 16, 2 * cells) || !step(cells)) return;
            for (u64 k = 0; k < cells; ++k)
                if (!kernsWithin(s16(sub, 16 + 2 * k))) return;
        }
    }

    Bytes file_;
    std::string problem_;
    unsigned upem_ = 0, glyphCount_ = 0;
    int reach_ = 0;
    std::vector<Glyph> glyphs_;
    std::string name_;
    u64 steps_ = 0;
};

}  // namespace

std::string truetypeProblem(const unsigned char* data, std::size_t size) {
    return Walk(Bytes{data, size, "file"}).run();
}

}  // namespace eng
