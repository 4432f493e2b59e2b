#pragma once
// Kit textures for the 32 catalogue teams, the clash shirts, the goalkeepers, the officials
// and the boots, generated at their resource paths under "Quelborn/".
//
// Layout of a shirt texture (256 x 256, rows from the top): u runs once around the body from
// the back centre (x = 0) through the wearer's left side to the front centre (x = 128) and on
// round to the back again; v runs from the waist (bottom row) to the collar (top row). Sleeves
// map the same way with v = 0 at the cuff, so the hem band doubles as the cuff. Shorts and
// socks use the same u; their v runs from the hem or foot (bottom) to the waist or top.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/images/canvas.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace content {

inline constexpr int kKitTextureSize = 256;
inline constexpr int kShoeCount = 9;
inline constexpr int kClashShirtCount = 4;

enum class Pattern {
    Plain,
    Stripes,     // vertical, `count` around the body
    Hoops,       // horizontal, `count` from waist to collar
    Sash,        // diagonal from the left shoulder to the right hip
    Halves,      // left and right halves
    CentreBand,  // one wide vertical band down the front and the back
    ChestBand,   // one horizontal band across the chest
    Yoke,        // shoulders in the second colour
};

// Shade of the colour family a catalogue code names.
enum class Tone { Dark, Mid, Light };

// What a team wears. The shirt's main colour comes from the catalogue colour code, so that
// teams the game treats as clashing also look alike; the rest tells them apart.
struct KitStyle {
    std::string_view team;
    std::string_view code;  // the catalogue's shirt colour code: family letter, "s" = striped
    Tone tone;
    Pattern pattern;
    img::Rgba second;  // the pattern's other colour
    img::Rgba trim;    // collar, cuffs, crest
    img::Rgba shorts;
    img::Rgba socks;
    int count = 0;     // stripes or hoops
    float duty = 0.5f; // share of the second colour in stripes and hoops
};

// Colour of a catalogue code's family ("b" blue, "w" white, "r" red, "o" orange, "c" sky,
// "y" yellow; a trailing "s" marks stripes). An unknown family gives mid grey.
img::Rgba codeColour(std::string_view code, Tone tone);
bool codeIsStriped(std::string_view code);

std::span<const KitStyle> kitStyles();  // the 32 catalogue teams, in catalogue order
const KitStyle* findKitStyle(std::string_view team);
img::Rgba shirtColour(const KitStyle& k);

std::string teamShirtPath(std::string_view team);
std::string teamShortsPath(std::string_view team);
std::string teamSocksPath(std::string_view team);
std::string clashShirtPath(int i);  // i = 0..3
std::string shoePath(int n);        // n = 0..8
inline constexpr std::string_view kGoalkeeper1ShirtPath = "Quelborn/Up/0";
inline constexpr std::string_view kGoalkeeper2ShirtPath = "Quelborn/Up/1";
inline constexpr std::string_view kRefereeShirtPath = "Quelborn/Up/Referee_Shirt";
inline constexpr std::string_view kRefereeShortsPath = "Quelborn/Mid/Referee_Shorts";
inline constexpr std::string_view kRefereeSocksPath = "Quelborn/Low/Referee_Socks";

// Every path the kit generator answers (114).
std::vector<std::string> kitPaths();
// The recipe for a kit path, or none for a path it does not know.
eng::ImageRecipe kitImage(std::string_view path);
void registerKitImages();

}  // namespace content
