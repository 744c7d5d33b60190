/*
 * Checks how TPROFINET_Area lays its tables out in bank 2. Reset_PROFINET_Tables empties them.
 * Assign_Addresses then fixes every address and the total size from a base, and Put_PROFINET_Area
 * writes exactly that many bytes through a TByte_Writer. The helper put runs these steps in that
 * order and keeps the written bank, so tests can follow the stored little-endian addresses from
 * the header down to each record. Further tests cover the bare area's size, Dump_Bank2 reading the
 * result, and the sizes Assign_Addresses refuses.
 */
#include <gtest/gtest.h>

#include "image/image_dump.h"
#include "image/profinet_area.h"

namespace pl = profinet_layout;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr uint32_t Base = image_layout::PROFINET_Area_Address;

// Tables as the device builders would leave them: a few entries at scattered positions.
TPROFINET_Area filled_area()
{
    TPROFINET_Area area;
    area.Reset_PROFINET_Tables();
    auto& rule = area.Rules[0];
    rule.IP_Address = {10, 0, 0, 7};
    rule.PROFINET_Device_Name = "io-dev";
    rule.PROFINET_Len_In = 6;
    rule.PROFINET_Len_Out = 2;
    // Reduction 4 goes in the high 16 bits and send clock 32 in the low 16 bits, as
    // Build_Master_Rule stores them.
    rule.Time_Poll = 4 * 65536 + 32;
    // The last three values of an entry are Quantity, Offset and Options, read back below at entry
    // offsets 4, 8 and 12.
    rule.Pos_In_Arr = {{0, 1, 0, 1}, {0, 5, 1, 1}};
    rule.Pos_Out_Arr = {{0, 1, 0, 0}};
    area.Rules[3].Pos_In_Arr = {{0, 2, 6, 4}};

    TData_Prm_Description record;
    record.API = 0x1234;
    record.Slot = 1;
    record.Subslot = 1;
    record.Index = 0x10;
    record.Data = {1, 2, 3};
    area.Parameter_Records[0].Entries.push_back(record);

    TESMB_API_Description slot;
    slot.NumerofApi = 1;
    slot.Data = {0, 0, 0, 0, 0, 1};
    area.Expected_Submodules[1].Entries.push_back(slot);

    for (const uint16_t kind : {1, 2}) {
        TIOCR_API_Description relation;
        relation.IOCR = kind;
        relation.FrameID = 0x8000;
        relation.Num_Api = 1;
        // Relation 1 carries four bytes of 1 and relation 2 six bytes of 2, so the dump line below
        // can tell them apart.
        relation.Data.assign(kind == 1 ? 4 : 6, kind);
        area.IO_Relations[0].Entries.push_back(relation);
    }
    return area;
}

struct TPut_Area {
    Bytes bank;
    uint64_t size = 0;
    std::string error;
    // Image addresses become bank indexes by subtracting Bank2_Address.
    uint32_t Le(uint32_t address, uint32_t width = 4) const
    {
        return static_cast<uint32_t>(Get_Le(bank, address - image_layout::Bank2_Address, width));
    }
};

TPut_Area put(TPROFINET_Area& area)
{
    TPut_Area out;
    // Assign_Addresses must run first: it fixes each table's address and the size the writer is
    // then held to.
    out.error = area.Assign_Addresses(Base, out.size);
    std::vector<uint8_t> buffer(image_layout::Bank_Capacity);
    // Writing starts at SNMP_Records_Size, so the bank bytes before the area stay zero.
    TByte_Writer writer(buffer, image_layout::SNMP_Records_Size);
    area.Put_PROFINET_Area(writer);
    EXPECT_FALSE(writer.Overflow());
    EXPECT_EQ(writer.Position() - image_layout::SNMP_Records_Size, out.size);
    // The bank is cut at the last written byte, so nothing past the area can be read as part of
    // it.
    buffer.resize(writer.Position());
    out.bank = std::move(buffer);
    return out;
}

}  // namespace

TEST(ProfinetArea, EmptyTablesGiveTheBareArea)
{
    TPROFINET_Area area;
    area.Reset_PROFINET_Tables();
    const TPut_Area out = put(area);
    EXPECT_EQ(out.error, "");
    // 16 header bytes, 560 for ten 56-byte rules, 320 for twenty lists holding only their 16-byte
    // 0xFF end, then three tables of 80 bytes each (ten list addresses and ten closing zero
    // words): 1136.
    EXPECT_EQ(out.size, 1136u);
    EXPECT_EQ(out.size, pl::Empty_Area_Size);
    // 0x380 is 16 + 560 + 320, and each following table starts 0x50 (80 bytes) further on.
    EXPECT_EQ(area.Header, (std::array<uint32_t, 4>{Base + 0x10, Base + 0x380, Base + 0x3D0, Base + 0x420}));
}

TEST(ProfinetArea, AddressesLeadToWhatIsWrittenThere)
{
    TPROFINET_Area area = filled_area();
    const TPut_Area out = put(area);
    ASSERT_EQ(out.error, "");
    // Lists of 2+1, 1+0 records and 1+0 for rule 3 instead of 0+0; entries of 14+3, 4+6, 18+4 and 18+6.
    EXPECT_EQ(out.size, 1136u + 3 * 16 + 16 + (4 + 17) + (4 + 10) + (8 + 22 + 24));
    // 384 is the 320 bytes of end marks plus four 16-byte records, three of rule 0 and one of rule
    // 3.
    EXPECT_EQ(area.Header[1], Base + 576 + 384);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(out.Le(Base + 4 * static_cast<uint32_t>(i)), area.Header[i]);

    // Rule 0, read back from the image.
    const uint32_t rule0 = out.Le(Base);
    EXPECT_EQ(rule0, Base + 16);
    EXPECT_EQ(out.Le(rule0), 0x0700000Au);  // 10.0.0.7, first octet first
    EXPECT_EQ(out.Le(rule0 + 12), 0x642D6F69u);  // "io-d"
    // The rule keeps its IP at 0, its list addresses at 4 and 8, its name from 12, its two 16-bit
    // lengths at 44 and 46, and Time_Poll at 48, in 56 bytes.
    EXPECT_EQ(out.Le(rule0 + 44, 2), 6u);
    EXPECT_EQ(out.Le(rule0 + 46, 2), 2u);
    EXPECT_EQ(out.Le(rule0 + 48), 4u * 65536 + 32);

    // Each rule's lists: its records, then 16 bytes of 0xFF.
    for (uint32_t r = 0; r < 10; ++r) {
        const uint32_t rule = Base + 16 + 56 * r;
        const auto& source = area.Rules[r];
        for (const auto& [field, list] : {std::pair{4u, &source.Pos_In_Arr}, std::pair{8u, &source.Pos_Out_Arr}}) {
            const uint32_t at = out.Le(rule + field);
            for (size_t i = 0; i < list->size(); ++i) {
                const uint32_t entry = at + 16 * static_cast<uint32_t>(i);
                EXPECT_EQ(out.Le(entry + 4), (*list)[i].Quantity) << "rule " << r;
                EXPECT_EQ(out.Le(entry + 8), (*list)[i].Offset) << "rule " << r;
                EXPECT_EQ(out.Le(entry + 12), (*list)[i].Options) << "rule " << r;
            }
            const uint32_t end = at + 16 * static_cast<uint32_t>(list->size());
            for (uint32_t k = 0; k < 16; k += 4) EXPECT_EQ(out.Le(end + k), 0xFFFFFFFFu) << "rule " << r;
        }
    }

    // Parameter record of device 0: table -> device list -> record, then the list's closing 0.
    const uint32_t list0 = out.Le(area.Header[1]);
    const uint32_t record = out.Le(list0);
    EXPECT_EQ(out.Le(list0 + 4), 0u);
    // Device 0's list is one record address and a closing 0, 8 bytes, with the record right after
    // it.
    EXPECT_EQ(record, list0 + 8);
    EXPECT_EQ(out.Le(record), 3u);  // Len
    EXPECT_EQ(out.Le(record + 4), 0x1234u);
    EXPECT_EQ(out.Le(record + 8, 2), 1u);
    EXPECT_EQ(out.Le(record + 12, 2), 0x10u);
    // Data is stored as given from byte 14, so its three bytes read big-endian give 0x010203.
    EXPECT_EQ(Get_Be(out.bank, record + 14 - image_layout::Bank2_Address, 3), 0x010203u);

    // Device 1 has no parameter record: its list is the closing 0 alone.
    EXPECT_EQ(out.Le(out.Le(area.Header[1] + 4)), 0u);

    // Second IO relation of device 0: its header and Data.
    const uint32_t relations = out.Le(area.Header[3]);
    const uint32_t second = out.Le(relations + 4);
    EXPECT_EQ(out.Le(relations + 8), 0u);
    // The relation header holds Data's length at 0, the IOCR kind at 2 and FrameID at 4; Data
    // starts at 18.
    EXPECT_EQ(out.Le(second, 2), 6u);
    EXPECT_EQ(out.Le(second + 2, 2), 2u);
    EXPECT_EQ(out.Le(second + 4, 2), 0x8000u);
    EXPECT_EQ(out.Le(second + 18, 2), 0x0202u);
    // The last device's empty list closes the area.
    EXPECT_EQ(area.IO_Relations[9].Address + 4, Base + out.size);
    EXPECT_EQ(out.Le(area.IO_Relations[9].Address), 0u);

    // The dump follows the same addresses without complaint.
    const TImage_Dump dump = Dump_Bank2(out.bank);
    EXPECT_EQ(dump.Error, "");
    EXPECT_NE(dump.Text.find("Rule[3].Pos_In[0].Options = 0x00000004\n"), std::string::npos);
    EXPECT_NE(dump.Text.find("IO_Relations[0][1].Data = 02 02 02 02 02 02\n"), std::string::npos);
}

TEST(ProfinetArea, RefusesWhatDoesNotFit)
{
    // Assign_Addresses alone refuses both, before anything is written: 70000 bytes overflow an
    // entry's 16-bit Len, while the 110000-byte parameter record, whose Len is 32-bit, is too
    // large for the bank.
    struct Case { const char* what; void (*fill)(TPROFINET_Area&); };
    const Case cases[] = {
        {"16-bit Len", [](TPROFINET_Area& a) { a.Expected_Submodules[2].Entries.resize(1, {0, Bytes(70000), 0}); }},
        {"bank 2", [](TPROFINET_Area& a) {
             TData_Prm_Description big;
             big.Data.resize(110000);
             a.Parameter_Records[9].Entries.push_back(big);
         }},
    };
    for (const auto& c : cases) {
        TPROFINET_Area area;
        area.Reset_PROFINET_Tables();
        c.fill(area);
        uint64_t size = 0;
        EXPECT_NE(area.Assign_Addresses(Base, size), "") << c.what;
    }
}

// An entry whose Data just fills its 16-bit Len field is taken; one byte more is refused.
TEST(ProfinetArea, EntryLengthAtTheLimit)
{
    for (const size_t length : {size_t{65535}, size_t{65536}}) {
        TPROFINET_Area esmb, iocr;
        esmb.Reset_PROFINET_Tables();
        iocr.Reset_PROFINET_Tables();
        esmb.Expected_Submodules[0].Entries.resize(1, {1, Bytes(length), 0});
        iocr.IO_Relations[0].Entries.resize(1);
        iocr.IO_Relations[0].Entries[0].Data.resize(length);
        // Expected-submodule and IO-relation entries are each checked in an area of their own, so
        // one refusal cannot hide the other.
        for (TPROFINET_Area* area : {&esmb, &iocr}) {
            uint64_t size = 0;
            EXPECT_EQ(area->Assign_Addresses(Base, size).empty(), length == 65535) << length;
        }
    }
}
