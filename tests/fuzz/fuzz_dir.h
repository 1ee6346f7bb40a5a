#pragma once
#include <cstddef>
#include <cstdint>

// Makes a fresh temporary directory with the game's save folders and enters it,
// so that a fuzzer never writes beside the player's files. The paths on the
// command line are made absolute first, and crash files go to the directory the
// fuzzer was started in unless it was told otherwise, so a relative corpus works
// and a crash is not lost with the temporary directory.
void enterFuzzDirectory(int& argc, char**& argv);

// Replaces the file with exactly these bytes.
void writeBytes(const char* path, const uint8_t* data, std::size_t size);
