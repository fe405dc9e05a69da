/*
 * Judges whether a WAV or AIFF file is complete from its headers and its size, without reading the
 * samples. Both checks test the 12-byte header, list the chunks and go through them in file order:
 * one chunk gives the sample format, and the sample chunk is then measured against it. The format
 * must therefore come before the samples. The first sample chunk settles the result.
 */
#include "resources/scripts/SoundFiles.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace vmscript {

namespace {

// Each byte is widened before the shift; as an int, a top byte of 0x80 or more would overflow.
uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]); }
uint16_t be16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }

// The chunks after a 12-byte RIFF or FORM header: id, size and where the data starts.
struct Chunk {
    // The fifth byte stays zero and ends the string for strcmp.
    char id[5] = {};
    uint32_t size = 0;
    long long offset = 0;
};

struct File {
    // Stays -1 when the file cannot be opened, which fails the callers' size test before any read.
    long long size = -1;
    std::ifstream in;
    explicit File(const std::string& path) : in(path, std::ios::binary) {
        if (!in) return;
        in.seekg(0, std::ios::end);
        size = in.tellg();
        in.seekg(0);
    }
    bool read(long long at, unsigned char* out, size_t n) {
        // After a read that hit the end, seekg would fail until the state is cleared.
        in.clear();
        in.seekg(at);
        return bool(in.read(reinterpret_cast<char*>(out), std::streamsize(n)));
    }
};

// Walks the chunks from `start`; a chunk whose header is cut ends the walk.
std::vector<Chunk> chunks(File& f, long long start, bool bigEndian) {
    std::vector<Chunk> out;
    for (long long at = start; at + 8 <= f.size;) {
        unsigned char h[8];
        if (!f.read(at, h, 8)) break;
        Chunk c;
        std::memcpy(c.id, h, 4);
        c.size = bigEndian ? be32(h + 4) : le32(h + 4);
        c.offset = at + 8;
        // Listed even when its data runs past the end of the file; the checks compare that
        // themselves.
        out.push_back(c);
        // Data of odd length has a pad byte that the size leaves out: a 5-byte chunk at 12 has its
        // data at 20 and the next header at 26.
        at = c.offset + c.size + (c.size & 1);
    }
    return out;
}

SoundInfo broken(const char* why) {
    SoundInfo i;
    i.problem = why;
    return i;
}

} // namespace

SoundInfo CheckWav(const std::string& path) {
    File f(path);
    unsigned char h[12];
    if (f.size < 12 || !f.read(0, h, 12) || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
        return broken("no WAV header");
    int channels = 0, bytesPerSample = 0;
    for (const Chunk& c : chunks(f, 12, false)) {
        if (!std::strcmp(c.id, "fmt ") && c.size >= 16) {
            unsigned char fmt[16];
            if (!f.read(c.offset, fmt, 16)) return broken("cut format chunk");
            channels = le16(fmt + 2);
            // Bits rounded up to whole bytes: 12 bits take 2.
            bytesPerSample = (le16(fmt + 14) + 7) / 8;
        } else if (!std::strcmp(c.id, "data")) {
            if (channels <= 0 || bytesPerSample <= 0) return broken("no sample format");
            if (c.offset + c.size > f.size) return broken("samples missing at the end");
            SoundInfo i;
            i.whole = true;
            // 16-bit stereo has 4 bytes a frame, so 400 bytes are 100 frames.
            i.frames = c.size / (channels * bytesPerSample);
            return i;
        }
    }
    return broken("no samples");
}

SoundInfo CheckAiff(const std::string& path) {
    File f(path);
    unsigned char h[12];
    if (f.size < 12 || !f.read(0, h, 12) || std::memcmp(h, "FORM", 4) != 0 ||
        (std::memcmp(h + 8, "AIFF", 4) != 0 && std::memcmp(h + 8, "AIFC", 4) != 0))
        return broken("no AIFF header");
    // The header's size leaves out its own first 8 bytes. 8LL keeps the sum from wrapping near 4
    // GB.
    if (be32(h + 4) + 8LL > f.size) return broken("the file is shorter than its header says");
    // -1 means no COMM chunk yet, since 0 is a valid count.
    long long frames = -1;
    int channels = 0, bytesPerSample = 0;
    for (const Chunk& c : chunks(f, 12, true)) {
        if (!std::strcmp(c.id, "COMM") && c.size >= 18) {
            unsigned char comm[18];
            if (!f.read(c.offset, comm, 18)) return broken("cut COMM chunk");
            channels = be16(comm);
            frames = be32(comm + 2);
            bytesPerSample = (be16(comm + 6) + 7) / 8;
        } else if (!std::strcmp(c.id, "SSND")) {
            if (frames < 0 || channels <= 0 || bytesPerSample <= 0) return broken("no sample format");
            if (c.offset + c.size > f.size) return broken("samples missing at the end");
            // 8 bytes precede the samples, so 100 frames of 16-bit mono need a size of 208.
            // Testing for less than 8 first keeps the unsigned subtraction from wrapping.
            if (c.size < 8 || (c.size - 8) / (channels * bytesPerSample) < frames) return broken("fewer samples than counted");
            SoundInfo i;
            i.whole = true;
            i.frames = frames;
            return i;
        }
    }
    return broken("no samples");
}

} // namespace vmscript
