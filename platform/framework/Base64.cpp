/*
 * Translates between raw bytes and Base64 text in both directions. Encoding turns each full group
 * of three bytes into four characters, pads a shorter last group with "=", and only then cuts the
 * flat text into lines. Decoding is a bit accumulator that needs no padding, so wrapped, unwrapped
 * and unpadded text go through the same loop.
 */
#include "platform/framework/Base64.h"

namespace fw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

} // namespace

std::string EncodeBase64(const std::string& bytes, int lineWidth) {
    std::string flat;
    flat.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts matter: where char is signed, a byte from 0x80 up would otherwise
        // widen to a negative number and spoil the higher bits.
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        flat += kAlphabet[n >> 18];
        flat += kAlphabet[(n >> 12) & 63];
        flat += kAlphabet[(n >> 6) & 63];
        flat += kAlphabet[n & 63];
    }
    // One or two bytes remain. For the single byte 0x4D, n is 0x4D0000, the indexes are 19 and 16,
    // and the result is "TQ==".
    if (i < bytes.size()) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        flat += kAlphabet[n >> 18];
        flat += kAlphabet[(n >> 12) & 63];
        flat += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        flat += '=';
    }
    if (lineWidth <= 0 || flat.size() <= size_t(lineWidth)) return flat;

    std::string out;
    out.reserve(flat.size() + flat.size() / size_t(lineWidth) * 2);
    for (size_t at = 0; at < flat.size(); at += size_t(lineWidth)) {
        if (at) out += "\r\n";
        out.append(flat, at, size_t(lineWidth));
    }
    return out;
}

std::string DecodeBase64(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : text) {
        if (isSpace(c)) continue;
        int v = valueOf(c);
        if (v < 0) break;   // "=" padding or foreign text ends the data
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // After each output byte at most six bits are left over. Older bits shift out of acc
            // harmlessly because it is unsigned, and leftover bits at the end are dropped.
            out += char((acc >> bits) & 0xFF);
        }
    }
    return out;
}

} // namespace fw
