/*
 * Draws immediate-mode widgets into two ImGui draw lists and runs hit tests, with or without a
 * draw backend. beginPass resets the lists and turns pointer events into Press records; the widget
 * calls then fill the lists, and label and button also note what they showed; endPass runs the top
 * drawers, publishes those notes and renders the normal list, then the top one. All share the
 * State from st(), where an open ModalScope sends drawing to the top list and decides whether
 * buttons react. A backend, if any, must be set before beginPass, which creates the lists endPass
 * renders.
 */
#include "engine/gui/gui.h"

#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/screen.h"
#include "engine/gui/draw_backend.h"
#include "engine/input/input.h"

namespace eng::gui {
namespace {

// Where a pointer went down; buttons fire on its release.
struct Press {
    int id = 0;
    float x = 0, y = 0;
    // Set by the button that fired, so one release fires at most one button, the first drawn.
    bool consumed = false;
    bool underModal = false;
};

struct State {
    std::vector<Press> presses;
    std::vector<const void*> modals;
    int scopeDepth = 0;       // inside a ModalScope: draw on top
    bool scopeActive = false;  // inside the scope of the newest modal: buttons react
    DrawBackend* backend = nullptr;
    // Both lists keep a pointer to this, so it is declared before them and destroyed after them.
    ImDrawListSharedData shared;
    std::unique_ptr<ImDrawList> normal, top;
    std::vector<TextureRef> held;  // alive until the lists that use them are drawn
    std::vector<std::function<void()>> topDrawers;
    std::vector<ShownButton> drawn, shown;  // this pass's buttons, the last pass's
    std::vector<ShownText> written, shownWords;
};

State& st() {
    static State s;
    return s;
}

// Initialising this constant registers both pass functions with the frame hooks, so no start-up
// call is needed.
const bool kHooked = [] {
    frameHooks().beforeGui.push_back(beginPass);
    frameHooks().afterGui.push_back(endPass);
    return true;
}();

ImU32 rgba(const float c[4], float tint = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c[0] * tint, c[1] * tint, c[2] * tint, c[3]));
}
ImU32 rgba(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Null without a backend, which turns the drawing calls into no-ops; callers must test the result.
ImDrawList* list() {
    State& s = st();
    if (!s.backend) return nullptr;
    return s.scopeDepth > 0 ? s.top.get() : s.normal.get();
}

void resetList(ImDrawList& l) {
    l._ResetForNewFrame();
    l.PushTextureID(fontAtlas().TexID);
    l.PushClipRectFullScreen();
}

void prepareLists() {
    State& s = st();
    ImFontAtlas& atlas = fontAtlas();
    s.shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
    s.shared.TexUvLines = atlas.TexUvLines;
    s.shared.Font = font(0);
    s.shared.FontSize = fontPixels(0);
    s.shared.CurveTessellationTol = 1.25f;
    s.shared.SetCircleTessellationMaxError(0.3f);
    // resetList pushes this rectangle, so it must be set before the resets below.
    s.shared.ClipRectFullscreen = ImVec4(0, 0, float(screen().width), float(screen().height));
    s.shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                            ImDrawListFlags_AntiAliasedFill;
    if (!s.normal) s.normal = std::make_unique<ImDrawList>(&s.shared);
    if (!s.top) s.top = std::make_unique<ImDrawList>(&s.shared);
    resetList(*s.normal);
    resetList(*s.top);
}

void renderList(ImDrawList& l) {
    l._PopUnusedDrawCmd();
    if (l.VtxBuffer.Size > 0) {
        ImDrawList* one = &l;
        st().backend->render(&one, 1);
    }
    // Emptied at once, so drawing after flushNow starts afresh and endPass doesn't render the same
    // shapes twice.
    resetList(l);
}

// The lines a text occupies; a trailing "\n" opens no new line.
std::vector<std::string_view> layoutLines(std::string_view text, int fontIndex, float wrapWidth) {
    // Views into the caller's text, which must outlive them. An empty text gives no lines;
    // "a\n\nb" gives three, the middle one empty.
    std::vector<std::string_view> lines;
    const ImFont* f = font(fontIndex);
    // The atlas may hold the font at another size than it is drawn at.
    const float scale = fontPixels(fontIndex) / f->FontSize;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view para = text.substr(start, end - start);
        if (wrapWidth > 0 && !para.empty()) {
            const char* b = para.data();
            const char* e = b + para.size();
            while (b < e) {
                const char* cut = f->CalcWordWrapPositionA(scale, b, e, wrapWidth);
                if (cut == b) cut = b + 1;  // a word wider than the box still moves on
                // Spaces at a break belong to neither line, so they don't shift centred text.
                std::string_view line(b, static_cast<std::size_t>(cut - b));
                while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
                lines.push_back(line);
                b = cut;
                while (b < e && *b == ' ') ++b;
            }
        } else {
            lines.push_back(para);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

float lineWidth(std::string_view line, int fontIndex) {
    if (line.empty()) return 0;
    return font(fontIndex)->CalcTextSizeA(fontPixels(fontIndex), FLT_MAX, 0, line.data(), line.data() + line.size()).x;
}

// With a modal open, only the scope of the newest one reacts. With none, the press must also have
// begun with none open: the release that closes a box can't reach the screen behind it.
bool buttonsReact(const Press& p) {
    const State& s = st();
    if (s.modals.empty()) return !p.underModal;
    return s.scopeActive;
}

ImTextureID textureId(const TextureRef& t) {
    State& s = st();
    if (!t || !s.backend) return ImTextureID{};
    ImTextureID id = s.backend->texture(*t);
    // The draw list stores only the id, so this reference keeps the texture alive until endPass
    // has rendered.
    if (id) s.held.push_back(t);
    return id;
}

void imageFit(Rect r, const TextureRef& t, ImU32 tint) {
    ImDrawList* l = list();
    if (!l || !t || t->width() <= 0 || t->height() <= 0) return;
    const Rect f = fittedRect(r, t);
    if (ImTextureID id = textureId(t))
        l->AddImage(id, ImVec2(f.x, f.y), ImVec2(f.x + f.w, f.y + f.h), ImVec2(0, 0), ImVec2(1, 1), tint);
}

void skinButton(Rect r, bool held, bool hover) {
    // A 100 x 50 button gets a radius of 11. MessageBox's focus ring repeats this factor, so
    // change both together.
    float round = std::min(r.h, r.w) * 0.22f;
    Color base = held ? Color{0.10f, 0.38f, 0.22f, 0.95f} : hover ? Color{0.20f, 0.62f, 0.37f, 0.95f}
                                                              : Color{0.16f, 0.54f, 0.32f, 0.95f};
    fillRect({r.x, r.y + 2, r.w, r.h}, {0, 0, 0, 0.35f}, round);
    fillRect(r, base, round);
    if (ImDrawList* l = list())
        l->AddRectFilled(ImVec2(r.x + 1, r.y + 1), ImVec2(r.x + r.w - 1, r.y + r.h * 0.5f), rgba({1, 1, 1, held ? 0.05f : 0.14f}),
                         round, ImDrawFlags_RoundCornersTop);
    strokeRect(r, {0.02f, 0.16f, 0.08f, 0.9f}, 1.5f, round);
}

// The largest font that leaves some air above and below the caption and at its ends.
Style captionStyle(Rect r, std::string_view caption) {
    // A 50 pixel high button asks for a font of 27.5 pixels, then steps down until the caption
    // fits in 90% of the width. Font 0 is kept even when it is too wide.
    Style s = makeStyle(fontForHeight(r.h * 0.55f), Align::Center, white);
    while (s.font > 0 && textWidth(caption, s) > r.w * 0.9f) --s.font;
    return s;
}

}  // namespace

Style makeStyle(int font, Align align, Color c) {
    Style s;
    s.font = font;
    s.align = align;
    s.setColor(c);
    return s;
}

namespace {

// The overlay measures the same few texts (team names, the clock) every frame, and a
// measure costs about a thousand instructions: the last few answers are kept.
struct MeasuredText {
    int font = -1;
    std::uint8_t length = 0;
    char text[47];
    float width;
};
std::array<MeasuredText, 16> gMeasured;
std::size_t gNextMeasured = 0;

float measure(std::string_view text, const Style& s);

}  // namespace

float textWidth(std::string_view text, const Style& s) {
    // Texts over 47 bytes don't fit a slot and are measured each time. Only font and text form the
    // key, as alignment, colour and wrap don't affect the result.
    if (text.size() > sizeof MeasuredText::text) return measure(text, s);
    // Asked several times a frame with a few short texts: compared in place, not in the library.
    auto same = [&](const MeasuredText& m) {
        if (m.font != s.font || m.length != text.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (m.text[i] != text[i]) return false;
        return true;
    };
    for (const MeasuredText& m : gMeasured)
        if (same(m)) return m.width;
    MeasuredText& m = gMeasured[gNextMeasured++ % gMeasured.size()];
    m.font = s.font;
    m.length = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), m.text);
    m.width = measure(text, s);
    return m.width;
}

namespace {

float measure(std::string_view text, const Style& s) {
    // The widest line, measured in place.
    float w = 0;
    for (std::size_t start = 0;;) {
        std::size_t nl = text.find('\n', start);
        w = std::max(w, lineWidth(text.substr(start, nl == std::string_view::npos ? nl : nl - start), s.font));
        if (nl == std::string_view::npos) return w;
        start = nl + 1;
    }
}

}  // namespace

float textHeight(std::string_view text, const Style& s, float wrapWidth) {
    // Counts lines as label does, so both agree: three lines of a 20 pixel font give 60. Without
    // s.wrap, or with a width of 0, only newlines break.
    return static_cast<float>(layoutLines(text, s.font, s.wrap ? wrapWidth : 0).size()) * fontPixels(s.font);
}

void label(Rect r, std::string_view text, const Style& s) {
    if (text.empty()) return;
    auto lines = layoutLines(text, s.font, s.wrap ? r.w : 0);
    float px = fontPixels(s.font);
    float blockH = static_cast<float>(lines.size()) * px;
    // Only TopLeft starts at the top edge; the others centre the block: two 20 pixel lines in a
    // rect 100 high start 30 below its top.
    float y = s.align == Align::TopLeft ? r.y : r.y + (r.h - blockH) / 2;
    std::vector<float> widths(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) widths[i] = lineWidth(lines[i], s.font);
    const float inkW = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const float inkX = s.align == Align::Center ? r.x + (r.w - inkW) / 2 : r.x;
    // Recorded before the list check, so shownTexts works without a backend too.
    st().written.push_back({{inkX, y, inkW, blockH}, std::string(text), px, st().scopeDepth > 0});
    ImDrawList* l = list();
    if (!l) return;
    ImU32 col = rgba(s.color);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float x = s.align == Align::Center ? r.x + (r.w - widths[i]) / 2 : r.x;
        if (!lines[i].empty())
            l->AddText(font(s.font), px, ImVec2(std::round(x), std::round(y)), col, lines[i].data(),
                       lines[i].data() + lines[i].size());
        y += px;
    }
}

// Both ends of a press must lie in r as given in this pass: a button from x 0 to 50, pressed at 10
// and let go at 60, doesn't fire.
bool button(Rect r, const TextureRef& image, std::string_view caption, const Style* style) {
    bool fired = false, held = false, hover = false;
    for (const Pointer& p : input().pointers()) {
        auto it = std::find_if(st().presses.begin(), st().presses.end(), [&](const Press& q) { return q.id == p.id; });
        bool inside = r.contains(p.x, p.y);
        // Tested before the press lookup, because a pointer that merely hovers may have no Press.
        if (p.id == 0 && !p.down && inside && !modalOpen()) hover = true;
        if (it == st().presses.end() || !r.contains(it->x, it->y) || !buttonsReact(*it)) continue;
        if (p.down && inside) held = true;
        if (p.released && inside && !it->consumed) {
            it->consumed = true;
            fired = true;
        }
    }
    if (image) {
        imageFit(r, image, held ? IM_COL32(190, 190, 190, 255) : IM_COL32_WHITE);
    } else {
        skinButton(r, held, hover);
    }
    if (!caption.empty()) label(r, caption, style ? *style : captionStyle(r, caption));
    st().drawn.push_back({r, std::string(caption), st().modals.empty() || st().scopeActive});
    return fired;
}

const std::vector<ShownButton>& shownButtons() { return st().shown; }
const std::vector<ShownText>& shownTexts() { return st().shownWords; }

void drawTexture(Rect r, const TextureRef& t) { imageFit(r, t, IM_COL32_WHITE); }

Rect fittedRect(Rect r, const TextureRef& t) {
    if (!t || t->width() <= 0 || t->height() <= 0) return r;
    // The smaller ratio fits both edges: a 200 x 100 texture in a 100 x 100 rect gets 0.5, so it
    // covers 100 x 50, set 25 down.
    const float k = std::min(r.w / float(t->width()), r.h / float(t->height()));
    const float w = t->width() * k, h = t->height() * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

void drawTextureWithTexCoords(Rect dst, const TextureRef& t, Rect uv) {
    ImDrawList* l = list();
    if (!l || !t) return;
    // Images keep their top row first, so a bottom-left origin flips v.
    ImVec2 uv0(uv.x, 1 - (uv.y + uv.h)), uv1(uv.x + uv.w, 1 - uv.y);
    if (ImTextureID id = textureId(t)) l->AddImage(id, ImVec2(dst.x, dst.y), ImVec2(dst.x + dst.w, dst.y + dst.h), uv0, uv1);
}

Style& defaultLabelStyle() {
    static Style s = makeStyle(2, Align::TopLeft, white);
    return s;
}

void fillRect(Rect r, Color c, float rounding) {
    if (ImDrawList* l = list()) l->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), rgba(c), rounding);
}

void fillRectGradient(Rect r, Color top, Color bottom) {
    if (ImDrawList* l = list())
        l->AddRectFilledMultiColor(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), rgba(top), rgba(top), rgba(bottom), rgba(bottom));
}

void strokeRect(Rect r, Color c, float thickness, float rounding) {
    if (ImDrawList* l = list()) l->AddRect(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), rgba(c), rounding, 0, thickness);
}

void fillCircle(float cx, float cy, float radius, Color c) {
    if (ImDrawList* l = list()) l->AddCircleFilled(ImVec2(cx, cy), radius, rgba(c));
}

void strokeCircle(float cx, float cy, float radius, Color c, float thickness) {
    if (ImDrawList* l = list()) l->AddCircle(ImVec2(cx, cy), radius, rgba(c), 0, thickness);
}

void openModal(const void* owner) {
    auto& m = st().modals;
    // An owner already open keeps its place, so repeated calls don't raise it above newer modals.
    if (std::find(m.begin(), m.end(), owner) == m.end()) m.push_back(owner);
}

void closeModal(const void* owner) {
    auto& m = st().modals;
    m.erase(std::remove(m.begin(), m.end(), owner), m.end());
}

bool modalOpen() { return !st().modals.empty(); }

bool modalOnTop(const void* owner) { return !st().modals.empty() && st().modals.back() == owner; }

// The saved flag lets scopes nest. Activity is settled here, so open the modal before making the
// scope; opening or closing one inside it doesn't change how the rest of the scope reacts.
ModalScope::ModalScope(const void* owner) : prevActive_(st().scopeActive) {
    State& s = st();
    ++s.scopeDepth;
    s.scopeActive = !s.modals.empty() && s.modals.back() == owner;
}

ModalScope::~ModalScope() {
    State& s = st();
    --s.scopeDepth;
    s.scopeActive = prevActive_;
}

// Drawers are not removed, so their captures must stay valid for every later pass. A drawer must
// not add another, as endPass is walking this vector.
void addTopDrawer(std::function<void()> draw) { st().topDrawers.push_back(std::move(draw)); }

void setDrawBackend(DrawBackend* b) { st().backend = b; }

bool drawing() { return st().backend != nullptr; }

void beginPass() {
    State& s = st();
    if (s.backend) prepareLists();
    s.drawn.clear();
    s.written.clear();
    for (const Pointer& p : input().pointers()) {
        if (!p.pressed) continue;
        auto it = std::find_if(s.presses.begin(), s.presses.end(), [&](const Press& q) { return q.id == p.id; });
        if (it == s.presses.end()) it = s.presses.insert(s.presses.end(), Press{p.id});
        // A press and release within one frame leave only the release position.
        *it = Press{p.id, p.x, p.y, false, modalOpen()};
    }
    const auto& ptrs = input().pointers();
    // A press outlives its release by the rest of that pass, so buttons can see it: down in pass
    // 1, released in 2, erased in 3.
    std::erase_if(s.presses, [&](const Press& q) {
        auto p = std::find_if(ptrs.begin(), ptrs.end(), [&](const Pointer& x) { return x.id == q.id; });
        return p == ptrs.end() || (!p->down && !p->released);
    });
}

void endPass() {
    State& s = st();
    // Before the swap, so the drawers' buttons and texts are published too. Outside a ModalScope
    // they draw into the normal list, under modal layers.
    for (auto& d : s.topDrawers) d();
    std::swap(s.drawn, s.shown);
    std::swap(s.written, s.shownWords);
    if (s.backend) {
        // The order puts modal layers over the rest; held is emptied only once both lists are
        // drawn.
        renderList(*s.normal);
        renderList(*s.top);
    }
    s.held.clear();
}

void flushNow() {
    State& s = st();
    // The top list waits for endPass, so modal layers also cover the camera's picture. Textures
    // stay held, as that list may use them.
    if (s.backend && s.normal) renderList(*s.normal);
}

}  // namespace eng::gui
