#pragma once
// Whether a sound file on disk is whole: its headers against the bytes that are really there.
// The speech engine ends with success even when the disk filled under it, leaving a WAV whose
// header counts more samples than the file holds.
#include <string>

namespace vmscript {

struct SoundInfo {
    bool whole = false;          // every sample the header counts is in the file
    long long frames = 0;        // sample frames the header counts
    std::string problem;         // why it is not whole, for the message
};

// A RIFF WAV file with 16-bit (or other PCM) samples.
SoundInfo CheckWav(const std::string& path);
// An AIFF file as sox writes it.
SoundInfo CheckAiff(const std::string& path);

} // namespace vmscript
