/*
 * Paints shirts, shorts, socks and shoes as square textures from tables of colours and patterns.
 * The path functions build a texture's name, and kitImage takes such a name apart again, finds the
 * table row and returns a recipe that paints when run, so the two sides must change together. For
 * a shirt, a team's row becomes a ShirtLook, which makeShirt paints pixel by pixel before adding
 * trim, crest and grain. The tables are constant and a drawing has its own canvas, so recipes do
 * not affect one another.
 */
#include "content/images/kits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/render/texture.h"

namespace content {

using img::Rgba;
using img::rgb;

namespace {

// The tables below copy these colours, so they have to be defined first.
const Rgba kWhite = rgb(246, 246, 244);
const Rgba kBlack = rgb(24, 24, 28);
const Rgba kNavy = rgb(18, 32, 88);
const Rgba kRoyal = rgb(28, 72, 178);
const Rgba kRed = rgb(204, 22, 42);
const Rgba kMaroon = rgb(140, 20, 34);
const Rgba kGold = rgb(212, 170, 64);
const Rgba kGarnet = rgb(150, 20, 62);
const Rgba kGreen = rgb(18, 128, 72);
const Rgba kOrange = rgb(238, 128, 22);
const Rgba kYellow = rgb(250, 212, 20);
const Rgba kSky = rgb(115, 180, 232);
const Rgba kCerulean = rgb(25, 135, 200);
const Rgba kPale = rgb(165, 212, 240);

using P = Pattern;
using T = Tone;

// In catalogue order; the codes are the catalogue's.
const KitStyle kStyles[] = {
    {"paris", "b", T::Dark, P::CentreBand, kRed, kWhite, kNavy, kNavy},
    {"real", "w", T::Mid, P::Plain, kWhite, kGold, kWhite, kWhite},
    {"bruges", "b", T::Mid, P::Stripes, kBlack, kWhite, kBlack, kRoyal, 12, 0.5f},
    {"galatasaray", "o", T::Mid, P::Halves, kMaroon, kYellow, kMaroon, kMaroon},
    {"bayern", "r", T::Mid, P::Yoke, kWhite, kWhite, kRed, kRed},
    {"totenham", "b", T::Dark, P::ChestBand, kWhite, kWhite, kWhite, kNavy},
    {"olympiakos", "rs", T::Mid, P::Stripes, kWhite, kWhite, kWhite, kRed, 14, 0.25f},
    {"belgrade", "rs", T::Mid, P::Stripes, kWhite, kRoyal, kRoyal, kWhite, 6, 0.45f},
    {"city", "c", T::Mid, P::Plain, kWhite, kWhite, kWhite, kSky},
    {"doneskt", "w", T::Mid, P::Stripes, kOrange, kBlack, kBlack, kOrange, 10, 0.5f},
    {"zagreb", "b", T::Mid, P::Hoops, kWhite, kWhite, kRoyal, kRoyal, 6, 0.4f},
    {"atalanta", "b", T::Mid, P::Halves, kBlack, kBlack, kBlack, kBlack},
    {"juventus", "bs", T::Dark, P::Stripes, kWhite, kWhite, kWhite, kWhite, 10, 0.5f},
    {"atletico", "rs", T::Mid, P::Stripes, kWhite, kNavy, kNavy, kRed, 10, 0.5f},
    {"leverkusen", "r", T::Mid, P::Halves, kBlack, kBlack, kBlack, kBlack},
    {"lokomotiv", "w", T::Mid, P::Hoops, kGreen, kRed, kGreen, kWhite, 4, 0.35f},
    {"liverpool", "r", T::Mid, P::Plain, kRed, kWhite, kRed, kRed},
    {"napoli", "c", T::Dark, P::Plain, kWhite, kWhite, kWhite, kCerulean},
    {"salsburg", "w", T::Mid, P::Sash, kRed, kRed, kRed, kRed},
    {"genk", "b", T::Mid, P::Sash, kWhite, kWhite, kWhite, kRoyal},
    {"barcelona", "b", T::Mid, P::Stripes, kGarnet, kGold, kNavy, kNavy, 8, 0.5f},
    {"dortmund", "y", T::Mid, P::Plain, kBlack, kBlack, kBlack, kYellow},
    {"milano", "b", T::Mid, P::Hoops, kBlack, kBlack, kBlack, kBlack, 6, 0.45f},
    {"pragua", "w", T::Mid, P::Halves, kRed, kRed, kWhite, kWhite},
    {"zenit", "c", T::Light, P::ChestBand, kNavy, kNavy, kWhite, kPale},
    {"benfica", "r", T::Mid, P::Sash, kWhite, kWhite, kWhite, kRed},
    {"lyon", "w", T::Mid, P::ChestBand, kRed, kNavy, kWhite, kWhite},
    {"leipzig", "w", T::Mid, P::Yoke, kRed, kRed, kRed, kWhite},
    {"chelsea", "b", T::Mid, P::Plain, kRoyal, kWhite, kRoyal, kWhite},
    {"ajax", "w", T::Mid, P::CentreBand, kRed, kRed, kWhite, kWhite},
    {"valencia", "r", T::Light, P::ChestBand, kBlack, kBlack, kBlack, kBlack},
    {"lille", "r", T::Dark, P::Plain, kMaroon, kWhite, kNavy, kMaroon},
};

// What makeShirt needs, with no tie to a team. Stripes and hoops divide by count, so it must be
// above zero for them; the other patterns ignore it. duty is the share of a repeat that takes the
// second colour.
struct ShirtLook {
    Rgba base, second, trim;
    Pattern pattern = Pattern::Plain;
    int count = 0;
    float duty = 0.5f;
};

// Some measures below are fractions of this side and others, such as the 19 of the centre band,
// are plain pixels, so changing it shifts the proportions.
constexpr int S = kKitTextureSize;

// Rounding down rather than towards zero keeps negative input in range: -0.25 gives 0.75, so
// stripes carry on evenly left of the centre.
float fract(float x) { return x - std::floor(x); }

// Deterministic per-pixel grain, so flat colours read as cloth.
float grain(int x, int y) {
    // Unsigned sums wrap on overflow. The result lies from -0.5 to 0.5, so the grain lightens
    // about as much as it darkens.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.f - 0.5f;
}

// Share of the second colour at (u, v), antialiased over about one pixel.
float secondShare(const ShirtLook& s, float u, float v) {
    // Takes pixels inside the second colour: the boundary gives a half, half a pixel either way
    // gives 0 or 1.
    auto edge = [](float insidePx) { return std::clamp(0.5f + insidePx, 0.f, 1.f); };
    switch (s.pattern) {
        case Pattern::Plain:
            return 0;
        case Pattern::Stripes: {
            // A base stripe is centred on the front, and whole stripes close the seam at the back.
            float t = fract((u - 0.5f) * s.count + 0.5f);
            // Measures how far the point is inside the base stripe and takes the rest. With 10
            // stripes and duty 0.5, u 0.5 gives t 0.5, the middle of a base stripe, and u 0.55
            // gives t 0, the middle of a second one. S / count turns shares of a repeat into
            // pixels.
            return 1 - edge(((1 - s.duty) * 0.5f - std::abs(t - 0.5f)) * S / s.count);
        }
        case Pattern::Hoops: {
            float t = fract(v * s.count);
            // Here the second colour is in the middle of a repeat: duty 0.3 covers t from 0.35 to
            // 0.65.
            return edge((s.duty * 0.5f - std::abs(t - 0.5f)) * S / s.count);
        }
        case Pattern::Sash: {
            // Front: left shoulder down to right hip; back: right hip up to the left shoulder.
            float x = u * S, y = (1 - v) * S, best = 1e9f;
            // The texture closes on itself at the sides, so the lines are also tried one width to
            // the left and right. The back line starts at 1.12, off the sheet; its copy shifted by
            // -1 starts at 0.12 and paints the part beyond the seam.
            for (float shift : {-1.f, 0.f, 1.f}) {
                float o = shift * S;
                best = std::min(best, img::segmentDistance(x, y, 0.38f * S + o, 0, 0.68f * S + o, S));
                best = std::min(best, img::segmentDistance(x, y, 1.12f * S + o, 0, 0.82f * S + o, S));
            }
            return edge(17 - best);
        }
        case Pattern::Halves: {
            // The colours meet at the front centre and at the back seam, so the nearer of the two
            // counts. Both sides give a half at the boundary, which makes the blend continuous.
            float d = std::min({std::abs(u - 0.5f), u, 1 - u}) * S;
            return u < 0.5f ? edge(d) : 1 - edge(d);
        }
        case Pattern::CentreBand: {
            // The same distance gives a band on the front and one on the back, each 38 pixels
            // wide; the back one is split between the sheet's two sides.
            float d = std::min({std::abs(u - 0.5f), u, 1 - u}) * S;
            return edge(19 - d);
        }
        case Pattern::ChestBand:
            // Covers v from 0.56 to 0.72, where v is 0 at the hem and 1 at the collar.
            return edge((0.08f - std::abs(v - 0.64f)) * S);
        case Pattern::Yoke:
            return edge((v - 0.74f) * S);
    }
    return 0;
}

// Piping along the edges of bands and yokes, in the trim colour.
float pipingShare(const ShirtLook& s, float u, float v) {
    // Full within one pixel of the edge and gone at two.
    auto line = [](float distPx) { return std::clamp(2.f - distPx, 0.f, 1.f); };
    switch (s.pattern) {
        case Pattern::CentreBand: {
            float d = std::min({std::abs(u - 0.5f), u, 1 - u}) * S;
            // The positions in this switch repeat those of secondShare. If one is moved without
            // the other, the piping leaves the band's edge.
            return line(std::abs(d - 19));
        }
        case Pattern::ChestBand:
            return line(std::abs(std::abs(v - 0.64f) - 0.08f) * S);
        case Pattern::Yoke:
            return line(std::abs(v - 0.74f) * S);
        default:
            return 0;
    }
}

// Takes the first colour that stands out enough from its background. The fallback is not tested
// itself, so callers nest calls to try several and end with a darker shade.
Rgba contrasting(Rgba preferred, Rgba against, Rgba otherwise) {
    return img::colourDistance(preferred, against) > 70 ? preferred : otherwise;
}

// Runs last in the drawing functions so that trim and details get the same cloth look. One factor
// for all three channels keeps the hue: amount 0.05 changes brightness by at most 2.5 percent. The
// clamp matters for near-white cloth.
void clothGrain(img::Canvas& c, float amount) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            Rgba& p = c.at(x, y);
            float f = 1 + amount * grain(x, y);
            p = {std::clamp(p.r * f, 0.f, 1.f), std::clamp(p.g * f, 0.f, 1.f), std::clamp(p.b * f, 0.f, 1.f), p.a};
        }
}

void drawCrest(img::Canvas& c, const ShirtLook& s) {
    // On the wearer's left breast, just off the front centre.
    float cx = 0.575f * S, cy = (1 - 0.685f) * S;
    // Five corners as x, y pairs, pulled inwards by inset, so the same outline serves for the rim
    // and for the field within it.
    auto shield = [&](float inset) {
        return std::vector<float>{cx - 10 + inset, cy - 11 + inset, cx + 10 - inset, cy - 11 + inset,
                                  cx + 10 - inset, cy + 3 - inset * 0.4f, cx, cy + 13 - inset,
                                  cx - 10 + inset, cy + 3 - inset * 0.4f};
    };
    auto outer = shield(0), inner = shield(3);
    // The rim must stand out from the shirt and the field from the rim; when a team's colours are
    // too close, a darker shade of the base steps in.
    Rgba rim = contrasting(s.trim, s.base, img::shade(s.base, 0.55f));
    Rgba field = contrasting(s.second, rim, img::shade(s.base, 0.7f));
    // Bounds the fills to the crest's surroundings, a few pixels larger than the shield for its
    // soft edges.
    img::Box area{static_cast<int>(cx) - 14, static_cast<int>(cy) - 15, static_cast<int>(cx) + 15, static_cast<int>(cy) + 17};
    c.fill([&](float x, float y) { return img::polygonDistance(x, y, outer); }, rim, area);
    c.fill([&](float x, float y) { return img::polygonDistance(x, y, inner); }, field, area);
    c.fill([&](float x, float y) { return img::circleDistance(x, y, cx, cy - 1, 3.5f); }, rim, area);
}

eng::Image makeShirt(const ShirtLook& s) {
    img::Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Samples at the pixel's centre. Rows count downwards but v counts upwards, so row 0
            // is the collar.
            float u = (x + 0.5f) / S, v = 1 - (y + 0.5f) / S;
            Rgba p = img::mix(s.base, s.second, secondShare(s, u, v));
            p = img::mix(p, s.trim, pipingShare(s, u, v));
            // Alpha is forced to 1 so that the cloth is opaque whatever the table's colours hold.
            c.at(x, y) = withAlpha(p, 1);
        }
    Rgba trim = contrasting(s.trim, s.base, img::shade(s.base, 0.6f));
    // A yoke paints the top in the second colour, so the collar has to stand out from that and not
    // from the base.
    Rgba shoulders = s.pattern == Pattern::Yoke ? s.second : s.base;
    // Tries the trim, then the base, then a darker shade of the shoulders. On the goalkeepers'
    // shirts trim and yoke are both black, so the trim is turned down.
    Rgba collar = contrasting(s.trim, shoulders, contrasting(s.base, shoulders, img::shade(shoulders, 0.6f)));
    // Hem and cuffs, then the collar all round with a V at the front.
    c.fill([](float, float y) { return S - 9 - y; }, trim, {0, S - 12, S, S});
    c.fill([](float, float y) { return y - 8; }, collar, {0, 0, S, 12});
    c.fill(
        [](float x, float y) {
            // Two strokes, 7 pixels wide, that start on either side of the centre and meet 0.13 of
            // the height down.
            float l = img::segmentDistance(x, y, 0.43f * S, 0, 0.5f * S, 0.13f * S);
            float r = img::segmentDistance(x, y, 0.57f * S, 0, 0.5f * S, 0.13f * S);
            return std::min(l, r) - 3.5f;
        },
        collar, {S * 2 / 5, 0, S * 3 / 5, S / 5});
    drawCrest(c, s);
    clothGrain(c, 0.05f);
    return c.toImage();
}

// Later fills lie over earlier ones, so the side stripes run across the waistband. The accent
// should already contrast with the base, which teamAccent sees to for teams.
eng::Image makeShorts(Rgba base, Rgba accent) {
    img::Canvas c(S, S, withAlpha(base, 1));
    // Waistband at the top, hem band at the bottom, a stripe down each side.
    c.fill([](float, float y) { return y - 0.08f * S; }, img::shade(base, 0.82f));
    c.fill([](float, float y) { return 0.95f * S - y; }, accent);
    c.fill(
        [](float x, float) { return std::min(std::abs(x - 0.25f * S), std::abs(x - 0.75f * S)) - 5; },
        accent);
    clothGrain(c, 0.05f);
    return c.toImage();
}

eng::Image makeSocks(Rgba base, Rgba accent) {
    img::Canvas c(S, S, withAlpha(base, 1));
    c.fill([](float, float y) { return y - 0.14f * S; }, accent);
    // A thin ring below the top band, from 18.2 to 21.8 percent of the height, with a strip of
    // base colour between them.
    c.fill([](float, float y) { return std::abs(y - 0.2f * S) - 0.018f * S; }, accent);
    c.fill([](float, float y) { return 0.9f * S - y; }, img::shade(base, 0.85f));  // heel and toe
    clothGrain(c, 0.06f);
    return c.toImage();
}

struct ShoeLook {
    Rgba upper, accent, sole;
};
// The index is the number in the shoe's path, so reordering the rows changes which shoe a path
// gives.
const ShoeLook kShoes[kShoeCount] = {
    {kBlack, kWhite, kWhite},          {kWhite, kRed, rgb(200, 200, 200)}, {rgb(170, 220, 40), kBlack, kBlack},
    {kRoyal, kWhite, kWhite},          {kOrange, kBlack, kBlack},          {kRed, kWhite, kWhite},
    {rgb(180, 185, 195), kNavy, kNavy}, {kGold, kBlack, kWhite},           {rgb(40, 190, 220), rgb(230, 80, 150), kWhite},
};

eng::Image makeShoe(const ShoeLook& s) {
    img::Canvas c(S, S, withAlpha(s.upper, 1));
    // Three slanted stripes on the side and a sole along the bottom.
    c.fill(
        [](float x, float y) {
            // One repeat is 0.11 of the width, and adding part of y slants it.
            float t = fract((x + y * 0.6f) / (0.11f * S));
            // The stripe fills 32 percent of a repeat. Outside 0.35 to 0.68 of the width the large
            // constant pushes the point far out of the shape; that window is three repeats wide,
            // hence three stripes.
            return (std::abs(t - 0.5f) - 0.16f) * 0.11f * S + (x > 0.35f * S && x < 0.68f * S ? 0 : 1e3f);
        },
        s.accent);
    // Painted after the stripes so that the sole covers their lower ends.
    c.fill([](float, float y) { return 0.84f * S - y; }, s.sole);
    c.fill([](float, float y) { return std::abs(y - 0.84f * S) - 1.5f; }, img::shade(s.upper, 0.6f));
    clothGrain(c, 0.04f);
    return c.toImage();
}

// The base colour comes from the team's code and tone, so a change there reaches the shirt without
// touching the pattern colours. The values follow the order of ShirtLook's fields.
ShirtLook teamShirt(const KitStyle& k) {
    return {shirtColour(k), k.second, k.trim, k.pattern, k.count, k.duty};
}

// White trim on white shorts has no contrast, so the shirt colour is tried next, and a darker base
// if that is too close as well.
Rgba teamAccent(const KitStyle& k, Rgba base) {
    return contrasting(k.trim, base, contrasting(shirtColour(k), base, img::shade(base, 0.6f)));
}

// Colours no catalogue family uses, so a clash shirt never looks like the other team.
const ShirtLook kClash[kClashShirtCount] = {
    {rgb(105, 45, 165), kWhite, kWhite},
    {rgb(230, 95, 155), kBlack, kBlack, Pattern::Yoke},
    {rgb(0, 128, 128), kWhite, kWhite, Pattern::Hoops, 4, 0.3f},
    {kBlack, kWhite, kWhite, Pattern::Hoops, 6, 0.5f},
};
const ShirtLook kKeeper1{rgb(30, 160, 70), kBlack, kBlack, Pattern::Yoke};
const ShirtLook kKeeper2{rgb(165, 170, 182), kBlack, kBlack, Pattern::Yoke};
// With a plain pattern the second colour can show only in the crest.
const ShirtLook kReferee{kBlack, kBlack, kWhite};

// The view is shortened only on success, so after a failed test the caller can go on to try
// another ending.
bool takeSuffix(std::string_view& s, std::string_view suffix) {
    if (!s.ends_with(suffix)) return false;
    s.remove_suffix(suffix.size());
    return true;
}

bool takePrefix(std::string_view& s, std::string_view prefix) {
    if (!s.starts_with(prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

}  // namespace

// Looks at the first letter alone, so "rs" and "r" give the same colour. The tone's numeric value
// is the index and must lie from 0 to 2.
Rgba codeColour(std::string_view code, Tone tone) {
    int i = static_cast<int>(tone);
    // An empty code has no first character to read, so it is sent to the grey default along with
    // unknown letters.
    switch (code.empty() ? '?' : code[0]) {
        case 'b': return std::array{kNavy, kRoyal, rgb(60, 120, 215)}[i];
        case 'w': return std::array{rgb(222, 218, 205), rgb(242, 242, 240), rgb(252, 252, 252)}[i];
        case 'r': return std::array{kMaroon, kRed, rgb(232, 62, 48)}[i];
        case 'o': return std::array{rgb(205, 85, 20), kOrange, rgb(250, 165, 60)}[i];
        case 'c': return std::array{kCerulean, kSky, kPale}[i];
        case 'y': return std::array{rgb(230, 180, 10), kYellow, rgb(252, 232, 90)}[i];
        default: return rgb(128, 128, 128);
    }
}

// The length test keeps a lone "s" from counting as striped: "rs" is, "r" is not.
bool codeIsStriped(std::string_view code) { return code.size() > 1 && code.back() == 's'; }

std::span<const KitStyle> kitStyles() { return kStyles; }

// The name must match exactly, including case. The pointer leads into a constant table and stays
// valid for the whole run, which lets kitImage keep it in a recipe; an unknown team gives null.
const KitStyle* findKitStyle(std::string_view team) {
    for (const KitStyle& k : kStyles)
        if (k.team == team) return &k;
    return nullptr;
}

Rgba shirtColour(const KitStyle& k) { return codeColour(k.code, k.tone); }

// The folder and ending of these paths are what kitImage strips off to get the team back:
// "Quelborn/Up/lille_Shirt" gives "lille".
std::string teamShirtPath(std::string_view team) { return "Quelborn/Up/" + std::string(team) + "_Shirt"; }
std::string teamShortsPath(std::string_view team) { return "Quelborn/Mid/" + std::string(team) + "_Shorts"; }
std::string teamSocksPath(std::string_view team) { return "Quelborn/Low/" + std::string(team) + "_Socks"; }
// kitImage reads exactly one digit after the "o", so i must stay below 10.
std::string clashShirtPath(int i) { return "Quelborn/Up/o" + std::to_string(i); }
std::string shoePath(int n) { return "Quelborn/Shoe/" + std::to_string(n) + "_Shoe"; }

// Lists the paths kitImage is meant to answer: three for each of the 32 teams, then clash shirts,
// goalkeepers, referee and shoes. A new kind of kit has to be added here and there.
std::vector<std::string> kitPaths() {
    std::vector<std::string> out;
    for (const KitStyle& k : kStyles) {
        out.push_back(teamShirtPath(k.team));
        out.push_back(teamShortsPath(k.team));
        out.push_back(teamSocksPath(k.team));
    }
    for (int i = 0; i < kClashShirtCount; ++i) out.push_back(clashShirtPath(i));
    out.emplace_back(kGoalkeeper1ShirtPath);
    out.emplace_back(kGoalkeeper2ShirtPath);
    out.emplace_back(kRefereeShirtPath);
    out.emplace_back(kRefereeShortsPath);
    out.emplace_back(kRefereeSocksPath);
    for (int n = 0; n < kShoeCount; ++n) out.push_back(shoePath(n));
    return out;
}

eng::ImageRecipe kitImage(std::string_view path) {
    // Drawn from colours and shapes alone, no font: a frame may draw them side by side.
    auto draw = [](auto fn) { return eng::ImageRecipe{.width = S, .height = S, .draw = fn, .independent = true}; };
    std::string_view rest = path;
    if (takePrefix(rest, "Quelborn/Up/")) {
        // Fixed names are tested before the team rule. "Referee_Shirt" also ends in "_Shirt", but
        // no team has that name, so the team rule would find nothing.
        if (rest == "0") return draw([] { return makeShirt(kKeeper1); });
        if (rest == "1") return draw([] { return makeShirt(kKeeper2); });
        // Length and both bounds are checked before the digit is used as an index into kClash.
        if (rest.size() == 2 && rest[0] == 'o' && rest[1] >= '0' && rest[1] < '0' + kClashShirtCount)
            return draw([i = rest[1] - '0'] { return makeShirt(kClash[i]); });
        if (rest == "Referee_Shirt") return draw([] { return makeShirt(kReferee); });
        // The ending is gone by now, so rest is the bare team name. An unknown team falls through
        // to the empty recipe at the end.
        if (takeSuffix(rest, "_Shirt"))
            if (const KitStyle* k = findKitStyle(rest)) return draw([k] { return makeShirt(teamShirt(*k)); });
    } else if (takePrefix(rest, "Quelborn/Mid/") && takeSuffix(rest, "_Shorts")) {
        if (rest == "Referee") return draw([] { return makeShorts(kBlack, kWhite); });
        if (const KitStyle* k = findKitStyle(rest))
            return draw([k] { return makeShorts(k->shorts, teamAccent(*k, k->shorts)); });
    } else if (takePrefix(rest, "Quelborn/Low/") && takeSuffix(rest, "_Socks")) {
        if (rest == "Referee") return draw([] { return makeSocks(kBlack, kWhite); });
        if (const KitStyle* k = findKitStyle(rest))
            return draw([k] { return makeSocks(k->socks, teamAccent(*k, k->socks)); });
    } else if (takePrefix(rest, "Quelborn/Shoe/") && takeSuffix(rest, "_Shoe")) {
        int n = -1;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        // Parsing must succeed and use up the whole text, so "3x" and an empty number are refused;
        // the range test then turns down negatives and numbers past the table.
        if (ec == std::errc() && end == rest.data() + rest.size() && n >= 0 && n < kShoeCount)
            return draw([n] { return makeShoe(kShoes[n]); });
    }
    return {};
}

// The prefix covers all four folders; kitImage tells them apart and gives none for other names.
void registerKitImages() { eng::registerImageGenerator("Quelborn/", kitImage); }

}  // namespace content
