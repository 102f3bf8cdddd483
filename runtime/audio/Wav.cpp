/*
 * Turns WAV bytes into 16-bit samples and back. readWav takes a file through the guarded reader
 * and hands its bytes to parseWav, which walks the chunks in file order and returns at the first
 * data chunk, so the format chunk has to come before it. writeWav goes the other way, with
 * encodeWav building the whole file in memory first. Reading failures come back as a result with
 * ok false and a message.
 */
#include "runtime/audio/Wav.h"

#include "runtime/base/GuardedFile.h"

#include <fstream>
#include <system_error>

namespace fry::audio {
namespace {

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  for (int i = 0; i < 4; ++i)
    if (b[at + static_cast<std::size_t>(i)] != static_cast<std::uint8_t>(tag[i])) return false;
  return true;
}
WavReadResult fail(std::string why) {
  WavReadResult r;
  r.error = std::move(why);
  return r;
}
// Writes little-endian values at a cursor into a buffer sized up front.
struct ByteWriter {
  std::uint8_t* p;
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void u16(std::uint16_t v) {
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
  }
  void tag(const char* t) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(t[i]);
  }
};

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

WavReadResult parseWav(std::span<const std::uint8_t> b) {
  if (b.size() < 12 || !tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) return fail("not a RIFF/WAVE file");
  bool haveFormat = false;
  int channels = 0, rate = 0, bits = 0;
  std::size_t at = 12;
  // A chunk needs its 8 header bytes in full; fewer left over at the end are ignored.
  while (at + 8 <= b.size()) {
    const std::uint32_t size = u32(b, at + 4);
    const std::size_t body = at + 8;
    // Streaming writers leave the data size open (0xFFFFFFFF): take what the file holds.
    const std::size_t avail = std::min<std::size_t>(size, b.size() - body);
    if (tagIs(b, at, "fmt ")) {
      if (avail < 16) return fail("format chunk too short");
      std::uint16_t format = u16(b, body);
      channels = u16(b, body + 2);
      rate = static_cast<int>(u32(b, body + 4));
      bits = u16(b, body + 14);
      // The extensible format keeps the real code in the first two bytes of its subformat, at
      // offset 24. A chunk too short for that keeps 0xFFFE and is refused below.
      if (format == kFormatExtensible && avail >= 26) format = u16(b, body + 24);
      if (format != kFormatPcm) return fail("not PCM (format " + std::to_string(format) + ")");
      if (bits != 16) return fail("not 16-bit (" + std::to_string(bits) + " bits)");
      if (channels < 1 || channels > 2) return fail("unsupported channel count " + std::to_string(channels));
      // A stored rate past the int range turns negative in the cast, so the lower bound catches it
      // too.
      if (rate < 1000 || rate > 384000) return fail("implausible sample rate " + std::to_string(rate));
      haveFormat = true;
    } else if (tagIs(b, at, "data")) {
      if (!haveFormat) return fail("data before format");
      WavReadResult r;
      r.ok = true;
      r.pcm.channels = channels;
      r.pcm.sampleRate = rate;
      const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
      // Dividing first drops a partial frame at the end: 10 bytes of stereo give 10 / 4 = 2
      // frames, so 4 samples.
      const std::size_t count = avail / frameBytes * static_cast<std::size_t>(channels);
      r.pcm.samples.resize(count);
      const std::uint8_t* p = b.data() + body;
      for (auto& sample : r.pcm.samples) {
        sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
        p += 2;
      }
      return r;
    }
    // A chunk that claims more than is left is the last one; stopping here also keeps the next
    // offset from running past the buffer.
    if (size > b.size() - body) break;
    // For example, a 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return fail(haveFormat ? "no data chunk" : "no format chunk");
}

WavReadResult readWav(const std::filesystem::path& file) {
  GuardedRead read = readGuardedFile(file, FileKind::Sound);
  if (!read.ok) return fail(read.error);
  const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  return parseWav(bytes);
}

std::vector<std::uint8_t> encodeWav(const Pcm16& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(pcm.channels);
  const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
  // 44 is 12 bytes of RIFF header, 24 of format chunk and 8 of data header. ByteWriter checks no
  // bounds, so the writes below must add up to exactly this size.
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  ByteWriter w{out.data()};
  w.tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
  w.u32(36 + dataBytes);
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(kFormatPcm);
  w.u16(channels);
  w.u32(rate);
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  w.u32(rate * channels * 2);
  w.u16(static_cast<std::uint16_t>(channels * 2));
  w.u16(16);
  w.tag("data");
  w.u32(dataBytes);
  for (std::int16_t s : pcm.samples) w.u16(static_cast<std::uint16_t>(s));
  return out;
}

bool writeWav(const std::filesystem::path& file, const Pcm16& pcm, std::string* error) {
  const auto bytes = encodeWav(pcm);
  auto tmp = file;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename. The temporary file lies beside the
    // target, so the rename stays within one folder.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      if (error) *error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    if (error) *error = "cannot rename to " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace fry::audio
