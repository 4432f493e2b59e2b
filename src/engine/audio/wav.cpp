/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go. Reading the samples makes a lazy clip synthesise its sound here. An existing file at the
 * path is replaced.
 */
#include "engine/audio/wav.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace {

// RIFF is little-endian whatever the host is.
void put16(std::vector<char>& out, std::uint16_t v) {
    // Low byte first: 0x1234 is stored as 34 12.
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}
void put32(std::vector<char>& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}
// Copies exactly four characters, hence the trailing space in "fmt ".
void put(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const AudioClip& clip, const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        ELOG_ERROR("{}: cannot write the sound file", path);
        return false;
    }
    const std::uint32_t dataBytes = std::uint32_t(clip.samples().size() * 2);
    const std::uint32_t rate = std::uint32_t(clip.sampleRate());
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header, plus the
    // samples.
    put32(out, 36 + dataBytes);
    put(out, "WAVE");
    put(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);  // bytes per second
    put16(out, 2);         // bytes per frame
    put16(out, 16);        // bits per sample
    put(out, "data");
    put32(out, dataBytes);
    // The cast keeps the bit pattern, so -1 is stored as ff ff.
    for (std::int16_t s : clip.samples()) put16(out, std::uint16_t(s));
    f.write(out.data(), std::streamsize(out.size()));
    if (!f) {
        ELOG_ERROR("{}: writing the sound file failed", path);
        return false;
    }
    return true;
}

}  // namespace eng
