// Writing a screenshot's PNG: a write that fails says so and names the file, and leaves no partial file.
#include "../../support/TempFolder.h"

#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using testing_support::TempFolder;

// Writes one small image to good and bad paths and checks the reply, which is empty on success and
// the error text otherwise. The image is 2 by 2 with three bytes a pixel, so 12 bytes, each 200.
const std::vector<std::uint8_t> pixels(2 * 2 * 3, 200);

TEST(PngFileTest, WritesAWholePng) {
    TempFolder folder;
    const auto file = folder.path() / "shot.png";
    ASSERT_EQ(platform::writePngFile(file, 2, 2, pixels), "");
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(PngFileTest, AFailedWriteNamesTheFileAndWhy) {
    TempFolder folder;
    struct Case {
        std::filesystem::path file;
        std::string reply;
    };
    // On Linux /dev/full can be opened but refuses the data, so this case fails on writing, while
    // a missing folder fails on opening.
    for (const Case& c : {Case{"/dev/full", "cannot write /dev/full: No space left on device"},
                          Case{folder.path(), "cannot write " + folder.path().string() + ": Is a directory"},
                          Case{folder.path() / "no" / "shot.png",
                               "cannot write " + (folder.path() / "no" / "shot.png").string() +
                                   ": No such file or directory"}}) {
        EXPECT_EQ(platform::writePngFile(c.file, 2, 2, pixels), c.reply);
    }
    // Neither a file nor the missing "no" folder may have been created.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
