// vorteel_assets OUTPUT_DIR FONT CONTACT_SHEET [GROUP...]
//
// Writes every picture, sound effect and tune of the game under OUTPUT_DIR, and a
// contact sheet of the pictures to CONTACT_SHEET ("-" for none). GROUP names what
// to make ("pictures", "sounds", "icons" or a tune's path such as "music/trump.ogg");
// without one, everything is made. The same source always writes the same bytes.
#include <SDL/SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/contact_sheet.h"
#include "tools/icon.h"
#include "tools/music.h"
#include "tools/pictures.h"
#include "tools/sound_effects.h"

namespace {

struct Settings {
  std::string directory;
  std::string fontPath;
  std::string contactSheet;
};

// One independent piece of work; returns the files that could not be written.
struct Job {
  std::string group;
  std::function<std::vector<std::string>(const Settings&)> run;
};

std::vector<std::string> makePictures(const Settings& settings) {
  PictureShelf shelf{settings.directory, {}, {}};
  makeCraftSprites(shelf);
  makeEffectSprites(shelf);
  makePickUpSprites(shelf);
  makeBackgrounds(shelf);
  makeTitlePictures(shelf, settings.fontPath);
  if (settings.contactSheet != "-" && !writeContactSheet(settings.contactSheet, shelf.shown)) {
    shelf.failed.push_back(settings.contactSheet);
  }
  return shelf.failed;
}

// The tunes come first: they take longest, and two threads share the rest.
std::vector<Job> allJobs() {
  std::vector<Job> jobs;
  for (const Tune& tune : allTunes()) {
    jobs.push_back({tune.path, [&tune](const Settings& settings) { return writeTune(settings.directory, tune); }});
  }
  jobs.push_back({"sounds", [](const Settings& settings) { return writeSoundEffects(settings.directory); }});
  jobs.push_back({"pictures", makePictures});
  jobs.push_back({"icons", [](const Settings& settings) { return writeIcons(settings.directory); }});
  return jobs;
}

std::vector<Job> chosenJobs(const std::vector<std::string>& groups) {
  std::vector<Job> chosen;
  for (Job& job : allJobs()) {
    bool wanted = groups.empty();
    for (const std::string& group : groups) wanted = wanted || group == job.group;
    if (wanted) chosen.push_back(std::move(job));
  }
  return chosen;
}

bool makeFolders(const std::string& directory) {
  std::error_code error;
  for (const char* folder : {"sprites", "backgrounds", "sounds/gp2x", "music/gp2x"}) {
    std::filesystem::create_directories(std::filesystem::path(directory) / folder, error);
    if (error) return false;
  }
  return true;
}

std::vector<std::string> runAll(const std::vector<Job>& jobs, const Settings& settings) {
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::vector<std::string> failed;
  auto worker = [&]() {
    for (size_t index = next++; index < jobs.size(); index = next++) {
      const std::vector<std::string> failures = jobs[index].run(settings);
      const std::lock_guard<std::mutex> guard(lock);
      failed.insert(failed.end(), failures.begin(), failures.end());
    }
  };
  std::thread helper(worker);
  worker();
  helper.join();
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR FONT CONTACT_SHEET [GROUP...]\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const Settings settings{argv[1], argv[2], argv[3]};
  const std::vector<Job> jobs = chosenJobs(std::vector<std::string>(argv + 4, argv + argc));
  if (jobs.empty()) {
    std::fprintf(stderr, "nothing to make: unknown group\n");
    return 2;
  }
  if (!makeFolders(settings.directory)) {
    std::fprintf(stderr, "cannot create the folders under %s\n", settings.directory.c_str());
    return 1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "cannot start SDL_ttf\n");
    return 1;
  }
  const std::vector<std::string> failed = runAll(jobs, settings);
  TTF_Quit();
  for (const std::string& name : failed) std::fprintf(stderr, "could not write %s\n", name.c_str());
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("vorteel_assets: %zu group(s) made in %.2f s\n", jobs.size(), elapsed.count());
  return failed.empty() ? 0 : 1;
}
