#include "CommonIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <variant>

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

// The kind of failure an error number stands for, as a user reads it.
const char* failureKind(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "does not exist";
        case EEXIST:
            return "already exists";
        case EACCES:
        case EPERM:
        case EROFS:
            return "permission denied";
        case EBUSY:
        case ETXTBSY:
            return "resource busy";
        case ENOSPC:
        case EDQUOT:
        case ENOMEM:
        case EMFILE:
        case ENFILE:
        case EAGAIN:
            return "resource exhausted";
        case EISDIR:
            return "inappropriate type";
        case EINVAL:
        case ENAMETOOLONG:
        case ELOOP:
            return "invalid argument";
        case EIO:
            return "hardware fault";
        case EINTR:
            return "interrupted";
        default:
            return "failed";
    }
}

}  // namespace

std::string describeFailure(const std::string& path, std::string_view operation, int error) {
    return path + ": " + std::string(operation) + ": " + failureKind(error) + " (" +
           std::strerror(error) + ")";
}

namespace {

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
        return errno == ENOENT ? std::nullopt
                               : std::optional(describeFailure(temporary, "lstat", errno));
    if (!S_ISREG(st.st_mode))
        return temporary + ": not a regular file (a link, folder or device has this name)";
    if (unlink(temporary.c_str()) != 0) return describeFailure(temporary, "unlink", errno);
    return std::nullopt;
}

// The folder part of a path: everything before its last slash ("/" for a file at the root,
// "." for a bare name).
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What name stands for once every symbolic link in its last component is followed, so that a
// save through a link replaces the file it points to and keeps the link.
struct Target {
    std::string path;
    std::optional<struct stat> existing;  // the regular file there now, when there is one
};

std::variant<Target, std::string> resolveTarget(const std::string& name) {
    constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links
    std::string path = name;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return Target{path, std::nullopt};
            return describeFailure(path, "lstat", errno);
        }
        if (S_ISREG(st.st_mode)) return Target{path, st};
        if (!S_ISLNK(st.st_mode)) return Target{path, std::nullopt};
        if (hops == kMaxLinks) return describeFailure(name, "following links", ELOOP);
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1,
                         '\0');
        ssize_t n = readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return describeFailure(path, "readlink", errno);
        if (static_cast<std::size_t>(n) >= link.size())
            return describeFailure(path, "readlink", ENAMETOOLONG);  // the link changed meanwhile
        link.resize(static_cast<std::size_t>(n));
        if (link.empty()) return describeFailure(path, "readlink", ENOENT);
        path = link.front() == '/' || path.find('/') == std::string::npos
                   ? link
                   : folderOf(path) + "/" + link;
    }
}

std::optional<std::string> writeAll(int fd, const std::string& temporary, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return describeFailure(temporary, "write", errno);
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

// The new file takes the old one's permission bits and, where the system lets us, its owner
// and group (the owner first: changing it would clear the bits again).
std::optional<std::string> takeIdentity(int fd, const std::string& temporary,
                                        const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0)
        ignoreResult([&] { return fchown(fd, static_cast<uid_t>(-1), old.st_gid); });
    if (fchmod(fd, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0)
        return describeFailure(temporary, "fchmod", errno);
    return std::nullopt;
}

// Creates the temporary file and writes the whole text to it, on disk. Until it is complete
// only its owner may read it when it replaces a file.
std::optional<std::string> writeTemporary(const std::string& temporary, std::string_view text,
                                          const std::optional<struct stat>& old) {
    if (auto failure = clearTemporary(temporary)) return failure;
    mode_t mode = old ? S_IRUSR | S_IWUSR : 0666;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return describeFailure(temporary, "open", errno);
    std::optional<std::string> failure = writeAll(fd, temporary, text);
    if (!failure && old) failure = takeIdentity(fd, temporary, *old);
    if (!failure && fsync(fd) != 0) failure = describeFailure(temporary, "fsync", errno);
    if (close(fd) != 0 && !failure) failure = describeFailure(temporary, "close", errno);
    return failure;
}

std::optional<std::string> syncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return describeFailure(folder, "open", errno);
    std::optional<std::string> failure;
    // A file system that cannot sync a folder says EINVAL; its renames are as safe as it gets.
    if (fsync(fd) != 0 && errno != EINVAL) failure = describeFailure(folder, "fsync", errno);
    close(fd);
    return failure;
}

}  // namespace

std::optional<std::string> safeWrite(const std::string& name, std::string_view text) {
    std::variant<Target, std::string> resolved = resolveTarget(name);
    if (const auto* failure = std::get_if<std::string>(&resolved)) return messageA(name, *failure);
    const Target& target = std::get<Target>(resolved);
    std::string temporary = target.path + ".tmp";
    if (auto failure = writeTemporary(temporary, text, target.existing))
        return messageA(name, *failure);
    if (std::rename(temporary.c_str(), target.path.c_str()) != 0)
        return messageB(target.path, temporary, describeFailure(target.path, "rename", errno));
    if (auto failure = syncFolder(folderOf(target.path))) return messageA(name, *failure);
    return std::nullopt;
}

std::string strictReadFile(const std::string& name) {
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Common::IOError(describeFailure(name, "open", errno));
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
            throw Common::IOError(describeFailure(name, "read", error));
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return content;
}

}  // namespace CommonIO
