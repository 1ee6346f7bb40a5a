#pragma once
#include <cstddef>

enum class SaveRead { Missing, Unreadable, Read };

// Reads the first `capacity` bytes of a save file, fewer if it is shorter, and
// sets `count` to how many it read. A file that is not there is told apart from
// one that is there but cannot be read.
SaveRead readSaveStart(const char* path, unsigned char* bytes, std::size_t capacity, std::size_t& count);
