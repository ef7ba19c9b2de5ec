#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Common.h"
#include "CommonIO.h"

namespace fs = std::filesystem;

TEST(CommonIO, PixelsFromCentimetresTruncateTowardZero) {
    struct Case {
        double cm;
        int at96, at120;
    };
    const Case cases[] = {{0.0, 0, 0},      {0.2, 7, 9},      {1.0, 37, 47},    {2.54, 96, 120},
                          {9.0, 340, 425},  {12.7, 479, 600}, {15.0, 566, 708}, {25.4, 959, 1200},
                          {-1.0, -37, -47}, {-0.5, -18, -23}};
    for (const auto& c : cases) {
        EXPECT_EQ(CommonIO::logicalToScreenX({96, 120}, c.cm), c.at96) << c.cm;
        EXPECT_EQ(CommonIO::logicalToScreenY({96, 120}, c.cm), c.at120) << c.cm;
    }
    EXPECT_EQ(CommonIO::logicalToScreenPoint({96, 120}, {1.0, 1.0}), (Math::IntPoint{37, 47}));
}

TEST(CommonIO, CentimetresFromPixelsAreNotRounded) {
    const CommonIO::Size at96{96, 96}, at120{120, 120};
    EXPECT_DOUBLE_EQ(CommonIO::screenToLogicalX(at96, 37), 0.97895833333333333);
    EXPECT_EQ(CommonIO::screenToLogicalY(at96, 0), 0.0);
    EXPECT_EQ(CommonIO::logicalToScreenX(at96, CommonIO::screenToLogicalX(at96, 245)), 244);
    EXPECT_EQ(CommonIO::logicalToScreenX(at120, CommonIO::screenToLogicalX(at120, 31)), 30);
    EXPECT_EQ(CommonIO::logicalToScreenX(at96, CommonIO::screenToLogicalX(at96, 37)), 37);
    Math::DoublePoint p = CommonIO::screenToLogicalPoint({96, 120}, {96, 120});
    EXPECT_DOUBLE_EQ(p.x, 2.54);
    EXPECT_DOUBLE_EQ(p.y, 2.54);
}

TEST(CommonIO, ResolutionOfZeroOrLessCountsAs96) {
    EXPECT_EQ(CommonIO::logicalToScreenX({0, -5}, 1.0), 37);
    EXPECT_EQ(CommonIO::logicalToScreenY({0, -5}, 1.0), 37);
    EXPECT_DOUBLE_EQ(CommonIO::screenToLogicalX({-1, 0}, 96), 2.54);
    EXPECT_EQ(CommonIO::effectivePPI({0, 120}), (CommonIO::Size{96, 120}));
}

// Whatever number a file holds comes out within the pixel limit, so that sums, differences and
// doubles of pixel values, and a printer's scale over them, never overflow.
TEST(CommonIO, PixelsAreHeldWithinTheLimit) {
    const int limit = CommonIO::kPixelLimit;
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct {
        double cm;
        int pixels;
    } cases[] = {{NAN, 0},
                 {1e300, limit},
                 {-1e300, -limit},
                 {INFINITY, limit},
                 {-INFINITY, -limit},
                 {std::numeric_limits<double>::max(), limit},
                 {std::numeric_limits<double>::lowest(), -limit},
                 {-0.0, 0},
                 {tiny, 0},
                 {-tiny, 0},
                 {400000.0, 15118110},
                 {-400000.0, -15118110},
                 {500000.0, limit},
                 {-500000.0, -limit}};
    for (const auto& c : cases) {
        EXPECT_EQ(CommonIO::logicalToScreenX({96, 96}, c.cm), c.pixels) << c.cm;
        EXPECT_EQ(CommonIO::logicalToScreenY({96, 96}, c.cm), c.pixels) << c.cm;
    }
    EXPECT_EQ(CommonIO::logicalToScreenPoint({100000000, 1}, {1.0, 1e9}),
              (Math::IntPoint{limit, limit}));
}

class SafeWrite : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "safewriteXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static void put(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string get(const std::string& file) { return CommonIO::strictReadFile(file); }

    fs::path dir_;
};

TEST_F(SafeWrite, NewFile) {
    std::string name = path("plan.txt");
    EXPECT_EQ(CommonIO::safeWrite(name, "new text"), std::nullopt);
    EXPECT_EQ(get(name), "new text");
    EXPECT_FALSE(fs::exists(name + ".tmp"));
}

TEST_F(SafeWrite, OverAnExistingFileAndEmptyText) {
    std::string name = path("plan.txt");
    put(name, "old text that is longer");
    EXPECT_EQ(CommonIO::safeWrite(name, "new"), std::nullopt);
    EXPECT_EQ(get(name), "new");
    EXPECT_EQ(CommonIO::safeWrite(name, ""), std::nullopt);
    EXPECT_EQ(get(name), "");
    EXPECT_FALSE(fs::exists(name + ".tmp"));
}

TEST_F(SafeWrite, StaleTemporaryFileIsReplaced) {
    std::string name = path("plan.txt");
    put(name + ".tmp", "stale stale stale");
    EXPECT_EQ(CommonIO::safeWrite(name, "fresh"), std::nullopt);
    EXPECT_EQ(get(name), "fresh");
    EXPECT_FALSE(fs::exists(name + ".tmp"));
}

TEST_F(SafeWrite, LinkAtTheTemporaryNameIsNotFollowed) {
    std::string name = path("plan.txt"), victim = path("victim.txt");
    put(name, "old");
    put(victim, "precious");
    for (const std::string& target : {victim, path("missing.txt")}) {
        fs::remove(name + ".tmp");
        fs::create_symlink(target, name + ".tmp");
        auto message = CommonIO::safeWrite(name, "new");
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->rfind("Saving " + name + " failed.\n\nTechnical reason: ", 0), 0u);
        EXPECT_TRUE(fs::is_symlink(name + ".tmp"));
        EXPECT_EQ(get(victim), "precious");
        EXPECT_EQ(get(name), "old");
    }
    EXPECT_FALSE(fs::exists(path("missing.txt")));
}

TEST_F(SafeWrite, FolderAtTheTemporaryNameIsLeftAlone) {
    std::string name = path("plan.txt");
    fs::create_directory(name + ".tmp");
    put(name + ".tmp/inside", "x");
    EXPECT_TRUE(CommonIO::safeWrite(name, "new").has_value());
    EXPECT_EQ(get(name + ".tmp/inside"), "x");
    EXPECT_FALSE(fs::exists(name));
}

TEST_F(SafeWrite, MissingFolderGivesTheWriteMessage) {
    std::string name = path("no/such/folder/plan.txt");
    auto message = CommonIO::safeWrite(name, "text");
    ASSERT_TRUE(message.has_value());
    std::string start = "Saving " + name + " failed.\n\nTechnical reason: ";
    std::string tip = "\n\nTip: do you have write permissions and enough disk space?";
    EXPECT_EQ(message->rfind(start, 0), 0u) << *message;
    ASSERT_GT(message->size(), start.size() + tip.size());
    EXPECT_EQ(message->substr(message->size() - tip.size()), tip);
    std::string reason = message->substr(start.size(), message->size() - start.size() - tip.size());
    EXPECT_NE(reason.find(name + ".tmp"), std::string::npos) << reason;
    EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;
}

TEST_F(SafeWrite, FolderAtTheTargetGivesTheRenameMessageAndKeepsTheOldContent) {
    std::string name = path("we\"ird\\plan.txt");
    fs::create_directory(name);
    put(name + "/kept", "old");
    auto message = CommonIO::safeWrite(name, "the new text");
    ASSERT_TRUE(message.has_value());
    std::string quotedTmp = "\"" + dir_.string() + "/we\\\"ird\\\\plan.txt.tmp\"";
    std::string quotedName = "\"" + dir_.string() + "/we\\\"ird\\\\plan.txt\"";
    std::string start = "The file has been saved to " + quotedTmp + "\nbut renaming it to " +
                        quotedName + " failed.\n\nTechnical reason: ";
    EXPECT_EQ(message->rfind(start, 0), 0u) << *message;
    EXPECT_EQ(message->find("Tip:"), std::string::npos);
    EXPECT_EQ(get(name + "/kept"), "old");
    EXPECT_EQ(get(name + ".tmp"), "the new text");
}

TEST_F(SafeWrite, StrictReadFile) {
    std::string name = path("read.txt");
    put(name, std::string("a\0b\r\nc", 6));
    EXPECT_EQ(CommonIO::strictReadFile(name), std::string("a\0b\r\nc", 6));
    put(name, "");
    EXPECT_EQ(CommonIO::strictReadFile(name), "");
    for (const std::string& bad : {path("missing.txt"), dir_.string()}) {
        try {
            CommonIO::strictReadFile(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const Common::IOError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(bad + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(CommonIO, IgnoreResultRunsTheAction) {
    int runs = 0;
    CommonIO::ignoreResult([&] { return ++runs; });
    EXPECT_EQ(runs, 1);
}
