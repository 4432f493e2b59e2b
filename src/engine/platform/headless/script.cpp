/*
 * Turns script text into input events and plays them into Input by frame. loadScriptFile checks
 * and reads a file, then hands the text to parseScript, which returns either the events sorted by
 * frame or the first error with its line. ScriptPlayer::events plays those that have come due;
 * play passes pointers and keys straight on but only stores axis and button values. hold writes
 * the stored values to Input, so it must run after play for them to take effect.
 */
#include "engine/platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/app.h"
#include "engine/scene/scene_manager.h"

namespace eng {
namespace {

// Positions must follow the Device enumerators, since both lookups cast between index and Device.
constexpr std::string_view kDeviceNames[] = {"keyboard", "pad", "touch", "mouse"};

bool toNumber(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up: "12a" is refused rather than read as 12.
    return ec == std::errc() && p == s.data() + s.size();
}

bool toFloat(const std::string& s, float& out) {
#ifdef __EMSCRIPTEN__
    // The web build's C++ library has no floating-point from_chars.
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
#else
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan", so isfinite keeps them out of positions and axis values.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
#endif
}

// Bytes a terminal would act on, shown as \xNN: a reason quotes the script's own words.
std::string escaped(const std::string& s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a signed char from 0x80 up would be negative and index kHex out
    // of range. Byte 0x1b becomes \x1b: 0x1b >> 4 is 1, and 0x1b & 15 is 11, the digit b.
    for (unsigned char c : s)
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    return out;
}

}  // namespace

bool deviceFromName(std::string_view name, Device& out) {
    for (std::size_t i = 0; i < std::size(kDeviceNames); ++i)
        if (kDeviceNames[i] == name) {
            out = static_cast<Device>(i);
            return true;
        }
    return false;
}

std::string_view deviceName(Device d) { return kDeviceNames[static_cast<int>(d)]; }

std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(const std::string& text,
                                                                const std::string& fileName) {
    std::vector<ScriptEvent> events;
    // An editor's UTF-8 byte-order mark says nothing about the events.
    constexpr std::string_view kBom = "\xef\xbb\xbf";
    std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
    std::string raw;
    int lineNo = 0;
    // lineNo is captured by reference, so an error names the line being read at that moment.
    auto fail = [&](const std::string& why) { return ScriptError{fileName, lineNo, escaped(why)}; };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Cut before splitting, so a comment can follow an event. A carriage return is white space
        // to >>, so files with CRLF line ends parse too.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptEvent e;
        // A tap's release is a frame later: the last frames a number can hold would overflow.
        constexpr long long kLastFrame = 1'000'000'000'000;  // five centuries at 60 a second
        if (!toNumber(w[0], e.frame) || e.frame < 0 || e.frame > kLastFrame)
            return fail("expected a frame number from 0 to 1000000000000, got \"" + w[0] + "\"");
        if (w.size() < 2) return fail("missing event after the frame number");
        const std::string& verb = w[1];
        // w also holds the frame and the verb, hence + 2. The count is tested before w[2] or w[3]
        // is read, which keeps short lines from indexing past the end.
        auto wantArgs = [&](std::size_t n) { return w.size() == n + 2; };
        if (verb == "tap" || verb == "down" || verb == "up" || verb == "move") {
            if (!wantArgs(2) && !wantArgs(3)) return fail(verb + " needs X Y and maybe a finger number");
            if (!toFloat(w[2], e.x) || !toFloat(w[3], e.y)) return fail("X and Y must be numbers");
            long long id = 0;
            // Without a finger number the pointer stays 0, the mouse's in SdlBackend; 65536 is the
            // highest id that back end gives a finger.
            if (w.size() == 5 && (!toNumber(w[4], id) || id < 1 || id > 65536))
                return fail("a finger number counts from 1");
            e.pointer = static_cast<int>(id);
            e.kind = verb == "up" ? ScriptEvent::Kind::Up : verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Down;
            events.push_back(e);
            // "10 tap 100 200" becomes a Down at frame 10 and an Up at the same place at frame 11.
            if (verb == "tap") {
                e.kind = ScriptEvent::Kind::Up;
                ++e.frame;
                events.push_back(e);
            }
        } else if (verb == "key") {
            if (!wantArgs(2) || (w[2] != "down" && w[2] != "up")) return fail("key needs down|up NAME");
            e.kind = ScriptEvent::Kind::Key;
            e.down = w[2] == "down";
            e.key = keyFromName(w[3]);
            if (e.key == Key::Unknown) return fail("unknown key \"" + w[3] + "\"");
            events.push_back(e);
        } else if (verb == "axis") {
            if (!wantArgs(2)) return fail("axis needs NAME VALUE");
            if (!axisFromName(w[2], e.axis)) return fail("unknown axis \"" + w[2] + "\"");
            if (!toFloat(w[3], e.value) || e.value < -1 || e.value > 1) return fail("axis value must be in [-1, 1]");
            e.kind = ScriptEvent::Kind::Axis;
            events.push_back(e);
        } else if (verb == "button") {
            if (!wantArgs(2) || (w[3] != "down" && w[3] != "up")) return fail("button needs NAME down|up");
            if (!buttonFromName(w[2], e.button)) return fail("unknown button \"" + w[2] + "\"");
            e.kind = ScriptEvent::Kind::Button;
            e.down = w[3] == "down";
            events.push_back(e);
        } else if (verb == "device") {
            if (!wantArgs(1) || !deviceFromName(w[2], e.device)) return fail("device needs keyboard|pad|touch|mouse");
            e.kind = ScriptEvent::Kind::Device;
            events.push_back(e);
        } else if (verb == "pause" || verb == "resume" || verb == "quit") {
            if (!wantArgs(0)) return fail(verb + " takes no arguments");
            e.kind = verb == "pause" ? ScriptEvent::Kind::Pause
                     : verb == "resume" ? ScriptEvent::Kind::Resume : ScriptEvent::Kind::Quit;
            events.push_back(e);
        } else {
            return fail("unknown event \"" + verb + "\"");
        }
    }
    // Lines may come in any order and a tap's Up is pushed early: "10 tap 5 5" then "10 pause"
    // gives frames 10, 11, 10. Sorting lets ScriptPlayer walk forward once; being stable, it keeps
    // the written order within a frame.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

namespace {
// One entry per key: a later value replaces the earlier, so the list grows only with the number of
// different axes or buttons used.
template <class K, class V>
void keep(std::vector<std::pair<K, V>>& held, K k, V v) {
    for (auto& [key, value] : held)
        if (key == k) {
            value = v;
            return;
        }
    held.emplace_back(k, v);
}
}  // namespace

std::variant<std::vector<ScriptEvent>, ScriptError> loadScriptFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With ec, status reports trouble rather than throwing; a missing file passes both tests and
    // is caught by is_open further down.
    fs::file_status st = fs::status(path, ec);
    if (fs::is_directory(st)) return ScriptError{path, 0, "is a folder, not a script"};
    // A device or a pipe would be read for ever, or wait for ever, and the run never start.
    if (fs::exists(st) && !fs::is_regular_file(st)) return ScriptError{path, 0, "is not a regular file"};
    // A whole match recorded frame by frame is a few megabytes.
    constexpr std::uintmax_t kLargest = 64u << 20;
    if (std::uintmax_t size = fs::file_size(path, ec); !ec && size > kLargest)
        return ScriptError{path, 0, "is larger than 64 MB"};
    std::ifstream f(path, std::ios::binary);
    std::string text;
    // In pieces, and never past the cap: the file may grow while it is read.
    char piece[1 << 16];
    // The size is tested before each read, so text passes the cap by at most one 64 KB piece.
    while (f && text.size() <= kLargest) {
        f.read(piece, sizeof piece);
        text.append(piece, static_cast<std::size_t>(f.gcount()));
    }
    if (text.size() > kLargest) return ScriptError{path, 0, "is larger than 64 MB"};
    // bad() and not fail(): a normal end of file also sets failbit, on the last short read.
    if (!f.is_open() || f.bad()) return ScriptError{path, 0, "cannot read the script"};
    return parseScript(text, path);
}

void ScriptPlayer::events(long long frame, Input& in) {
    // next_ only moves forward, so an event plays once at most; <= also catches events whose frame
    // was skipped.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) play(events_[next_], in);
}

void ScriptPlayer::play(const ScriptEvent& e, Input& in) {
    switch (e.kind) {
        case ScriptEvent::Kind::Down: in.pointerEvent(e.pointer, e.x, e.y, true); break;
        case ScriptEvent::Kind::Up: in.pointerEvent(e.pointer, e.x, e.y, false); break;
        case ScriptEvent::Kind::Move: in.pointerMove(e.pointer, e.x, e.y); break;
        case ScriptEvent::Kind::Key: in.keyEvent(e.key, e.down); in.lastDevice = Device::Keyboard; break;
        case ScriptEvent::Kind::Axis: keep(axes_, e.axis, e.value); in.lastDevice = Device::Pad; break;
        case ScriptEvent::Kind::Button: keep(buttons_, e.button, e.down); in.lastDevice = Device::Pad; break;
        case ScriptEvent::Kind::Device: in.lastDevice = e.device; break;
        case ScriptEvent::Kind::Pause: App::setPaused(true); break;
        case ScriptEvent::Kind::Resume: App::setPaused(false); break;
        case ScriptEvent::Kind::Quit: quit(); break;
    }
}

void ScriptPlayer::hold(Input& in) const {
    // Zero axes and released buttons are written as well, so a scripted one keeps overriding the
    // devices until the script gives it another value.
    for (auto [axis, value] : axes_) in.setAxis(axis, value);
    for (auto [button, down] : buttons_) in.buttonEvent(button, down);
}

}  // namespace eng
