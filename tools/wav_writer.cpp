/*
 * Builds a whole WAV file in memory, a 44 byte header and then the samples, and writes it out in
 * one go. Numbers are laid down byte by byte, so the result does not depend on the machine's own
 * byte order.
 */
#include "tools/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/synth.h"

namespace {

// Lowest byte first: 24000 in four bytes comes out as C0 5D 00 00.
void putLittle(std::vector<unsigned char>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void putText(std::vector<unsigned char>& bytes, const char* text) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(text[i]));
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<unsigned char> bytes;
  bytes.reserve(44 + dataBytes);
  putText(bytes, "RIFF");
  // This size leaves out the first eight bytes, so 44 becomes 36.
  putLittle(bytes, 36 + dataBytes, 4);
  putText(bytes, "WAVE");
  putText(bytes, "fmt ");
  putLittle(bytes, 16, 4);
  putLittle(bytes, 1, 2);  // PCM
  putLittle(bytes, 1, 2);  // mono
  putLittle(bytes, sampleRate, 4);
  putLittle(bytes, sampleRate * 2, 4);
  putLittle(bytes, 2, 2);
  putLittle(bytes, 16, 2);
  putText(bytes, "data");
  putLittle(bytes, dataBytes, 4);
  for (const float sample : samples) {
    // Clamping first keeps loud samples from wrapping round; 1.5 gives 32767.
    const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    putLittle(bytes, static_cast<uint16_t>(value), 2);
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing comes first in the test, so the file is closed even after a short write.
  return std::fclose(file) == 0 && written;
}
