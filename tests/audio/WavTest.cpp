/*
 * Covers the way from WAV bytes to playable sounds: parsing and writing files, turning 16-bit
 * samples into stereo floats at the mixer's rate, and loading a folder into a library by file
 * name. Valid and faulty files are built in memory chunk by chunk, so each test controls the exact
 * bytes. The folder tests write real files into a temporary directory of their own. Failures are
 * expected as error texts or problem lists, not as exceptions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/audio/Wav.h"

namespace fry::audio {
namespace {

// Samples are interleaved left and right, so an even number is needed for whole frames.
Pcm16 stereo(std::vector<std::int16_t> samples) { return Pcm16{2, 44100, std::move(samples)}; }

TEST(Wav, RoundTrips) {
  const Pcm16 pcm = stereo({0, 1, -1, 32767, -32768, 1234});
  const auto bytes = encodeWav(pcm);
  // A 44-byte header and six samples of two bytes. The samples include both ends of the 16-bit
  // range, which must come back unchanged.
  EXPECT_EQ(bytes.size(), 44u + 12u);
  const auto back = parseWav(bytes);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.pcm.channels, 2);
  EXPECT_EQ(back.pcm.sampleRate, 44100);
  EXPECT_EQ(back.pcm.samples, pcm.samples);
}

// Builds a file chunk by chunk, to test what other writers produce.
struct RiffBuilder {
  std::vector<std::uint8_t> body;
  RiffBuilder& chunk(const char* tag, std::vector<std::uint8_t> data, std::uint32_t declared = ~0u) {
    body.insert(body.end(), tag, tag + 4);
    const std::uint32_t size = declared == ~0u ? static_cast<std::uint32_t>(data.size()) : declared;
    // RIFF numbers are little-endian, lowest byte first.
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    body.insert(body.end(), data.begin(), data.end());
    // Chunks start on even offsets, so odd data gets a padding byte that the size field does not
    // count.
    if (data.size() % 2) body.push_back(0);
    return *this;
  }
  // The 16-byte format chunk: format code, channels, rate, bytes per second, bytes per frame and
  // bits. For 44100 Hz, stereo and 16 bits the two derived values are 176400 and 4.
  static std::vector<std::uint8_t> fmt(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                                       std::uint16_t bits) {
    std::vector<std::uint8_t> f(16);
    auto p16 = [&](std::size_t at, std::uint16_t v) { f[at] = v & 0xFF, f[at + 1] = v >> 8; };
    auto p32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    p16(0, format), p16(2, channels), p32(4, rate), p32(8, rate * channels * bits / 8);
    p16(12, static_cast<std::uint16_t>(channels * bits / 8)), p16(14, bits);
    return f;
  }
  std::vector<std::uint8_t> file() const {
    // The overall size field stays zero, so files built here parse only if the reader goes by the
    // bytes it has and not by that field.
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
};

TEST(Wav, SkipsOddSizedChunksAndKeepsTheirPadding) {
  RiffBuilder b;
  // The three LIST bytes are followed by one of padding. A reader that skips only three would look
  // for the next tag one byte early and miss the data. The four data bytes are 0x0010 and 0x7FFF,
  // lowest byte first.
  b.chunk("fmt ", RiffBuilder::fmt(1, 1, 22050, 16)).chunk("LIST", {1, 2, 3}).chunk("data", {0x10, 0x00, 0xFF, 0x7F});
  const auto r = parseWav(b.file());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pcm.channels, 1);
  EXPECT_EQ(r.pcm.sampleRate, 22050);
  EXPECT_EQ(r.pcm.samples, (std::vector<std::int16_t>{16, 32767}));
}

TEST(Wav, AnOpenEndedDataChunkTakesWhatTheFileHolds) {
  RiffBuilder b;
  b.chunk("fmt ", RiffBuilder::fmt(1, 2, 44100, 16)).chunk("data", {1, 0, 2, 0, 3, 0, 4, 0, 5}, 0xFFFFFFFF);
  const auto r = parseWav(b.file());
  ASSERT_TRUE(r.ok) << r.error;
  // A stereo frame takes four bytes, so nine bytes hold two frames and the last byte is dropped.
  EXPECT_EQ(r.pcm.samples, (std::vector<std::int16_t>{1, 2, 3, 4}));  // whole frames only
}

// A faulty file and a piece of the error text it must produce. Matching only a piece leaves the
// rest of the wording free.
struct BadFile {
  const char* what;
  std::vector<std::uint8_t> bytes;
  const char* error;
};

class WavRejects : public ::testing::TestWithParam<BadFile> {};

TEST_P(WavRejects, WithAReason) {
  const auto r = parseWav(GetParam().bytes);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

std::vector<BadFile> badFiles() {
  // Wraps a format chunk in an otherwise good file, so that the format is the only reason to
  // refuse it. Passing false leaves the data chunk out.
  auto with = [](std::vector<std::uint8_t> fmt, bool data = true) {
    RiffBuilder b;
    b.chunk("fmt ", std::move(fmt));
    if (data) b.chunk("data", {0, 0, 0, 0});
    return b.file();
  };
  return {
      {"empty", {}, "not a RIFF"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF"},
      {"8-bit", with(RiffBuilder::fmt(1, 2, 44100, 8)), "not 16-bit"},
      {"float", with(RiffBuilder::fmt(3, 2, 44100, 32)), "not PCM"},
      {"six channels", with(RiffBuilder::fmt(1, 6, 44100, 16)), "channel count"},
      {"zero rate", with(RiffBuilder::fmt(1, 2, 0, 16)), "sample rate"},
      {"short format", with({1, 0, 2, 0}), "too short"},
      {"no data", with(RiffBuilder::fmt(1, 2, 44100, 16), false), "no data"},
      {"data first", RiffBuilder{}.chunk("data", {0, 0}).file(), "data before format"},
  };
}

INSTANTIATE_TEST_SUITE_P(Files, WavRejects, ::testing::ValuesIn(badFiles()),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "8-bit"
                           // becomes "8_bit". The names must also stay different from each other
                           // after this.
                           std::string n = info.param.what;
                           for (auto& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(Sound, MonoIsHeardOnBothSides) {
  const std::vector<std::int16_t> mono{16384, -16384};
  const Sound s = Sound::fromPcm16(mono, 1, 44100);
  ASSERT_EQ(s.frames(), 2);
  // 16384 / 32768 is 0.5, and each mono sample is written twice to make one stereo frame.
  EXPECT_EQ(std::vector<float>(s.samples().begin(), s.samples().end()),
            (std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f}));
}

TEST(Sound, OtherRatesKeepTheirDuration) {
  std::vector<std::int16_t> half(2 * 22050, 1000);  // one second at 22050
  const Sound s = Sound::fromPcm16(half, 2, 22050);
  EXPECT_NEAR(s.lengthMs(), 1000.0, 0.1);
  // The input is constant, so resampling between equal neighbours must leave the value as it was.
  EXPECT_FLOAT_EQ(s.samples()[1234], 1000 / 32768.0f);
}

class SoundFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    // Leftovers under the same name are removed first.
    dir = std::filesystem::path(::testing::TempDir()) / ("sounds-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path dir;
};

TEST_F(SoundFolder, LoadsWavFilesByNameAndListsTheOnesItCannotRead) {
  ASSERT_TRUE(writeWav(dir / "click.wav", Pcm16{2, 44100, std::vector<std::int16_t>(2 * 441)}));
  ASSERT_TRUE(writeWav(dir / "SOUND_BG.wav", Pcm16{1, 44100, std::vector<std::int16_t>(44100)}));
  put("broken.wav", {'R', 'I', 'F', 'F'});
  put("notes.txt", {'x'});
  // A directory with a .wav name must be passed over without being listed as a problem, just like
  // the text file. Only the broken file is reported.
  std::filesystem::create_directories(dir / "nested.wav");

  SoundLibrary lib;
  const auto problems = lib.loadFolder(dir);
  EXPECT_EQ(lib.names(), (std::vector<std::string>{"SOUND_BG", "click"}));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("broken.wav"), std::string::npos);
  // 441 frames at 44100 Hz are 10 ms.
  EXPECT_DOUBLE_EQ(lib.lengthsMs().at("click"), 10.0);
  EXPECT_DOUBLE_EQ(lib.find("SOUND_BG")->lengthMs(), 1000.0);
  EXPECT_EQ(lib.find("missing"), nullptr);
  // No temporary file may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(dir / "click.wav.tmp"));
}

TEST_F(SoundFolder, AMissingFolderIsAProblemNotACrash) {
  SoundLibrary lib;
  EXPECT_EQ(lib.loadFolder(dir / "nowhere").size(), 1u);
  EXPECT_TRUE(lib.names().empty());
}

TEST(SoundLibraryNames, ASecondSoundUnderTheSameNameIsRefused) {
  SoundLibrary lib;
  EXPECT_TRUE(lib.add("a", Sound(std::vector<float>(4, 0.5f))));
  EXPECT_FALSE(lib.add("a", Sound(std::vector<float>(8, 0.1f))));
  // The first sound has four floats, so two frames. The refused one would have had four.
  EXPECT_EQ(lib.find("a")->frames(), 2);
}

}  // namespace
}  // namespace fry::audio
