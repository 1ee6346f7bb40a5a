#pragma once
#include <sys/resource.h>

// Lets writes beyond `bytes` fail (as on a full card) for the life of the scope.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved{};
};
