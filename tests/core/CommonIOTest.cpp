/*
 * Checks the conversions between centimetres and pixels, the safe write, the strict read and the
 * wording of failures. The safe write tests run in a temporary folder made anew for each test, and
 * judge a save by its returned message, the content left behind and the temporary file beside the
 * target. The sync test also relies on the wrapped fsync, which appends a record to gSynced and
 * looks up gWatched at that moment. Such a test has to empty the list and set the name before the
 * save, and clear the name after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "Common.h"
#include "CommonIO.h"

namespace fs = std::filesystem;

// The core tests link with fsync wrapped (tests/CMakeLists.txt), so that a test can see what the
// safe write syncs and what stood under a watched name at that moment.
namespace {

// One fsync call. The device and inode identify what was synced, since a descriptor number means
// nothing once it is closed; an inode number is unique only within its device.
struct Synced {
    dev_t device;
    ino_t inode;
    bool folder;
    ino_t watchedInode;  // what the watched name was then (0: nothing there)
};
// These are globals because the C wrapper has no access to a test's fixture. Records pile up
// across tests until one clears the list.
std::vector<Synced> gSynced;
std::string gWatched;

}  // namespace

// With the linker's wrap option, calls to fsync land in __wrap_fsync, and __real_fsync reaches the
// system's own function.
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
    struct stat st {
    }, watched{};
    // stat follows links, so the watched inode is that of the file finally reached. If fstat
    // fails, nothing is recorded, but the call still goes on to the real fsync.
    if (fstat(fd, &st) == 0)
        gSynced.push_back(
            {st.st_dev, st.st_ino, S_ISDIR(st.st_mode),
             !gWatched.empty() && stat(gWatched.c_str(), &watched) == 0 ? watched.st_ino : 0});
    // The real call comes last, so the caller gets its result and errno unchanged.
    return __real_fsync(fd);
}

TEST(CommonIO, PixelsFromCentimetresTruncateTowardZero) {
    struct Case {
        double cm;
        int at96, at120;
    };
    // A length becomes cm * ppi / 2.54 pixels with the fraction dropped: 1 cm at 96 is 37.795, so
    // 37, and -1 cm gives -37 where rounding down would give -38. At 96, 12.7 and 25.4 cm are 480
    // and 960 on paper, but the floating-point result falls just short, hence 479 and 959.
    const Case cases[] = {{0.0, 0, 0},      {0.2, 7, 9},      {1.0, 37, 47},    {2.54, 96, 120},
                          {9.0, 340, 425},  {12.7, 479, 600}, {15.0, 566, 708}, {25.4, 959, 1200},
                          {-1.0, -37, -47}, {-0.5, -18, -23}};
    for (const auto& c : cases) {
        // The size holds a resolution for each axis: X uses the first number and Y the second, so
        // a mix-up of the axes shows here.
        EXPECT_EQ(CommonIO::logicalToScreenX({96, 120}, c.cm), c.at96) << c.cm;
        EXPECT_EQ(CommonIO::logicalToScreenY({96, 120}, c.cm), c.at120) << c.cm;
    }
    EXPECT_EQ(CommonIO::logicalToScreenPoint({96, 120}, {1.0, 1.0}), (Math::IntPoint{37, 47}));
}

TEST(CommonIO, CentimetresFromPixelsAreNotRounded) {
    const CommonIO::Size at96{96, 96}, at120{120, 120};
    // 37 * 2.54 / 96 keeps its fraction.
    EXPECT_DOUBLE_EQ(CommonIO::screenToLogicalX(at96, 37), 0.97895833333333333);
    EXPECT_EQ(CommonIO::screenToLogicalY(at96, 0), 0.0);
    // Going to centimetres and back is not exact: the product can land just below the whole number
    // and lose a pixel when truncated, as 245 does at 96 and 31 at 120, while 37 survives.
    EXPECT_EQ(CommonIO::logicalToScreenX(at96, CommonIO::screenToLogicalX(at96, 245)), 244);
    EXPECT_EQ(CommonIO::logicalToScreenX(at120, CommonIO::screenToLogicalX(at120, 31)), 30);
    EXPECT_EQ(CommonIO::logicalToScreenX(at96, CommonIO::screenToLogicalX(at96, 37)), 37);
    Math::DoublePoint p = CommonIO::screenToLogicalPoint({96, 120}, {96, 120});
    EXPECT_DOUBLE_EQ(p.x, 2.54);
    EXPECT_DOUBLE_EQ(p.y, 2.54);
}

TEST(CommonIO, ResolutionOfZeroOrLessCountsAs96) {
    // Each axis is replaced on its own, so {0, 120} becomes {96, 120} and the good half is kept.
    EXPECT_EQ(CommonIO::logicalToScreenX({0, -5}, 1.0), 37);
    EXPECT_EQ(CommonIO::logicalToScreenY({0, -5}, 1.0), 37);
    EXPECT_DOUBLE_EQ(CommonIO::screenToLogicalX({-1, 0}, 96), 2.54);
    EXPECT_EQ(CommonIO::effectivePPI({0, 120}), (CommonIO::Size{96, 120}));
}

// Whatever number a file holds comes out within the pixel limit, so that sums, differences and
// doubles of pixel values, and a printer's scale over them, never overflow.
TEST(CommonIO, PixelsAreHeldWithinTheLimit) {
    const int limit = CommonIO::kPixelLimit;
    // The smallest positive double; it must come out as 0 pixels and not upset the range check.
    const double tiny = std::numeric_limits<double>::denorm_min();
    // Converting NaN or an out-of-range double to int is undefined in C++, so the value has to be
    // held before the conversion. At 96, 400000 cm is 15118110 pixels and still passes unchanged,
    // while 500000 cm would be about 18.9 million and is held at the limit.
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
    // The two axes pass the limit for different reasons: X through a huge resolution, Y through a
    // huge length.
    EXPECT_EQ(CommonIO::logicalToScreenPoint({100000000, 1}, {1.0, 1e9}),
              (Math::IntPoint{limit, limit}));
}

// Gives each test its own folder, so a temporary file that one test leaves behind cannot affect
// the next.
class SafeWrite : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "safewriteXXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the string must be writable, and dir_ may
        // take it only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static void put(const std::string& file, const std::string& text) {
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the text is in the file when put returns. Binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file throws here, so it cannot pass for an empty one.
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
    // The old text is longer than the new one, so a write in place without truncation would leave
    // a tail behind.
    put(name, "old text that is longer");
    EXPECT_EQ(CommonIO::safeWrite(name, "new"), std::nullopt);
    EXPECT_EQ(get(name), "new");
    EXPECT_EQ(CommonIO::safeWrite(name, ""), std::nullopt);
    EXPECT_EQ(get(name), "");
    EXPECT_FALSE(fs::exists(name + ".tmp"));
}

TEST_F(SafeWrite, StaleTemporaryFileIsReplaced) {
    std::string name = path("plan.txt");
    // An ordinary file at the temporary name, longer than the new text, is no obstacle and must
    // leave no trace in the result.
    put(name + ".tmp", "stale stale stale");
    EXPECT_EQ(CommonIO::safeWrite(name, "fresh"), std::nullopt);
    EXPECT_EQ(get(name), "fresh");
    EXPECT_FALSE(fs::exists(name + ".tmp"));
}

TEST_F(SafeWrite, LinkAtTheTemporaryNameIsNotFollowed) {
    std::string name = path("plan.txt"), victim = path("victim.txt");
    put(name, "old");
    put(victim, "precious");
    // Writing through the first link would overwrite the victim; writing through the second would
    // create missing.txt, which is checked after the loop.
    for (const std::string& target : {victim, path("missing.txt")}) {
        // This removes the link and not what it points to; in the first round there is nothing to
        // remove, which is no error.
        fs::remove(name + ".tmp");
        fs::create_symlink(target, name + ".tmp");
        auto message = CommonIO::safeWrite(name, "new");
        ASSERT_TRUE(message.has_value());
        // rfind with position 0 can match only at the start, so this is a test for a prefix.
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
    // With a file inside, the folder cannot be removed by a plain unlink or rmdir.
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
    // This keeps the unsigned subtractions below from wrapping, and proves that a reason stands
    // between start and tip.
    ASSERT_GT(message->size(), start.size() + tip.size());
    EXPECT_EQ(message->substr(message->size() - tip.size()), tip);
    std::string reason = message->substr(start.size(), message->size() - start.size() - tip.size());
    // The reason names the temporary file, since that is the one that could not be opened.
    EXPECT_NE(reason.find(name + ".tmp"), std::string::npos) << reason;
    EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;
}

TEST_F(SafeWrite, FolderAtTheTargetGivesTheRenameMessageAndKeepsTheOldContent) {
    // The quote and the backslash show that this message prints paths quoted and escaped, unlike
    // the write message, which shows the name bare.
    std::string name = path("we\"ird\\plan.txt");
    // A file cannot be renamed onto a folder, so the write succeeds and the rename is the step
    // that fails.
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
    // The temporary file stays after a failed rename, because it holds the only saved copy of the
    // new text.
    EXPECT_EQ(get(name + ".tmp"), "the new text");
}

namespace {

// The mask drops the file type and leaves the permission bits with setuid, setgid and sticky. A
// link gives the mode of its target.
mode_t modeOf(const std::string& file) {
    struct stat st {};
    // ASSERT needs a void function, so a failure is only recorded here and the zeroed struct
    // yields 0.
    EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// A rename keeps the inode, so this number tells whether two names, at different moments, stood
// for the same file.
ino_t inodeOf(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
    return st.st_ino;
}

}  // namespace

TEST_F(SafeWrite, AReplacedFileKeepsItsPermissionBits) {
    std::string name = path("plan.txt");
    // The file that takes the name is a new one, so the bits have to be carried over. With 0444
    // the old file cannot be opened for writing by an ordinary user, yet it can be replaced.
    for (mode_t mode : {0600, 0640, 0604, 0444, 0755, 0000}) {
        put(name, "old");
        ASSERT_EQ(chmod(name.c_str(), mode), 0);
        EXPECT_EQ(CommonIO::safeWrite(name, "new"), std::nullopt) << std::oct << mode;
        EXPECT_EQ(modeOf(name), mode) << std::oct << mode;
        EXPECT_EQ(get(name), "new") << std::oct << mode;
        // Without the owner's write bit, put could not open the file in the next round.
        ASSERT_EQ(chmod(name.c_str(), 0600), 0);
    }
}

TEST_F(SafeWrite, ANewFileGetsTheUsualPermissionBits) {
    // A new file starts from 0666, and 0666 without 027 is 0640. The mask belongs to the whole
    // process, so it is put back before the check.
    mode_t mask = umask(027);
    std::string name = path("fresh.txt");
    EXPECT_EQ(CommonIO::safeWrite(name, "text"), std::nullopt);
    umask(mask);
    EXPECT_EQ(modeOf(name), 0640u);
}

TEST_F(SafeWrite, ALinkIsFollowedAndItsTargetReplacedInTheTargetsFolder) {
    fs::create_directories(dir_ / "real" / "deeper");
    fs::create_directories(dir_ / "links");
    const std::string target = path("real/deeper/plan.txt");
    struct Case {
        std::string link;
        std::string pointsTo;  // as the link holds it
    };
    // A relative target counts from the folder of the link, not from the working directory: the
    // second link climbs out of links, and the last one resolves to links/relative.
    const Case cases[] = {
        {path("links/absolute"), target},
        {path("links/relative"), "../real/deeper/plan.txt"},
        {path("real/sibling"), "deeper/plan.txt"},
        {path("links/chain"), "relative"},  // a link to a link
    };
    for (const Case& c : cases) fs::create_symlink(c.pointsTo, c.link);
    int round = 0;
    for (const Case& c : cases) {
        put(target, "old");
        ASSERT_EQ(chmod(target.c_str(), 0640), 0);
        std::string text = "new text " + std::to_string(++round);
        EXPECT_EQ(CommonIO::safeWrite(c.link, text), std::nullopt) << c.link;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.link;
        // read_symlink gives the stored text unresolved, so this shows that the link was not
        // rewritten.
        EXPECT_EQ(fs::read_symlink(c.link).string(), c.pointsTo);
        EXPECT_EQ(get(target), text) << c.link;
        EXPECT_EQ(modeOf(target), 0640u) << c.link;
        // No temporary file may remain beside the target or beside the link.
        EXPECT_FALSE(fs::exists(target + ".tmp")) << c.link;
        EXPECT_FALSE(fs::exists(c.link + ".tmp")) << c.link;
    }
}

TEST_F(SafeWrite, ALinkToNothingCreatesItsTarget) {
    fs::create_directory(dir_ / "real");
    std::string link = path("link"), target = path("real/new.txt");
    // The folder exists but the file does not, so resolving the link must not demand that its end
    // exists.
    fs::create_symlink("real/new.txt", link);
    EXPECT_EQ(CommonIO::safeWrite(link, "text"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(get(target), "text");
}

TEST_F(SafeWrite, ALoopOfLinksGivesTheWriteMessage) {
    std::string a = path("a"), b = path("b");
    // A link may point to a name that does not exist yet, which lets the loop be closed by the
    // second call.
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    auto message = CommonIO::safeWrite(a, "text");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind("Saving " + a + " failed.\n\nTechnical reason: ", 0), 0u) << *message;
    EXPECT_NE(message->find("Too many levels of symbolic links"), std::string::npos) << *message;
    EXPECT_TRUE(fs::is_symlink(a));
    EXPECT_TRUE(fs::is_symlink(b));
}

// A power cut right after the save must not lose the rename: the folder that holds the new name
// is synced once the new file stands under that name.
TEST_F(SafeWrite, TheFolderIsSyncedAfterTheRename) {
    fs::create_directory(dir_ / "real");
    const std::string link = path("link"), target = path("real/plan.txt");
    fs::create_symlink("real/plan.txt", link);
    // Saved once by its own name and once through the link: both times the folder to sync is the
    // target's, not the one that holds the link.
    for (const std::string& name : {target, link}) {
        put(target, "old");
        // This drops the records of earlier saves, so that front and back below belong to this
        // save alone.
        gSynced.clear();
        gWatched = target;
        auto message = CommonIO::safeWrite(name, "new");
        gWatched.clear();
        ASSERT_EQ(message, std::nullopt) << name;
        struct stat folder {};
        ASSERT_EQ(stat(path("real").c_str(), &folder), 0);
        ASSERT_FALSE(gSynced.empty()) << name;
        const Synced& last = gSynced.back();
        EXPECT_TRUE(last.folder) << name;
        EXPECT_EQ(last.device, folder.st_dev) << name;
        EXPECT_EQ(last.inode, folder.st_ino) << name;
        // Before the rename the target still had the old file's inode, so equality proves that the
        // new file already stood there when the folder was synced.
        EXPECT_EQ(last.watchedInode, inodeOf(target)) << "synced before the rename: " << name;
        const Synced& file = gSynced.front();
        EXPECT_FALSE(file.folder) << name;
        // The file was synced under its temporary name, but its inode came along with the rename
        // and can be compared now.
        EXPECT_EQ(file.inode, inodeOf(target)) << "the new file itself is synced first: " << name;
    }
}

TEST_F(SafeWrite, StrictReadFile) {
    std::string name = path("read.txt");
    // The length is given because a plain C string would end at the NUL. The NUL and the carriage
    // return must both come back unchanged.
    put(name, std::string("a\0b\r\nc", 6));
    EXPECT_EQ(CommonIO::strictReadFile(name), std::string("a\0b\r\nc", 6));
    put(name, "");
    EXPECT_EQ(CommonIO::strictReadFile(name), "");
    const std::string missing = path("missing.txt");
    const std::string folder = dir_.string();
    struct Case {
        std::string file, description;
    };
    // A missing file fails at open, but a folder can be opened for reading and fails only at the
    // first read, so the two name different operations.
    for (const Case& c :
         {Case{missing, missing + ": open: does not exist (No such file or directory)"},
          Case{folder, folder + ": read: inappropriate type (Is a directory)"}}) {
        try {
            CommonIO::strictReadFile(c.file);
            // Reached only when no error was thrown.
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const Common::IOError& e) {
            EXPECT_EQ(std::string(e.what()), c.description);
        }
    }
}

// The path, the operation, the kind of failure, and the system's text in parentheses.
TEST(CommonIO, FailureDescriptionsNameTheKindOfFailure) {
    struct Case {
        int error;
        std::string kind;
    };
    // Several error numbers share a kind, and one without a kind of its own, such as EXDEV, is
    // plainly "failed". The text in parentheses is taken from strerror at run time, so the test
    // does not depend on its wording.
    for (const Case& c : {Case{ENOENT, "does not exist"}, Case{ENOTDIR, "does not exist"},
                          Case{EACCES, "permission denied"}, Case{EROFS, "permission denied"},
                          Case{EEXIST, "already exists"}, Case{EISDIR, "inappropriate type"},
                          Case{ENOSPC, "resource exhausted"}, Case{EBUSY, "resource busy"},
                          Case{EIO, "hardware fault"}, Case{EXDEV, "failed"}})
        EXPECT_EQ(CommonIO::describeFailure("/a b/c.txt", "open", c.error),
                  "/a b/c.txt: open: " + c.kind + " (" + std::strerror(c.error) + ")");
}

TEST(CommonIO, IgnoreResultRunsTheAction) {
    int runs = 0;
    CommonIO::ignoreResult([&] { return ++runs; });
    EXPECT_EQ(runs, 1);
}
