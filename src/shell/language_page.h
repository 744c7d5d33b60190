#pragma once
// The language page of the Options screen: which language files exist, how they are paged six
// to a page, and the flag shown beside each.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/text_table.h"
#include "shell/workspace.h"

// File names ("Italiano.lng") of the ordinary *.lng files in `language_dir`, sorted by their letters
// without regard to case or accents ("Čeština" among the C's). Folders, links and read-only files are left out; a missing folder gives none.
std::vector<std::string> Create_Lang_List(const std::filesystem::path& language_dir);

// The language a list entry names: the file name without its last four characters.
std::string Language_Name(const std::string& file_name);

// Flag picture of `language`: "<language>.bmp", else "DefaultFlag.bmp", else empty (no picture).
std::filesystem::path Flag_Picture(const std::filesystem::path& language_dir, const std::string& language);

class TLangPage {
public:
    static constexpr int Slots_Per_Page = 6;

    void Set_Languages(std::vector<std::string> file_names);  // and back to page 1
    const std::vector<std::string>& Languages() const { return languages_; }

    int Show_Page() const { return show_page_; }
    int Page_Count() const;
    bool Previous_Visible() const { return show_page_ != 1; }
    bool Next_Visible() const { return show_page_ != Page_Count(); }
    // Slots 1..6 shown on the current page (the others are hidden).
    int Slots_Shown() const;
    // Index in Languages() of the language in slot k (1..6) of the current page.
    std::optional<size_t> Slot_Language(int k) const;

    void Next();
    void Previous();

private:
    std::vector<std::string> languages_;
    int show_page_ = 1;
};

// Text 316 + from + text 317 + to + text 318: the question asked before a language change.
std::string Change_Language_Question(const std::string& from, const std::string& to);

// Reloads `table` for `language` while leaving ws.Language as it was (it changes only when the
// Options screen is confirmed).
void Load_Picked_Language(TWorkspace& ws, const std::string& language, TTextTable& table = Texts());
