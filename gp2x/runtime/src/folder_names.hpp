// The folders opened by descriptor, by name: the calls that name a file
// relative to a folder's descriptor came after Linux 2.4, so the layer makes
// them from the folder's name.
#pragma once

namespace gp2x {

// Notes the folder `path` (relative to the working folder) opened as `fd`.
void note_folder(int fd, const char* path);
void forget_folder(int fd);

}  // namespace gp2x
