#pragma once
// Files of one open folder, reached by name relative to that folder. Nothing here follows a link
// at a file's name, so a link planted in the folder never redirects a write elsewhere.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class TFolder {
public:
    // Opens `path` as a folder; with `refuse_link`, a link at `path` itself is not followed.
    TFolder(const std::filesystem::path& path, bool refuse_link);
    ~TFolder();
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    // Empty when the folder is open, else the system's reason, or "it is a link" for a refused link.
    const std::string& Error() const { return error_; }

    enum class TKind { Missing, File, Link, Other };
    struct TEntry {
        TKind Kind = TKind::Missing;
        unsigned Mode = 0;  // permission bits of a file
        std::string Error;  // the entry could not be examined
    };
    // What `name` is, without following a link.
    TEntry Entry(const std::string& name) const;

    // Empty when the existing file `name` may be opened for writing (asked of the system, not
    // guessed from its mode); else the reason. The file is not changed.
    std::string Check_Writable(const std::string& name) const;

    // Creates a new file under a fresh name "<prefix>XXXXXX.tmp" that did not exist (never through
    // a link), writes `bytes`, gives it `mode` when set, and flushes it to the disk. Empty on
    // success with `name` set; else the reason, `name` empty and no file left.
    std::string Write_New_File(const std::string& prefix, std::string_view bytes, std::optional<unsigned> mode,
                               std::string& name) const;

    // A second name for the file `from` under a fresh name "<prefix>XXXXXX.old", or, where the
    // system has no such names, `from` moved there. Empty on success with `name` set.
    std::string Keep_Aside(const std::string& from, const std::string& prefix, std::string& name, bool& moved) const;

    // Replaces `to` with `from` in one step. Empty on success, else the reason.
    std::string Rename(const std::string& from, const std::string& to) const;
    void Remove(const std::string& name) const;

    // Waits for the exclusive lock of the folder, held until this object goes. Empty on success.
    std::string Lock() const;
    // Flushes the folder's names to the disk (after renames).
    void Sync() const;

private:
    int fd_ = -1;
    std::string error_;
};
