/*
 * Checks writing, reading, exporting and playing tiny movies from end to end. A MovieTest fixture
 * makes its own RunLoop on a ManualClock the main loop and gives each run a temporary folder.
 * Movies are built with writeTinyMovie or MovieWriter, and helpers read them back as pictures
 * (picturesOf), as first-channel sound (soundOf) or as stream descriptions (streamsOf). Export
 * tests run a MovieExportSession through exportTo, which blocks until the completion fires and
 * records the thread it ran on. Halves movies, split into two colours left and right, are checked
 * at each size in kHalvesSizes, and a guard-page buffer makes any encoder read past a picture's
 * bytes fault.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/MovieCodecs.h"
#include "platform/media/MovieExportSession.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/MovieReader.h"
#include "platform/media/MovieSoundReader.h"
#include "platform/media/MovieWriter.h"
#include "tests/support/TinyMovie.h"

namespace kit {
namespace {

using shop::testing::nearColour;
using shop::testing::tinyMovieColours;
using shop::testing::TinyTone;
using shop::testing::writeTinyMovie;
using Status = MovieExportSession::Status;
using Preset = MovieExportSession::Preset;

// Sizes whose rows swscale's vector code does not end on a whole run of (all but 64 x 48), each written as a few
// pictures so the largest stays quick.
struct HalvesSize {
  // Size the halves movie is written at.
  int width;
  int height;
  int fittedWidth;  // in the 640 x 480 preset
  int fittedHeight;

  // Serves both as the trace label and as the movie's file base name, e.g. "200x150".
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
// Sizes that already fit 640 x 480 keep their size. The portrait ones are scaled by height: 360 x
// 640 by 480/640 = 0.75 to 270 x 480, and 1080 x 1920 by 0.25 to the same 270 x 480.
const std::vector<HalvesSize> kHalvesSizes = {
    {64, 48, 64, 48}, {200, 150, 200, 150}, {202, 150, 202, 150}, {360, 640, 270, 480}, {1080, 1920, 270, 480}};

// A picture's bytes ending where a page that may not be touched begins, so reading one byte past them faults.
class PictureBeforeAGuardPage {
 public:
  // Maps enough whole pages to hold the picture, plus one more page, and revokes all access to
  // that last page. It then copies the picture so that its final byte sits just before the revoked
  // page. With 4096-byte pages and a 7 x 5 RGBA picture (140 bytes), length_ is 4096 + 4096 = 8192
  // and the bytes start at 8192 - 4096 - 140 = 3956.
  explicit PictureBeforeAGuardPage(const Bytes& rgba) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds the size up to whole pages and adds the guard page, so a picture of exactly one page
    // takes two pages.
    length_ = (rgba.size() + page - 1) / page * page + page;
    map_ = static_cast<std::uint8_t*>(
        ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ::mprotect(map_ + length_ - page, page, PROT_NONE);
    // The end of the bytes, not their start, sits against the guard. An overread past the last row
    // therefore faults, while the start may fall at any offset.
    bytes_ = map_ + length_ - page - rgba.size();
    std::copy(rgba.begin(), rgba.end(), bytes_);
  }
  // Unmaps the whole range, guard page included. Copying is deleted so that two objects never
  // unmap the same pages.
  ~PictureBeforeAGuardPage() { ::munmap(map_, length_); }
  PictureBeforeAGuardPage(const PictureBeforeAGuardPage&) = delete;
  PictureBeforeAGuardPage& operator=(const PictureBeforeAGuardPage&) = delete;

  // Start of the picture's RGBA bytes, valid only while this object lives.
  const std::uint8_t* bytes() const { return bytes_; }

 private:
  // Start of the mapping, kept for munmap.
  std::uint8_t* map_;
  // Mapped length in bytes, guard page included.
  std::size_t length_;
  // Where the copied picture starts inside the mapping.
  std::uint8_t* bytes_;
};

// Fixture that gives each test its own main loop on a manual clock, so timed work moves only when
// the test advances the loop. It also provides a temporary folder that is removed afterwards.
class MovieTest : public ::testing::Test {
 protected:
  // Installs the loop as the main loop before any test code runs. Work posted to the main loop,
  // such as the player's picture changes, then runs only when the test drives `loop`.
  MovieTest() {
    RunLoop::setMain(loop);
    std::filesystem::create_directories(folder);
  }
  // Clears the main loop before the fixture's own loop is destroyed, then deletes every file the
  // test wrote.
  ~MovieTest() override {
    RunLoop::setMain(nullptr);
    std::filesystem::remove_all(folder);
  }

  // Writes a tiny movie of `pictures` pictures at 10 a second, so picture i sits at i * 0.1 s,
  // with an optional tone. The path is returned even if writing failed; the failure is recorded
  // only as a non-fatal expectation.
  std::string movie(const std::string& name, int width, int height, int pictures = 4,
                    const std::optional<TinyTone>& tone = std::nullopt) {
    const auto path = folder / name;
    EXPECT_TRUE(writeTinyMovie(path, width, height, pictures, 10, tone));
    return path.string();
  }

  // A movie of `pictures` pictures, each split down the middle: the left half in the n-th tiny movie colour, the
  // right half in the next. Rows read back with a wrong stride slant the edge.
  std::string halvesMovie(const std::string& name, int width, int height, int pictures) {
    const auto path = (folder / name).string();
    auto writer = MovieWriter::create(path, {.width = width, .height = height, .bitRate = 400'000});
    EXPECT_NE(writer, nullptr);
    // EXPECT_NE does not return, so the null writer is checked here before use. The caller still
    // gets a path, and opening it then fails.
    if (!writer) return path;
    // Picture i is stamped at i / 10.0 seconds, matching the 10-a-second tiny movies.
    for (int i = 0; i < pictures; ++i) EXPECT_TRUE(writer->write(halvesPicture(width, height, i), i / 10.0));
    EXPECT_TRUE(writer->finish());
    return path;
  }
  // Builds one RGBA row, left half then right half, and repeats it for every row. For odd widths
  // the left half is the smaller: width 7 gives 3 left pixels and 4 right.
  static Image halvesPicture(int width, int height, int picture) {
    Bytes row;
    for (int x = 0; x < width; ++x) {
      const Rgba colour = halfColour(picture, x < width / 2);
      row.insert(row.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    Bytes rgba;
    for (int y = 0; y < height; ++y) rgba.insert(rgba.end(), row.begin(), row.end());
    return Image(width, height, std::move(rgba));
  }
  // The left half takes palette colour n and the right half colour n + 1, wrapping at the end of
  // the palette, so consecutive pictures differ on both sides.
  static Rgba halfColour(int picture, bool left) {
    const auto& colours = tinyMovieColours();
    return colours[(picture + (left ? 0 : 1)) % colours.size()];
  }
  // Whether the first and the last row of a picture show the halves of the n-th picture of a halves movie.
  static bool showsHalves(const Image& image, int picture) {
    const int w = image.width();
    const int h = image.height();
    const Rgba left = halfColour(picture, true);
    const Rgba right = halfColour(picture, false);
    // Samples the middle of each half, at a quarter and three quarters of the width. It does so on
    // the top and bottom rows, where a slant built up over all the rows is largest.
    return nearColour(image.pixel(w / 4, 0), left) && nearColour(image.pixel(w * 3 / 4, 0), right) &&
           nearColour(image.pixel(w / 4, h - 1), left) && nearColour(image.pixel(w * 3 / 4, h - 1), right);
  }

  // Reads the two pictures of a halves movie: each of the size, each showing its halves.
  static void expectHalvesPictures(MovieReader& reader, int width, int height) {
    // An ASSERT failure on a missing frame returns only from this helper; the caller's later
    // checks still run.
    for (int i = 0; i < 2; ++i) {
      const auto frame = reader.nextFrame();
      ASSERT_TRUE(frame);
      EXPECT_EQ(frame->image->width(), width);
      EXPECT_EQ(frame->image->height(), height);
      EXPECT_TRUE(showsHalves(*frame->image, i)) << "picture " << i;
    }
  }

  // Runs the export to its end; the completion's thread is kept.
  Status exportTo(const std::shared_ptr<MovieExportSession>& session, const std::string& output) {
    session->setOutputPath(output);
    std::promise<std::thread::id> ended;
    // The completion may run on another thread, so it hands back its thread id through a promise.
    // `ended` is captured by reference, so it must live until get() returns, which this wait
    // ensures.
    session->exportAsynchronously([&ended] { ended.set_value(std::this_thread::get_id()); });
    completionThread = ended.get_future().get();
    return session->status();
  }

  // Every picture of the movie: its colour in the middle, its time and its size.
  struct Shown {
    Rgba middle;
    double time;
    int width;
    int height;
  };
  // Decodes every frame in order, keeping each frame's centre pixel, time and size. A file that
  // cannot be opened gives an empty list, which the tests see as a count mismatch.
  static std::vector<Shown> picturesOf(const std::string& path) {
    std::vector<Shown> shown;
    auto reader = MovieReader::open(path);
    if (!reader) return shown;
    while (auto frame = reader->nextFrame()) {
      const auto& image = *frame->image;
      shown.push_back({image.pixel(image.width() / 2, image.height() / 2), frame->time, image.width(), image.height()});
    }
    return shown;
  }

  // What the first channel of a movie's sound holds: where it starts and how long it lasts, when a tone sets in,
  // and the tone's pitch and loudness from a little after that to a little before the end.
  struct Heard {
    // Time of the first sound packet read.
    double start = 0;
    double length = 0;
    // Stays -1 when no sample exceeds 0.25 in magnitude.
    double onset = -1;
    double pitch = 0;
    // RMS of the measured window after the onset.
    double loudness = 0;
    // RMS of the samples up to 30 ms before the onset.
    double loudnessBefore = 0;
  };
  // Keeps only the first channel, then takes the onset as the first sample louder than 0.25. Pitch
  // is the count of zero crossings over a window from 50 ms after the onset to 50 ms before the
  // end, halved because a sine crosses zero twice per cycle. For a 440 Hz tone starting at 0.5 s
  // in a 1 s sound, the window is 0.4 s, holds about 352 crossings, and gives 352 / 2 / 0.4 = 440.
  static std::optional<Heard> soundOf(const std::string& path) {
    auto reader = MovieSoundReader::open(path);
    if (!reader) return std::nullopt;
    std::vector<float> samples;
    Heard heard;
    for (auto sound = reader->nextSound(); sound; sound = reader->nextSound()) {
      if (samples.empty()) heard.start = sound->time;
      // Samples are interleaved, so stepping by the channel count visits only channel 0.
      for (std::size_t i = 0; i < sound->samples.size(); i += sound->channels) samples.push_back(sound->samples[i]);
    }
    const double rate = reader->sampleRate();
    heard.length = samples.size() / rate;
    const auto loud =
        std::find_if(samples.begin(), samples.end(), [](float sample) { return std::abs(sample) > 0.25F; });
    // With no tone, the remaining fields keep their defaults: onset -1 and zero pitch and
    // loudness.
    if (loud == samples.end()) return heard;
    const auto onset = loud - samples.begin();
    heard.onset = heard.start + onset / rate;
    const auto from = onset + static_cast<long>(0.05 * rate);
    const auto to = static_cast<long>(samples.size()) - static_cast<long>(0.05 * rate);
    int crossings = 0;
    double energy = 0;
    for (auto i = from; i < to; ++i) {
      // `from` is at least 50 ms of samples past the onset, so i - 1 never goes below zero.
      crossings += (samples[i - 1] < 0) != (samples[i] < 0);
      energy += samples[i] * samples[i];
    }
    heard.pitch = crossings / 2.0 / ((to - from) / rate);
    // A sine of amplitude 0.5 gives an RMS of 0.5 / sqrt(2), which is the value the sound test
    // expects.
    heard.loudness = std::sqrt(energy / (to - from));
    // Stops 30 ms short of the onset, clamped at zero, so the samples just before the tone are
    // left out. An onset within 30 ms of the start leaves no quiet samples and a result of zero.
    const auto quietEnd = std::max(0L, onset - static_cast<long>(0.03 * rate));
    double quiet = 0;
    for (long i = 0; i < quietEnd; ++i) quiet += samples[i] * samples[i];
    heard.loudnessBefore = quietEnd > 0 ? std::sqrt(quiet / quietEnd) : 0;
    return heard;
  }

  // With no shared codecs this returns no streams, so the stream-count assertions fail instead of
  // dereferencing null.
  static std::vector<MovieStream> streamsOf(const std::string& path) {
    MovieCodecs* codecs = MovieCodecs::shared();
    return codecs ? codecs->streamsOf(path) : std::vector<MovieStream>{};
  }

  // Reads up to `count` bytes. A short or missing file leaves the rest as zero bytes, so the
  // comparison fails rather than throws.
  static std::string firstBytes(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes;
  }

  // Time moves only when the test advances the loop.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(clock);
  // Named by process id so that separate test processes never share a folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("movie-" + std::to_string(::getpid()));
  // Thread that ran the latest export completion, set by exportTo.
  std::thread::id completionThread;
};

// Four pictures come back in order at 0, 0.1, 0.2 and 0.3 s, in the first four palette colours,
// and opening a missing file gives null.
TEST_F(MovieTest, AWrittenMovieReadsBackItsPicturesInOrderAtTheirTimes) {
  const auto shown = picturesOf(movie("four.mov", 64, 48));
  ASSERT_EQ(shown.size(), 4u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(nearColour(shown[i].middle, tinyMovieColours()[i]));
    EXPECT_NEAR(shown[i].time, i * 0.1, 1e-3);
    EXPECT_EQ(shown[i].width, 64);
    EXPECT_EQ(shown[i].height, 48);
  }
  EXPECT_EQ(MovieReader::open((folder / "missing.mov").string()), nullptr);
}

TEST_F(MovieTest, EachPresetFitsThePicturesInItsBoxAsAQuickTimeMovieOnItsOwnThread) {
  // Each case is a preset, an input size and the expected output size. Size640x480 shrinks 800 x
  // 450 by 0.8 to 640 x 360 and leaves 160 x 120 alone. MediumQuality takes 800 x 450 to 480 x 270
  // and 640 x 480 to 480 x 360.
  const std::vector<std::tuple<Preset, int, int, int, int>> cases = {
      {Preset::Size640x480, 800, 450, 640, 360},   {Preset::Size640x480, 320, 640, 240, 480},
      {Preset::Size640x480, 160, 120, 160, 120},   {Preset::MediumQuality, 800, 450, 480, 270},
      {Preset::MediumQuality, 640, 480, 480, 360},
  };
  int n = 0;
  for (const auto& [preset, width, height, wantWidth, wantHeight] : cases) {
    SCOPED_TRACE(n);
    const auto output = (folder / ("out" + std::to_string(n) + ".mp4")).string();
    // The output name has already used n, so n++ here gives the input file the same index.
    auto session = MovieExportSession::create(movie("in" + std::to_string(n++) + ".mp4", width, height, 2), preset);
    ASSERT_EQ(exportTo(session, output), Status::Completed) << session->error();
    // The completion must come from a thread other than the test's.
    EXPECT_NE(completionThread, std::this_thread::get_id());
    // Bytes 4 to 11 hold the ftyp box type and its major brand, which must be QuickTime's even for
    // a .mp4 name.
    EXPECT_EQ(firstBytes(output, 12).substr(4), "ftypqt  ");
    const auto shown = picturesOf(output);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].width, wantWidth);
    EXPECT_EQ(shown[0].height, wantHeight);
    // Checking the second picture's colour shows a later frame survives scaling.
    EXPECT_TRUE(nearColour(shown[1].middle, tinyMovieColours()[1]));
    const auto streams = streamsOf(output);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].kind, MovieStream::Kind::Pictures);
    // The tiny input has no tone, so the output has no sound to open.
    EXPECT_EQ(MovieSoundReader::open(output), nullptr);
  }
}

TEST_F(MovieTest, AnExportKeepsTheSoundAsAacInStepWithThePictures) {
  // A second of ten pictures, silent for half of it, then a 440 Hz tone; AAC has no profile for 30000 a second.
  const std::vector<std::tuple<int, int, int>> cases = {{44'100, 1, 44'100}, {48'000, 2, 48'000}, {30'000, 1, 48'000}};
  int n = 0;
  for (const auto& [rate, channels, wantRate] : cases) {
    SCOPED_TRACE(n);
    const TinyTone tone{.frequency = 440, .sampleRate = rate, .channels = channels, .from = 0.5};
    const auto input = movie("in" + std::to_string(n) + ".mov", 64, 48, 10, tone);
    const auto output = (folder / ("out" + std::to_string(n++) + ".mov")).string();
    ASSERT_EQ(exportTo(MovieExportSession::create(input, Preset::Size640x480), output), Status::Completed);

    const auto streams = streamsOf(output);
    ASSERT_EQ(streams.size(), 2u);
    // Stream order in the output is not fixed, so each stream is picked by its kind.
    const auto sound = streams[0].kind == MovieStream::Kind::Sound ? streams[0] : streams[1];
    const auto pictures = streams[0].kind == MovieStream::Kind::Pictures ? streams[0] : streams[1];
    EXPECT_EQ(pictures.kind, MovieStream::Kind::Pictures);
    EXPECT_EQ(sound.kind, MovieStream::Kind::Sound);
    EXPECT_EQ(sound.codec, "aac");
    EXPECT_EQ(sound.sampleRate, wantRate);
    EXPECT_EQ(sound.channels, channels);
    // Sound must start with the pictures to within 10 ms, and both must last the one second of ten
    // pictures.
    EXPECT_NEAR(sound.start, pictures.start, 0.01);
    EXPECT_NEAR(sound.duration, 1.0, 0.03);
    EXPECT_NEAR(pictures.duration, 1.0, 0.03);

    // The same measurements on input and output show that the tone keeps its 0.5 s onset, 440 Hz
    // pitch and loudness through the re-encode, with near silence before it.
    for (const auto& path : {input, output}) {
      SCOPED_TRACE(path);
      const auto heard = soundOf(path);
      ASSERT_TRUE(heard);
      EXPECT_NEAR(heard->start, 0, 0.005);
      EXPECT_NEAR(heard->length, 1.0, 0.03);
      EXPECT_NEAR(heard->onset, 0.5, 0.01);
      EXPECT_NEAR(heard->pitch, 440, 5);
      EXPECT_NEAR(heard->loudness, 0.5 / std::sqrt(2), 0.05);
      EXPECT_LT(heard->loudnessBefore, 0.02);
    }
    const auto shown = picturesOf(output);
    ASSERT_EQ(shown.size(), 10u);
    // Picture 5 stays at 0.5 s, where the tone begins, so pictures and sound remain in step.
    EXPECT_NEAR(shown[5].time, 0.5, 1e-3);
  }
}

// The cases are a missing input, a file that is not a movie, an output path already taken, and an
// export cancelled before it starts.
TEST_F(MovieTest, AnExportThatFailsOrIsCancelledLeavesNoNewFile) {
  // Written through a temporary stream, which is flushed and closed at the end of the statement.
  std::ofstream(folder / "notes.dat") << "no movie";
  std::ofstream(folder / "taken.mov") << "kept";
  const auto input = movie("in.mov", 64, 48);
  struct Case {
    std::string input;
    std::string output;
    bool cancel;
    Status status;
  };
  const std::vector<Case> cases = {
      {(folder / "missing.mov").string(), (folder / "a.mov").string(), false, Status::Failed},
      {(folder / "notes.dat").string(), (folder / "b.mov").string(), false, Status::Failed},
      {input, (folder / "taken.mov").string(), false, Status::Failed},
      {input, (folder / "c.mov").string(), true, Status::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + " -> " + c.output);
    auto session = MovieExportSession::create(c.input, Preset::Size640x480);
    // Even when cancelled before exportAsynchronously, the session must still call its completion,
    // or exportTo would wait forever.
    if (c.cancel) session->cancelExport();
    EXPECT_EQ(exportTo(session, c.output), c.status);
    // Only a cancellation ends without an error message.
    EXPECT_EQ(session->error().empty(), c.status == Status::Cancelled);
  }
  // The file already at the taken path keeps its contents.
  EXPECT_EQ(firstBytes((folder / "taken.mov").string(), 4), "kept");
  // No failed or cancelled export leaves a partial output behind.
  for (const char* name : {"a.mov", "b.mov", "c.mov"}) EXPECT_FALSE(std::filesystem::exists(folder / name));
}

// Playing shows the first picture at once. Advancing the clock 0.1 s shows the second. A further
// 0.25 s, 0.35 s in all, passes the last picture at 0.3 s, so playback stops, holding that picture
// with the time at 0.3.
TEST_F(MovieTest, ThePlayerShowsEachPictureAtItsTimeOnTheLoopsClock) {
  auto player = std::make_shared<MoviePlayerView>(Rect{0, 0, 320, 240});
  player->setContentPath(movie("four.mov", 64, 48));
  // Aspect fit is the default scaling.
  EXPECT_EQ(player->scalingMode(), ContentMode::AspectFit);
  player->play();
  ASSERT_TRUE(player->isPlaying());
  ASSERT_NE(player->currentPicture(), nullptr);
  // (32, 24) is the centre of the 64 x 48 picture.
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[0]));
  // Running pending work without advancing the clock must not move playback past 0.
  loop->runUntilIdle();
  EXPECT_EQ(player->currentPlaybackTime(), 0);

  loop->advance(0.1);
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[1]));
  loop->advance(0.25);
  EXPECT_NEAR(player->currentPlaybackTime(), 0.3, 1e-3);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[3]));
  EXPECT_EQ(player->describe(), "stopped four.mov");
}

// After stop, a full second of clock time changes nothing. Playing again restarts at the first
// picture. A missing path stops playback and clears the picture, after which play does nothing.
TEST_F(MovieTest, StoppingHoldsThePictureAndPlayingAgainStartsOver) {
  auto player = std::make_shared<MoviePlayerView>(Rect{0, 0, 320, 240});
  player->setContentPath(movie("four.mov", 64, 48));
  player->play();
  loop->advance(0.1);
  player->stop();
  loop->advance(1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[1]));

  player->play();
  EXPECT_EQ(player->describe(), "playing four.mov");
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[0]));

  player->setContentPath((folder / "missing.mov").string());
  EXPECT_FALSE(player->isPlaying());
  player->play();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->currentPicture(), nullptr);
}

// Each size must decode to both pictures at its own size with straight halves, and then give no
// third frame.
TEST_F(MovieTest, PicturesOfEveryWidthReadBackWholeRowByRow) {
  for (const auto& size : kHalvesSizes) {
    SCOPED_TRACE(size.name());
    auto reader = MovieReader::open(halvesMovie(size.name() + ".mov", size.width, size.height, 2));
    ASSERT_NE(reader, nullptr);
    expectHalvesPictures(*reader, size.width, size.height);
    EXPECT_FALSE(reader->nextFrame());
  }
}

// The export fits each size into 640 x 480, and the halves must still be straight at the fitted
// size.
TEST_F(MovieTest, AnExportOfEveryWidthKeepsItsPicturesWhole) {
  for (const auto& size : kHalvesSizes) {
    SCOPED_TRACE(size.name());
    const auto input = halvesMovie(size.name() + ".mov", size.width, size.height, 2);
    const auto output = (folder / (size.name() + "-out.mov")).string();
    auto session = MovieExportSession::create(input, Preset::Size640x480);
    ASSERT_EQ(exportTo(session, output), Status::Completed) << session->error();
    auto reader = MovieReader::open(output);
    ASSERT_NE(reader, nullptr);
    expectHalvesPictures(*reader, size.fittedWidth, size.fittedHeight);
  }
}

// The player's picture shows straight halves for the first picture at play and for the second
// after 0.1 s, when two-picture playback has ended.
TEST_F(MovieTest, ThePlayerShowsMoviesOfEveryWidthWhole) {
  for (const auto& size : kHalvesSizes) {
    SCOPED_TRACE(size.name());
    auto player = std::make_shared<MoviePlayerView>(Rect{0, 0, 320, 240});
    player->setContentPath(halvesMovie(size.name() + ".mov", size.width, size.height, 2));
    player->play();
    ASSERT_NE(player->currentPicture(), nullptr);
    EXPECT_TRUE(showsHalves(*player->currentPicture(), 0));
    loop->advance(0.1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(showsHalves(*player->currentPicture(), 1));
  }
}

TEST_F(MovieTest, TheEncoderReadsAPictureOfAnyWidthOnlyWithinItsBytes) {
  // At these widths swscale reads up to 32 bytes past a picture's last row, which the sanitizer does not see in
  // FFmpeg's own code; the page after the picture faults instead.
  const std::vector<std::pair<int, int>> sizes = {{1, 1}, {7, 5}, {101, 75}, {201, 150}};
  for (const auto& [width, height] : sizes) {
    const auto name = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(name);
    // The encoder is opened at the even fitted size but fed the odd-sized picture, so it must
    // convert the size itself.
    const auto [evenWidth, evenHeight] = MovieExportSession::fittedSize(width, height, 640, 480);
    const auto path = (folder / (name + ".mov")).string();
    auto encoder =
        MovieCodecs::shared()->createEncoder(path, {.width = evenWidth, .height = evenHeight, .bitRate = 400'000});
    ASSERT_NE(encoder, nullptr);
    // The one-colour picture's tight RGBA rows, width * 4 bytes each (e.g. 7 * 4 = 28), are copied
    // against the guard page.
    const PictureBeforeAGuardPage picture(Image::filled(width, height, tinyMovieColours()[1])->rgba());
    // Any read past the picture's width * height * 4 bytes hits the guard page and crashes the
    // test.
    EXPECT_TRUE(encoder->write(picture.bytes(), width, height, 0));
    EXPECT_TRUE(encoder->finish());
    const auto shown = picturesOf(path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(nearColour(shown[0].middle, tinyMovieColours()[1]));
  }
}

// Fitting keeps the aspect ratio inside the box and rounds each side down to even. 101 x 75 needs
// no shrinking but becomes 100 x 74. 1 x 4000 is scaled to height 480, giving a width of 0.12,
// which is raised to the smallest even width, 2.
TEST(MovieExportSessionTest, FittedSizesAreEvenAndNeverLarger) {
  EXPECT_EQ(MovieExportSession::fittedSize(1920, 1080, 640, 480), std::make_pair(640, 360));
  EXPECT_EQ(MovieExportSession::fittedSize(101, 75, 640, 480), std::make_pair(100, 74));
  EXPECT_EQ(MovieExportSession::fittedSize(1, 4000, 640, 480), std::make_pair(2, 480));
}

}  // namespace
}  // namespace kit
