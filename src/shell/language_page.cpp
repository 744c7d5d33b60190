/*
 * Lists the language files of a folder, pages them six slots to a page for the Options screen,
 * finds each language's flag picture and reloads the text table for a picked language.
 * Create_Lang_List feeds TLangPage::Set_Languages, whose Slot_Language maps a visible slot back to
 * an index in that list; Language_Name and Flag_Picture then turn that entry into its language and
 * picture.
 */
#include "shell/language_page.h"

#include <algorithm>
#include <system_error>

#include "common/text_order.h"
#include "shell/language_file.h"

namespace fs = std::filesystem;

namespace {

bool Is_Ordinary_Writable_File(const fs::directory_entry& entry)
{
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link to a .lng file is left out; a status
    // error also drops the entry.
    const fs::file_status st = entry.symlink_status(ec);
    if (ec || !fs::is_regular_file(st)) return false;
    // Only the owner's write bit is tested, not the group or others bits.
    return (st.permissions() & fs::perms::owner_write) != fs::perms::none;
}

}  // namespace

std::vector<std::string> Create_Lang_List(const fs::path& language_dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(language_dir, ec);
    if (ec) return names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // An error while advancing ends the listing, keeping the names already found.
        if (ec) break;
        const std::string name = it->path().filename().string();
        // A bare ".lng" names no language.
        if (name.size() <= 4 || !name.ends_with(".lng")) continue;
        if (!Is_Ordinary_Writable_File(*it)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), Letters_Less);
    return names;
}

std::string Language_Name(const std::string& file_name)
{
    return file_name.size() < 4 ? std::string() : file_name.substr(0, file_name.size() - 4);
}

fs::path Flag_Picture(const fs::path& language_dir, const std::string& language)
{
    std::error_code ec;
    // The first of the two candidates that exists wins; the error_code keeps a missing folder from
    // throwing.
    for (const fs::path& candidate : {language_dir / (language + ".bmp"), language_dir / "DefaultFlag.bmp"})
        if (fs::is_regular_file(candidate, ec)) return candidate;
    return {};
}

void TLangPage::Set_Languages(std::vector<std::string> file_names)
{
    languages_ = std::move(file_names);
    show_page_ = 1;
}

// Rounds up: 13 languages give (13+5)/6 = 3 pages, and an empty list gives 0.
int TLangPage::Page_Count() const { return static_cast<int>((languages_.size() + 5) / 6); }

int TLangPage::Slots_Shown() const
{
    // Languages left from this page on, clamped to 0..6: page 3 of 13 gives 13 - 12 = 1 slot
    // shown.
    const long n = static_cast<long>(languages_.size()) - 6L * (show_page_ - 1);
    return static_cast<int>(std::clamp(n, 0L, 6L));
}

std::optional<size_t> TLangPage::Slot_Language(int k) const
{
    if (k < 1 || k > Slots_Shown()) return std::nullopt;
    // Slot 1 on page 3 maps to index 6*2 + 0 = 12.
    return static_cast<size_t>(6 * (show_page_ - 1) + k - 1);
}

void TLangPage::Next()
{
    // Moves on only while a further page exists, so the last page stays put.
    if (Page_Count() >= show_page_ + 1) ++show_page_;
}

void TLangPage::Previous()
{
    if (show_page_ - 1 > 0) --show_page_;
}

std::string Change_Language_Question(const std::string& from, const std::string& to)
{
    return Text(316) + from + Text(317) + to + Text(318);
}

void Load_Picked_Language(TWorkspace& ws, const std::string& language, TTextTable& table)
{
    const std::string kept = ws.Language;
    ws.Language = language;
    Load_Texts(ws, table);
    // Whatever Load_Texts left in ws.Language is overwritten here with the value kept before the
    // call.
    ws.Language = kept;
}
