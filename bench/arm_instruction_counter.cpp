// Counts guest instructions per frame from a qemu-user log written with
// `-d in_asm,nochain,exec`. A frame runs from one entry into the marker
// function to the next. Only the thread that runs main (cpu 0) is counted.
// With --apart, what cpu 0 runs from an entry into BEGIN up to the next entry
// into END is counted apart, per frame, so that work the program does on its
// main thread for another's sake (the benchmark's mixing) is seen on its own.
// With --leave-out, what cpu 0 runs from an entry into BEGIN up to the next
// entry into END is not the frame's at all (the benchmark's autopilot, which
// stands in for the player's hands); it is still shown per frame.
//
// Usage: arm_instruction_counter [--from N] [--to M] [--apart BEGIN END] [--leave-out BEGIN END]
//          MARKER_ADDRESS [LOG]
// Addresses are hexadecimal. The log is read from LOG, or from standard input
// when LOG is absent or "-".

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using Count = std::uint64_t;

constexpr std::string_view traceTag = "Trace ";
constexpr std::string_view stoppedTag = "Stopped execution of TB chain before ";
constexpr std::string_view translationTag = "IN:";
constexpr useconds_t fillMicroseconds = 2000;
// More cpus than threads any program here starts means a garbled line.
constexpr std::uint64_t cpuLimit = 4096;

// Reads a hexadecimal number at the front of `text`, with or without "0x".
std::optional<std::uint64_t> takeHex(std::string_view& text) {
  if (text.starts_with("0x")) text.remove_prefix(2);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc{}) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

std::optional<std::uint64_t> takeDecimal(std::string_view& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

bool skip(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

// One logged execution of a block. It is held back until the same cpu logs its
// next block, since a "Stopped execution" line may follow to say it never ran.
struct Execution {
  std::uint64_t host = 0;
  std::uint32_t pc = 0;
  std::uint32_t size = 0;
  Count order = 0;
  bool pending = false;
};

// One frame's instructions: those counted apart or left out are not in `main`.
struct Frame {
  Count main = 0;
  Count apart = 0;
  Count leftOut = 0;
};

// Where a part of the frame begins and ends; both 0 when there is none.
struct Range {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

// Whether a run of blocks is inside a range: it enters at the begin's block
// and leaves at the end's, which is outside again.
void follow(const Range& range, std::uint32_t pc, bool& inside) {
  if (range.begin != 0 && pc == range.begin) inside = true;
  if (range.end != 0 && pc == range.end) inside = false;
}

class FrameCounter {
 public:
  FrameCounter(std::uint32_t marker, Range apart, Range leftOut) : marker_(marker), apart_(apart), leftOut_(leftOut) {
    sizes_.reserve(1 << 16);
  }

  void line(std::string_view text) {
    if (inTranslation_ && !text.starts_with("0x")) endTranslation(text);
    if (text.starts_with(traceTag)) return execution(text.substr(traceTag.size()));
    if (text.starts_with("0x")) return instruction(text);
    if (text.starts_with(stoppedTag)) return stopped(text.substr(stoppedTag.size()));
    if (text.starts_with(translationTag)) inTranslation_ = true;
  }

  void finish() {
    if (inTranslation_) endTranslation({});
    for (std::size_t cpu = 0; cpu < running_.size(); ++cpu) commit(cpu);
  }

  const std::vector<Frame>& frames() const { return frames_; }
  Count beforeFirstFrame() const { return before_; }
  Count otherThreads() const { return others_; }
  Count untranslated() const { return untranslated_; }
  Count malformed() const { return malformed_; }

 private:
  void instruction(std::string_view text) {
    if (!inTranslation_) return;
    if (blockSize_ == 0) {
      const auto pc = takeHex(text);
      if (!pc) return void(++malformed_);
      blockPc_ = static_cast<std::uint32_t>(*pc);
    }
    ++blockSize_;
  }

  // A listing ends with an empty line; anything else there (the disassembler
  // giving up) leaves the block's size unknown. A block translated again at the
  // same pc replaces the earlier translation.
  void endTranslation(std::string_view next) {
    if (!next.empty()) ++malformed_;
    if (blockSize_ > 0) sizes_[blockPc_] = blockSize_;
    inTranslation_ = false;
    blockSize_ = 0;
  }

  void execution(std::string_view text) {
    const auto cpu = takeDecimal(text);
    std::optional<std::uint64_t> host, pc;
    if (cpu && skip(text, ": ")) host = takeHex(text);
    if (host && skip(text, " [") && takeHex(text) && skip(text, "/")) pc = takeHex(text);
    if (!pc || *cpu >= cpuLimit) return void(++malformed_);
    const auto found = sizes_.find(static_cast<std::uint32_t>(*pc));
    if (found == sizes_.end()) return void(++untranslated_);
    if (running_.size() <= *cpu) running_.resize(*cpu + 1);
    commit(*cpu);
    running_[*cpu] = {*host, found->first, found->second, ++order_, true};
  }

  // The block named did not run: drop the latest execution of it, whichever cpu logged it.
  void stopped(std::string_view text) {
    const auto host = takeHex(text);
    if (!host) return void(++malformed_);
    Execution* latest = nullptr;
    for (auto& run : running_) {
      if (run.pending && run.host == *host && (!latest || run.order > latest->order)) latest = &run;
    }
    if (latest) latest->pending = false;
  }

  void commit(std::size_t cpu) {
    Execution& run = running_[cpu];
    if (!run.pending) return;
    run.pending = false;
    if (cpu != 0) return void(others_ += run.size);
    if (run.pc == marker_) frames_.push_back({});
    follow(apart_, run.pc, inApart_);
    follow(leftOut_, run.pc, inLeftOut_);
    if (frames_.empty()) return void(before_ += run.size);
    Frame& frame = frames_.back();
    (inLeftOut_ ? frame.leftOut : inApart_ ? frame.apart : frame.main) += run.size;
  }

  std::uint32_t marker_;
  Range apart_;
  Range leftOut_;
  bool inApart_ = false;
  bool inLeftOut_ = false;
  std::unordered_map<std::uint32_t, std::uint32_t> sizes_;
  bool inTranslation_ = false;
  std::uint32_t blockPc_ = 0;
  std::uint32_t blockSize_ = 0;
  std::vector<Execution> running_;
  Count order_ = 0;
  std::vector<Frame> frames_;
  Count before_ = 0;
  Count others_ = 0;
  Count untranslated_ = 0;
  Count malformed_ = 0;
};

// Feeds every line of `fd` to the counter. qemu writes its log a line at a time:
// reading a pipe as soon as anything is in it would wake this process for every
// line and slow qemu down by half, so the pipe is made large and, when found
// nearly empty, left to fill a while.
bool readLines(int fd, FrameCounter& counter) {
  constexpr int pipeSize = 1 << 20;
  const bool isPipe = fcntl(fd, F_SETPIPE_SZ, pipeSize) >= 0;
  std::vector<char> buffer(1 << 22);
  std::size_t kept = 0;
  for (;;) {
    const ssize_t got = read(fd, buffer.data() + kept, buffer.size() - kept);
    if (got < 0) return false;
    if (got == 0) break;
    if (isPipe && got < pipeSize / 4) usleep(fillMicroseconds);
    const char* start = buffer.data();
    const char* end = start + kept + static_cast<std::size_t>(got);
    while (const char* newline =
               static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)))) {
      counter.line({start, static_cast<std::size_t>(newline - start)});
      start = newline + 1;
    }
    kept = static_cast<std::size_t>(end - start);
    std::memmove(buffer.data(), start, kept);
    if (kept == buffer.size()) buffer.resize(buffer.size() * 2);
  }
  if (kept > 0) counter.line({buffer.data(), kept});
  return true;
}

struct Options {
  std::uint32_t marker = 0;
  Range apart;
  Range leftOut;
  Count from = 1;
  Count to = std::numeric_limits<Count>::max();
  const char* log = "-";
};

std::optional<Count> number(const char* text) {
  std::string_view view = text;
  const auto value = takeDecimal(view);
  return value && view.empty() ? value : std::nullopt;
}

// A Thumb function's address in the symbol table has bit 0 set; its code starts at the even address.
std::optional<std::uint32_t> codeAddress(const char* text) {
  std::string_view view = text;
  const auto address = takeHex(view);
  if (!address || !view.empty() || *address > 0xffffffffu || *address < 2) return std::nullopt;
  return static_cast<std::uint32_t>(*address & ~1u);
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  std::vector<const char*> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--from" || arg == "--to") && i + 1 < argc) {
      const auto value = number(argv[++i]);
      if (!value) return std::nullopt;
      (arg == "--from" ? options.from : options.to) = *value;
    } else if ((arg == "--apart" || arg == "--leave-out") && i + 2 < argc) {
      const auto begin = codeAddress(argv[++i]);
      const auto end = codeAddress(argv[++i]);
      if (!begin || !end) return std::nullopt;
      (arg == "--apart" ? options.apart : options.leftOut) = {*begin, *end};
    } else {
      positional.push_back(argv[i]);
    }
  }
  if (positional.empty() || positional.size() > 2) return std::nullopt;
  const auto marker = codeAddress(positional[0]);
  if (!marker) return std::nullopt;
  options.marker = *marker;
  if (positional.size() == 2) options.log = positional[1];
  return options;
}

// With a part counted apart or left out each frame line also gives that part.
void printFrames(const FrameCounter& counter, const Options& options) {
  const auto& frames = counter.frames();
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    std::printf("frame %zu %" PRIu64, i + 1, frames[i].main);
    if (options.apart.begin != 0) std::printf(" apart %" PRIu64, frames[i].apart);
    if (options.leftOut.begin != 0) std::printf(" left-out %" PRIu64, frames[i].leftOut);
    std::printf("\n");
  }
  std::printf("before first frame: %" PRIu64 "\n", counter.beforeFirstFrame());
  const Count afterLast = frames.empty() ? 0 : frames.back().main + frames.back().apart + frames.back().leftOut;
  std::printf("after last frame: %" PRIu64 "\n", afterLast);
  std::printf("other threads: %" PRIu64 "\n", counter.otherThreads());
}

// Mean and maximum of one figure of frames first..last.
template <typename Figure>
void printFigure(const std::vector<Frame>& frames, Count first, Count last, const char* name, Figure figure) {
  Count total = 0, max = 0, maxFrame = 0;
  for (Count frame = first; frame <= last; ++frame) {
    const Count value = figure(frames[frame - 1]);
    total += value;
    if (value > max) max = value, maxFrame = frame;
  }
  const Count counted = last - first + 1;
  std::printf("%s mean %.1f, max %" PRIu64 " at frame %" PRIu64 "\n", name,
              static_cast<double>(total) / static_cast<double>(counted), max, maxFrame);
}

// The last entry into the marker opens no complete frame, so frames() holds one more than are complete.
bool printSummary(const FrameCounter& counter, const Options& options) {
  const auto& frames = counter.frames();
  const Count complete = frames.empty() ? 0 : frames.size() - 1;
  const Count last = std::min(options.to, complete);
  if (options.from < 1 || options.from > last) {
    std::fprintf(stderr, "no complete frame in range %" PRIu64 "..%" PRIu64 " (%" PRIu64 " complete)\n", options.from,
                 options.to, complete);
    return false;
  }
  std::printf("frames %" PRIu64 "..%" PRIu64 ": counted %" PRIu64 ",", options.from, last, last - options.from + 1);
  printFigure(frames, options.from, last, "", [](const Frame& frame) { return frame.main; });
  if (options.apart.begin != 0) {
    printFigure(frames, options.from, last, "apart:", [](const Frame& frame) { return frame.apart; });
    printFigure(frames, options.from, last, "sum:", [](const Frame& frame) { return frame.main + frame.apart; });
  }
  if (options.leftOut.begin != 0)
    printFigure(frames, options.from, last, "left out:", [](const Frame& frame) { return frame.leftOut; });
  return true;
}

bool logWasSound(const FrameCounter& counter) {
  if (counter.untranslated() > 0)
    std::fprintf(stderr, "%" PRIu64 " executed blocks were never listed as translated\n", counter.untranslated());
  if (counter.malformed() > 0) std::fprintf(stderr, "%" PRIu64 " log lines could not be read\n", counter.malformed());
  return counter.untranslated() == 0 && counter.malformed() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s [--from N] [--to M] [--apart BEGIN END] [--leave-out BEGIN END] MARKER_ADDRESS [LOG]\n",
                 argv[0]);
    return 2;
  }
  const bool fromStdin = std::string_view(options->log) == "-";
  const int fd = fromStdin ? STDIN_FILENO : open(options->log, O_RDONLY);
  if (fd < 0) {
    std::perror(options->log);
    return 2;
  }
  FrameCounter counter(options->marker, options->apart, options->leftOut);
  const bool read = readLines(fd, counter);
  if (!fromStdin) close(fd);
  if (!read) {
    std::perror(options->log);
    return 2;
  }
  counter.finish();
  printFrames(counter, *options);
  const bool sound = logWasSound(counter);
  return printSummary(counter, *options) && sound ? 0 : 1;
}
