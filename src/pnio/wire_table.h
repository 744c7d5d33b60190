#pragma once
// Wire records declared once as tables of fields. The builder, the parser, the printed output and
// the tests of every frame of the context-management protocol go through these tables; no frame is
// written or read by hand-counted offsets.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TWire_Kind : uint8_t {
    Number,  // unsigned, shown in decimal
    Hex,     // unsigned, shown in hexadecimal (flags, types, ports)
    Mac,     // six bytes, shown aa:bb:cc:dd:ee:ff
    Uuid,    // sixteen bytes, kept in their big-endian (textual) order
    Text,    // characters; width 0: as many as the field before it says
    Bytes,   // raw bytes; width 0: the rest of the record's span
};

// Numbers of the DCE/RPC header and the NDR header follow the sender's data representation;
// everything inside the PROFINET blocks is big-endian.
enum class TByte_Order : uint8_t { Big, Little };

struct TWire_Field {
    std::string_view Name;
    uint32_t Width;  // bytes; 0 only for Text and Bytes (see TWire_Kind)
    TWire_Kind Kind = TWire_Kind::Number;
};

struct TWire_Table {
    std::string_view Name;
    std::span<const TWire_Field> Fields;
    bool Follows_Drep = false;  // numbers in the sender's byte order instead of big-endian

    // Throws std::logic_error for a name the table does not have: a fault of this program.
    size_t Index_Of(std::string_view field) const;
};

struct TWire_Value {
    uint64_t Number = 0;
    std::vector<uint8_t> Bytes;  // Mac, Uuid, Text, Bytes
};

// The values of one table's fields.
class TWire_Record {
public:
    explicit TWire_Record(const TWire_Table& table) : table_(&table), values_(table.Fields.size()) {}

    const TWire_Table& Table() const { return *table_; }
    uint64_t operator[](std::string_view field) const { return values_[table_->Index_Of(field)].Number; }
    const std::vector<uint8_t>& Bytes(std::string_view field) const { return values_[table_->Index_Of(field)].Bytes; }
    std::string Text(std::string_view field) const;

    TWire_Record& Set(std::string_view field, uint64_t number);
    TWire_Record& Set(std::string_view field, std::span<const uint8_t> bytes);
    TWire_Record& Set(std::string_view field, std::string_view text);

    const TWire_Value& Value(size_t index) const { return values_[index]; }
    TWire_Value& Value(size_t index) { return values_[index]; }

private:
    const TWire_Table* table_;
    std::vector<TWire_Value> values_;
};

// Appends the record's fields. Fixed-width byte fields are cut or zero-padded to their width.
void Write_Record(const TWire_Record& record, std::vector<uint8_t>& out, TByte_Order drep = TByte_Order::Big);

// Reads records one after another from a span, never past its end. The first failure stops
// every later read and names the table, the field and what was missing.
class TWire_Reader {
public:
    explicit TWire_Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Read(TWire_Record& record, TByte_Order drep = TByte_Order::Big);
    // The next `count` bytes as their own span; empty and failed when fewer are left.
    std::span<const uint8_t> Take(size_t count, std::string_view what);
    void Fail(std::string message);

    size_t Position() const { return position_; }
    size_t Left() const { return bytes_.size() - position_; }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    std::string error_;
};

// "Name: value" for each field, in table order, for printing a frame.
std::vector<std::string> Describe_Record(const TWire_Record& record);

std::string Format_Mac(std::span<const uint8_t> mac);
std::string Format_Uuid(std::span<const uint8_t> uuid);
std::string Format_Hex(uint64_t value, int digits);
