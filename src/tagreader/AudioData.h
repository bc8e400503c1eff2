// Bit rate, sampling frequency and length, from the headers in a file's sound.
#pragma once

#include "tagreader/MediaFile.h"

// Zero stands for what the headers do not tell.
struct AudioData {
    int BitRate = 0;     // kbit/s
    float Frequency = 0; // kHz
    int DurationInSecs = 0;
    bool IsVBR = false;
    bool IsDamaged = false; // A header was found, and it gives no bit rate.
};

// Whether the bytes begin as a frame of any kind of MPEG sound does.
bool HasFrameSync(std::string_view bytes);

// The sound lies between `start` and `end`, perhaps behind padding. Only MPEG-1 Layer III is measured.
AudioData ReadMpegAudio(MediaFile& file, std::int64_t start, std::int64_t end);

AudioData ReadWmaAudio(MediaFile& file);
