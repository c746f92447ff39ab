/*
 * Checks clip loading from two sides: the sounds that ship with the program, and files that cannot
 * be decoded. The first test opens each .wav in the content folder directly with libsndfile and
 * compares the result with what AudioClips returns for the same name. The second fills a temporary
 * folder with bad files and reads the warnings from captured stderr, so its lookups have to happen
 * while the capture is on.
 */
#include "../core/EngineFixture.h"

#include "platform/audio/AudioClips.h"

#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Lower case words joined by single underscores: "explosion_big".
bool isClipFileName(const std::string& name) {
    // The empty check comes first because front() and back() need at least one character.
    if (name.empty() || name.front() == '_' || name.back() == '_' || name.find("__") != std::string::npos)
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

TEST(AudioClipsTest, EveryShippedSoundDecodesAsMono16BitAndIsListedInTheReadme) {
    const fs::path folder = fs::path(STAGSHIFT_SOURCE_CONTENT_DIR) / "audio";
    std::ifstream readmeFile(folder / "README.md");
    std::stringstream readme;
    readme << readmeFile.rdbuf();
    platform::AudioClips clips(folder);
    std::uintmax_t bytes = 0;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        ++count;
        bytes += entry.file_size();
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_TRUE(isClipFileName(name));
        // The backticks make the match exact: a readme that lists only door_open does not satisfy
        // a clip named door.
        EXPECT_THAT(readme.str(), HasSubstr("`" + name + "`"));

        // libsndfile wants the format to be zero before it opens a WAV for reading; sf_open then
        // fills in the struct.
        SF_INFO info{};
        SNDFILE* file = sf_open(entry.path().c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        sf_close(file);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(info.channels, 1);
        EXPECT_TRUE(info.samplerate == 22050 || info.samplerate == 44100) << info.samplerate;

        const platform::AudioClip* clip = clips.find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->seconds(), 0.0);
        EXPECT_EQ(static_cast<sf_count_t>(clip->frames()), info.frames);
    }
    // Keeps a folder without sounds from passing just because the loop had nothing to check.
    EXPECT_GE(count, 20);
    EXPECT_LT(bytes, 5u * 1024 * 1024);
}

TEST(AudioClipsTest, AFileThatIsNotSoundWarnsWithItsNameAndIsMissing) {
    testing_support::TempFolder folder;
    testing_support::writeFile(folder.path() / "broken.wav", "RIFF....WAVEnot really");
    testing_support::writeFile(folder.path() / "empty.wav", "");
    platform::AudioClips clips(folder.path());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(clips.find("broken"), nullptr);
    EXPECT_EQ(clips.length("empty"), 0.0);
    EXPECT_EQ(clips.find("broken"), nullptr); // remembered: no second warning
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("sound clip \"broken\" cannot be decoded from " +
                                  (folder.path() / "broken.wav").string()));
    EXPECT_THAT(errors, HasSubstr("sound clip \"empty\" cannot be decoded"));
    // The second search starts one character past the first hit, so npos means the name was
    // printed no more than once.
    EXPECT_EQ(errors.find("\"broken\"", errors.find("\"broken\"") + 1), std::string::npos) << errors;
}

} // namespace
