#pragma once
// Ogg Vorbis at the mixer's rate, mono, with a fixed stream serial so that the
// same samples always give the same file.
#include <cstdint>
#include <string>
#include <vector>

bool writeOgg(const std::string& path, const std::vector<float>& samples, uint32_t serial, float quality);
