/*
 * Encodes mono float samples to an Ogg Vorbis file in one pass. Samples go into the analysis state
 * in chunks, come out as blocks, become packets, and leave as pages once the stream has gathered
 * enough. The Encoder must be ready before any of this, and the three header packets must precede
 * the audio. A failed write is remembered but does not stop the encoding.
 */
#include "tools/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

#include "tools/synth.h"

namespace {

// The encoder's state, torn down in the reverse order of setting up.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool ready = false;

  Encoder(uint32_t serial, float quality) {
    vorbis_info_init(&info);
    // A refused rate or quality leaves ready false, and the destructor then clears info alone, the
    // one member set up so far.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) return;
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, static_cast<int>(serial));
    ready = true;
  }
  ~Encoder() {
    if (ready) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
      vorbis_comment_clear(&comment);
    }
    vorbis_info_clear(&info);
  }
  // dsp and block point at other members, so a copy would refer to the original's state and free
  // it twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

bool writePage(FILE* file, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) == static_cast<size_t>(page.body_len);
}

// Flushes rather than waiting for full pages, so the audio packets start on a page of their own.
bool writeHeaders(Encoder& encoder, FILE* file) {
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&encoder.stream, &identification);
  ogg_stream_packetin(&encoder.stream, &comments);
  ogg_stream_packetin(&encoder.stream, &codebooks);
  ogg_page page;
  bool written = true;
  while (ogg_stream_flush(&encoder.stream, &page) != 0) written = writePage(file, page) && written;
  return written;
}

// Takes every finished block out of the encoder and writes its pages.
bool drain(Encoder& encoder, FILE* file) {
  // The write stands before `&& written` in the loop below, so later pages are still written after
  // a failure, and one failure keeps the result false.
  bool written = true;
  while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
    vorbis_analysis(&encoder.block, nullptr);
    vorbis_bitrate_addblock(&encoder.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) != 0) {
      ogg_stream_packetin(&encoder.stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&encoder.stream, &page) != 0) written = writePage(file, page) && written;
    }
  }
  return written;
}

}  // namespace

bool writeOgg(const std::string& path, const std::vector<float>& samples, uint32_t serial, float quality) {
  Encoder encoder(serial, quality);
  // Checked before the file is opened, so settings the encoder refuses leave an existing file
  // untouched.
  if (!encoder.ready) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = writeHeaders(encoder, file);
  constexpr size_t chunk = 4096;
  for (size_t at = 0; at < samples.size(); at += chunk) {
    // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
    const size_t count = std::min(chunk, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
    std::copy(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at + count), buffer[0]);
    vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
    written = drain(encoder, file) && written;
  }
  // Zero samples tells the encoder that the input has ended; the drain after it collects the
  // remaining blocks and the closing page.
  vorbis_analysis_wrote(&encoder.dsp, 0);
  written = drain(encoder, file) && written;
  // fclose comes first so that the file is closed even after a failed write; its result also
  // reveals buffered bytes that could not be saved.
  return std::fclose(file) == 0 && written;
}
