#pragma once
// The indexed table of every text the user reads. Built-in English, replaceable by language files.
#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>

class TTextTable {
public:
    static constexpr int Text_Count = 1700;

    TTextTable() { Build_English_Texts(); }

    // Empties the table and fills all entries with the built-in English texts.
    void Build_English_Texts();
    const std::string& operator[](int index) const;  // an index outside the table gives ""
    void Set(int index, std::string text);           // an index outside the table is ignored

private:
    std::array<std::string, Text_Count> texts_;
};

// The one table of the run (user-interface thread only).
TTextTable& Texts();
// Entry `index` of the run's table, as UTF-8.
inline const std::string& Text(int index) { return Texts()[index]; }
// Entry `index` with each "%1", "%2", ... replaced by the value at that place in `values`, so a
// translation may put them where its language wants them.
std::string Text_Filled(int index, std::initializer_list<std::string> values);
