#pragma once
#include <cstddef>
#include <cstdint>

// Makes a fresh temporary directory with the game's save folders and enters it,
// so that a fuzzer never writes beside the player's files.
void enterFuzzDirectory();

// Replaces the file with exactly these bytes.
void writeBytes(const char* path, const uint8_t* data, std::size_t size);
