#include "CommonIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Common.h"
#include "TextForm.h"

namespace CommonIO {

namespace {

constexpr double kCmPerInch = 2.54;

double perInch(int ppi) {
    return static_cast<double>(ppi > 0 ? ppi : 96);
}

int truncated(double v) {
    if (std::isnan(v)) return 0;
    if (v <= -static_cast<double>(kPixelLimit)) return -kPixelLimit;
    if (v >= static_cast<double>(kPixelLimit)) return kPixelLimit;
    return static_cast<int>(v);  // the conversion truncates toward zero
}

}  // namespace

Size effectivePPI(const Size& ppi) {
    return {ppi.w > 0 ? ppi.w : 96, ppi.h > 0 ? ppi.h : 96};
}

int logicalToScreenX(const Size& ppi, double x) {
    return truncated(x * perInch(ppi.w) / kCmPerInch);
}
int logicalToScreenY(const Size& ppi, double y) {
    return truncated(y * perInch(ppi.h) / kCmPerInch);
}

Math::IntPoint logicalToScreenPoint(const Size& ppi, const Math::DoublePoint& p) {
    return {logicalToScreenX(ppi, p.x), logicalToScreenY(ppi, p.y)};
}

double screenToLogicalX(const Size& ppi, int x) {
    return static_cast<double>(x) / (perInch(ppi.w) / kCmPerInch);
}
double screenToLogicalY(const Size& ppi, int y) {
    return static_cast<double>(y) / (perInch(ppi.h) / kCmPerInch);
}

Math::DoublePoint screenToLogicalPoint(const Size& ppi, const Math::IntPoint& p) {
    return {screenToLogicalX(ppi, p.x), screenToLogicalY(ppi, p.y)};
}

namespace {

std::string describe(const std::string& file, const char* operation, int error) {
    return file + ": " + operation + ": " + std::strerror(error);
}

std::string messageA(const std::string& name, const std::string& reason) {
    return "Saving " + name + " failed.\n\nTechnical reason: " + reason +
           "\n\nTip: do you have write permissions and enough disk space?";
}

std::string messageB(const std::string& name, const std::string& temporary,
                     const std::string& reason) {
    return "The file has been saved to " + TextForm::showString(temporary) +
           "\nbut renaming it to " + TextForm::showString(name) +
           " failed.\n\nTechnical reason: " + reason;
}

// Removes a stale temporary file; a link, folder or device under that name is left alone and
// counts as a failure.
std::optional<std::string> clearTemporary(const std::string& temporary) {
    struct stat st;
    if (lstat(temporary.c_str(), &st) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(describe(temporary, "lstat", errno));
    if (!S_ISREG(st.st_mode))
        return temporary + ": not a regular file (a link, folder or device has this name)";
    if (unlink(temporary.c_str()) != 0) return describe(temporary, "unlink", errno);
    return std::nullopt;
}

std::optional<std::string> writeAll(int fd, const std::string& temporary, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return describe(temporary, "write", errno);
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    if (fsync(fd) != 0) return describe(temporary, "fsync", errno);
    return std::nullopt;
}

// Creates the temporary file and writes the whole text to it, on disk.
std::optional<std::string> writeTemporary(const std::string& temporary, std::string_view text) {
    if (auto failure = clearTemporary(temporary)) return failure;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return describe(temporary, "open", errno);
    std::optional<std::string> failure = writeAll(fd, temporary, text);
    if (close(fd) != 0 && !failure) failure = describe(temporary, "close", errno);
    return failure;
}

}  // namespace

std::optional<std::string> safeWrite(const std::string& name, std::string_view text) {
    std::string temporary = name + ".tmp";
    if (auto failure = writeTemporary(temporary, text)) return messageA(name, *failure);
    if (std::rename(temporary.c_str(), name.c_str()) != 0)
        return messageB(name, temporary, describe(name, "rename", errno));
    return std::nullopt;
}

std::string strictReadFile(const std::string& name) {
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Common::IOError(describe(name, "open", errno));
    std::string content;
    struct stat info {};
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            close(fd);
            throw Common::IOError(describe(name, "read", error));
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return content;
}

}  // namespace CommonIO
