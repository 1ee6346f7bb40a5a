#pragma once
// WAV in the mixer's own format: 24000 Hz, mono, signed 16-bit.
#include <string>
#include <vector>

// Samples in [-1, 1]; returns false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples);
