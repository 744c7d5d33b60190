/*
 * Works on files inside one folder held open as a descriptor, naming each file relative to it with
 * the *at system calls and not following links at those names. Write_New_File and Keep_Aside pick
 * fresh random names and retry while a name is taken; Rename replaces a name in one step, and Sync
 * then flushes the folder's entries. Lock takes an exclusive flock on the folder descriptor, held
 * until the object is destroyed. Operations returning a string give an empty one on success and
 * otherwise the system's reason text.
 */
#include "platform/folder_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace {

// Must be called right after the failing call, before anything else can change errno.
std::string Reason() { return std::strerror(errno); }

std::string Fresh_Name(const std::string& prefix, const char* suffix)
{
    // One generator per thread, seeded from the system's random source mixed with the process id.
    static thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = prefix;
    // Six characters from the 62 in the table (sizeof counts the closing null, hence the minus
    // one), e.g. prefix "pargen" and suffix ".tmp" can give "pargenk3Qz8A.tmp".
    for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
    return name + suffix;
}

// Tries fresh names until one is new; `attempt` returns the errno of its try (0 on success).
template <class Attempt>
int With_Fresh_Name(const std::string& prefix, const char* suffix, std::string& name, Attempt attempt)
{
    // Only EEXIST leads to another try; success or any other error ends the loop at once, and
    // after 100 taken names EEXIST is returned.
    for (int tries = 0; tries < 100; ++tries) {
        name = Fresh_Name(prefix, suffix);
        const int error = attempt(name);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

}  // namespace

TFolder::TFolder(const std::filesystem::path& path, bool refuse_link)
{
    // O_NOFOLLOW makes a link at the last part of the path fail to open instead of being followed.
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (refuse_link ? O_NOFOLLOW : 0));
    if (fd_ >= 0) return;
    error_ = Reason();
    std::error_code ec;
    // A refused link fails with a system reason that does not say it is a link, so the message is
    // replaced when the path is one.
    if (refuse_link && std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) error_ = "it is a link";
}

TFolder::~TFolder()
{
    if (fd_ >= 0) ::close(fd_);  // also lets go of the lock
}

TFolder::TEntry TFolder::Entry(const std::string& name) const
{
    TEntry entry;
    struct stat st {};
    // A missing name yields Missing with an empty Error; any other failure fills Error and also
    // leaves Kind as Missing.
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) entry.Error = Reason();
        return entry;
    }
    entry.Kind = S_ISREG(st.st_mode) ? TKind::File : S_ISLNK(st.st_mode) ? TKind::Link : TKind::Other;
    // Keeps the permission bits with setuid, setgid and sticky, and drops the file-type bits.
    entry.Mode = st.st_mode & 07777;
    return entry;
}

std::string TFolder::Check_Writable(const std::string& name) const
{
    // Append mode changes nothing in the file.
    const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NONBLOCK makes a named pipe without a reader fail at once instead of waiting, and
    // O_NOFOLLOW refuses a link at the name.
    if (fd < 0) return Reason();
    ::close(fd);
    return {};
}

std::string TFolder::Write_New_File(const std::string& prefix, std::string_view bytes, std::optional<unsigned> mode,
                                    std::string& name) const
{
    int fd = -1;
    const int opened = With_Fresh_Name(prefix, ".tmp", name, [&](const std::string& candidate) {
        // O_EXCL with O_CREAT fails with EEXIST when the name exists, which is what makes
        // With_Fresh_Name try another.
        fd = ::openat(fd_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return fd < 0 ? errno : 0;
    });
    if (opened != 0) {
        name.clear();
        return std::strerror(opened);
    }

    std::string failure;
    for (size_t done = 0; done < bytes.size() && failure.empty();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write cut short by a signal is retried, and a partial write continues from where it
        // stopped.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure = n < 0 ? Reason() : "nothing could be written";
        else done += static_cast<size_t>(n);
    }
    // The mode is set before fsync, so the flushed file already carries it.
    if (failure.empty() && mode && ::fchmod(fd, *mode) != 0) failure = Reason();
    if (failure.empty() && ::fsync(fd) != 0) failure = Reason();
    // The close result counts only if nothing failed earlier, so the first reason is the one
    // reported.
    if (::close(fd) != 0 && failure.empty()) failure = Reason();
    if (!failure.empty()) {
        // The partly written file is removed so no file is left behind on failure.
        Remove(name);
        name.clear();
    }
    return failure;
}

std::string TFolder::Keep_Aside(const std::string& from, const std::string& prefix, std::string& name,
                                bool& moved) const
{
    moved = false;
    int error = With_Fresh_Name(prefix, ".old", name, [&](const std::string& candidate) {
        // A hard link leaves `from` in place, so the old content stays reachable under both names.
        return ::linkat(fd_, from.c_str(), fd_, candidate.c_str(), 0) == 0 ? 0 : errno;
    });
    // These errors mean the file system offers no second name; `from` itself is then renamed, with
    // RENAME_NOREPLACE so a taken name fails with EEXIST and another is tried instead of being
    // overwritten.
    if (error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS) {
        moved = true;
        error = With_Fresh_Name(prefix, ".old", name, [&](const std::string& candidate) {
            return ::renameat2(fd_, from.c_str(), fd_, candidate.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        });
    }
    return error == 0 ? std::string() : std::strerror(error);
}

std::string TFolder::Rename(const std::string& from, const std::string& to) const
{
    // renameat replaces an existing `to` in one step.
    return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0 ? std::string() : Reason();
}

// The result of unlinkat is ignored.
void TFolder::Remove(const std::string& name) const { ::unlinkat(fd_, name.c_str(), 0); }

std::string TFolder::Lock() const
{
    // A wait interrupted by a signal is resumed; any other error is returned.
    while (::flock(fd_, LOCK_EX) != 0)
        if (errno != EINTR) return Reason();
    return {};
}

// The result of fsync is ignored.
void TFolder::Sync() const { ::fsync(fd_); }
