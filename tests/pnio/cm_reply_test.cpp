// Reading what a device answers: a sound reply in either byte order, then hostile ones. Every
// fixture is composed byte by byte here, not through the tables the parser uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pnio/cm_calls.h"
#include "pnio/dce_rpc.h"
#include "pnio/pnio_status.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds datagrams by hand. be16 and be32 always write big-endian, as the PNIO blocks are, while
// d16 and d32 follow `little`, the byte order the DCE/RPC header announces. In d16 the big-endian
// branch ends in b.end() only so that both arms of the conditional have the iterator type that
// insert returns.
struct Frame {
    bool little = true;
    Bytes b;
    void u8(uint8_t v) { b.push_back(v); }
    void be16(uint16_t v) { b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)}); }
    void be32(uint32_t v) { be16(uint16_t(v >> 16)), be16(uint16_t(v)); }
    void d16(uint16_t v) { little ? b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}) : (be16(v), b.end()); }
    // With `little` set, the low half goes first and each half goes low byte first, so 0x11223344
    // becomes 44 33 22 11; otherwise be32 writes 11 22 33 44.
    void d32(uint32_t v) { little ? (d16(uint16_t(v)), d16(uint16_t(v >> 16))) : be32(v); }
    void raw(const Bytes& x) { b.insert(b.end(), x.begin(), x.end()); }
};

// Bytes 1 to 16, so each position of the UUID is easy to spot in a failing comparison.
const Bytes ar_uuid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// ARBlockRes, two IOCRBlockRes, AlarmCRBlockRes and a ModuleDiffBlock naming slot 1 with a wrong
// module 0x31 whose submodule 0x131 in subslot 1 is wrong too.
Bytes connect_blocks(uint16_t diff_apis = 1, uint16_t diff_submodules = 1)
{
    // The two parameters go big-endian into the ModuleDiffBlock's count fields, so 0xFFFF claims
    // 65535 APIs or submodules while only one follows.
    Frame f;
    f.raw({0x81, 0x01, 0x00, 0x1E, 0x01, 0x00, 0x00, 0x01});
    f.raw(ar_uuid);
    f.raw({0x00, 0x05, 0x02, 0x00, 0x00, 0x00, 0x77, 0x02, 0x88, 0x92});
    f.raw({0x81, 0x02, 0x00, 0x08, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x80, 0x00});
    f.raw({0x81, 0x02, 0x00, 0x08, 0x01, 0x00, 0x00, 0x02, 0x00, 0x02, 0x80, 0x01});
    f.raw({0x81, 0x03, 0x00, 0x08, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0xC8});
    f.raw({0x81, 0x04, 0x00, 0x1C, 0x01, 0x00});
    f.be16(diff_apis);
    f.raw({0, 0, 0, 0, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x31, 0x00, 0x01});
    f.be16(diff_submodules);
    f.raw({0x00, 0x01, 0x00, 0x00, 0x01, 0x31, 0x90, 0x00});
    return f.b;
}

// The header is laid out at fixed offsets: the object at 8, the interface at 24, the activity at
// 40, the boot time at 56, the interface version at 60, the sequence at 64, the opnum and two
// 0xFFFF hints at 68 to 73, the fragment length at 74 and the fragment number at 76. The status
// follows at 80, and a Response's first argument field is at 84. The hostile cases poke these
// offsets.
Bytes reply(const Bytes& blocks, bool little = true, uint8_t type = dce_rpc::Response, Bytes status = {0, 0, 0, 0})
{
    Frame f;
    f.little = little;
    // Byte 4 is 0x10 for little-endian and 0 for big-endian. The parser must read every d16 and
    // d32 field by this flag.
    f.raw({4, type, 0x0A, 0, uint8_t(little ? 0x10 : 0x00), 0, 0, 0});
    f.raw(Bytes(16, 0xAB));  // object
    f.raw(Bytes(16, 0xCD));  // interface
    f.d32(0x11223344), f.d16(0x5566), f.d16(0x7788), f.raw({9, 9, 9, 9, 9, 9, 9, 9});  // activity
    f.d32(0);                                                                        // boot time
    f.d32(1);                                                                        // interface version
    f.d32(7);                                                                        // sequence
    f.d16(0), f.d16(0xFFFF), f.d16(0xFFFF);
    const bool args = type == dce_rpc::Response;
    // The fragment length counts only what follows the 80-byte header. A Response carries the 4
    // status bytes, four 32-bit argument fields and the blocks, which is 20 + 102 = 122 for
    // connect_blocks(). A Fault carries only its status.
    f.d16(uint16_t(args ? 20 + blocks.size() : status.size()));
    f.d16(0), f.u8(0), f.u8(0);
    if (args) {
        f.raw(status);
        f.d32(uint32_t(blocks.size())), f.d32(1400), f.d32(0), f.d32(uint32_t(blocks.size()));
        f.raw(blocks);
    } else {
        f.raw(status);
    }
    return f.b;
}

TEST(CmReply, ConnectAnswerInEitherByteOrder)
{
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        const dce_rpc::TReply r = dce_rpc::Parse_Reply(reply(connect_blocks(), little));
        ASSERT_TRUE(r.Ok()) << r.Error;
        EXPECT_EQ(r.Type, dce_rpc::Response);
        EXPECT_EQ(r.Sequence, 7u);
        // The activity's first field was written in the datagram's own order, so 0x11 at index 0
        // and 0x55 at index 4 in both byte orders require the parser to turn it back into one
        // fixed order.
        EXPECT_EQ(r.Activity[0], 0x11);
        EXPECT_EQ(r.Activity[4], 0x55);
        EXPECT_TRUE(Status_Ok(r.Status));

        const TConnect_Reply c = Parse_Connect_Reply(r.Blocks);
        ASSERT_EQ(c.Error, "");
        EXPECT_EQ(Bytes(c.AR_UUID.begin(), c.AR_UUID.end()), ar_uuid);
        EXPECT_EQ(c.Session_Key, 5);
        EXPECT_EQ(c.Device_MAC, (TMac{2, 0, 0, 0, 0x77, 2}));
        EXPECT_EQ(c.Frame_IDs, (std::vector<uint16_t>{0x8000, 0x8001}));
        ASSERT_TRUE(c.Has_Module_Diff);
        ASSERT_EQ(c.Modules.size(), 1u);
        EXPECT_EQ(c.Modules[0].Slot, 1);
        EXPECT_EQ(c.Modules[0].Ident, 0x31u);
        EXPECT_EQ(Module_State_Text(c.Modules[0].State), "wrong module");
        ASSERT_EQ(c.Modules[0].Submodules.size(), 1u);
        EXPECT_EQ(c.Modules[0].Submodules[0].Ident, 0x131u);
        EXPECT_EQ(Submodule_State_Text(c.Modules[0].Submodules[0].State), "wrong submodule");
    }
}

TEST(CmReply, HostileAnswersAreErrorsNamingTheBlockAndField)
{
    const Bytes sound = reply(connect_blocks());
    struct Case {
        const char* name;
        Bytes datagram;
        const char* error;  // in the DCE/RPC layer or, when it passes, in the blocks
    };
    // Byte 74 is the low byte of the little-endian fragment length, so 122 becomes 255, more than
    // the 122 bytes that follow the header.
    Bytes long_fragment = sound;
    long_fragment[74] = 0xFF;
    // Byte 84 is the low byte of the first 32-bit argument field, which turns 102 into 255, past
    // the end of the fragment.
    Bytes long_args = sound;
    long_args[84] = 0xFF;
    // Byte 3 is the low byte of the first block's length, as the expected message "BlockLength: 1"
    // shows. One byte cannot even cover the version bytes.
    Bytes empty_block = connect_blocks();
    empty_block[3] = 0x01;
    Bytes long_block = connect_blocks();
    // Byte 2 is the length's high byte, so the block claims far more than the 102 block bytes
    // present.
    long_block[2] = 0x7F;
    // The 16-byte ARUUID starts after the block's 8 leading bytes, so a 20-byte cut keeps only 12
    // of its bytes. A length of 16 keeps the block itself inside the 20 bytes, so the error must
    // come from the field.
    Bytes short_ar = connect_blocks();
    short_ar.resize(20);
    short_ar[3] = 16;
    // A 50-byte cut ends inside the activity UUID, which spans bytes 40 to 55.
    const Case cases[] = {
        {"header cut", Bytes(sound.begin(), sound.begin() + 50), "DCE/RPC header, field ActivityUUID"},
        {"fragment longer than the datagram", long_fragment, "DCE/RPC header, field FragmentLength"},
        {"arguments longer than the fragment", long_args, "NDR response header, field ArgsLength"},
        {"block length below its version bytes", reply(empty_block), "ARBlockRes, field BlockLength: 1"},
        {"block longer than the arguments", reply(long_block), "ARBlockRes, field BlockLength"},
        {"AR block cut inside its fields", reply(short_ar), "ARBlockRes, field ARUUID: needs 16 bytes"},
        {"countless APIs", reply(connect_blocks(0xFFFF)), "ModuleDiffBlock API, field API"},
        {"countless submodules", reply(connect_blocks(1, 0xFFFF)), "ModuleDiffBlock submodule, field SubslotNumber"},
        {"no AR block", reply(Bytes{0x81, 0x02, 0x00, 0x08, 0x01, 0x00, 0, 1, 0, 1, 0x80, 0}), "has no ARBlockRes"},
    };
    // The block parser runs only when the DCE/RPC layer accepts the datagram, so `error` holds the
    // message of whichever layer failed first. find lets a message carry more than the expected
    // text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const dce_rpc::TReply r = dce_rpc::Parse_Reply(c.datagram);
        const std::string error = r.Ok() ? Parse_Connect_Reply(r.Blocks).Error : r.Error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(CmReply, EveryCutOfASoundAnswerIsAnError)
{
    // The fragment length covers the whole datagram, so every prefix, from empty to one byte
    // short, must be refused by Parse_Reply itself. n is streamed so that a failure names the cut.
    const Bytes sound = reply(connect_blocks());
    for (size_t n = 0; n < sound.size(); ++n) {
        const dce_rpc::TReply r = dce_rpc::Parse_Reply(Bytes(sound.begin(), sound.begin() + n));
        EXPECT_FALSE(r.Ok()) << n;
    }
}

TEST(CmReply, FaultsWriteAnswersAndReleaseAnswers)
{
    // With type Fault, reply() writes only the four status bytes after the header, with no NDR
    // fields and no blocks.
    const dce_rpc::TReply fault = dce_rpc::Parse_Reply(reply({}, true, dce_rpc::Fault, {0x03, 0x00, 0x01, 0x1C}));
    ASSERT_TRUE(fault.Ok()) << fault.Error;
    EXPECT_EQ(fault.Type, dce_rpc::Fault);
    EXPECT_EQ(dce_rpc::Rpc_Status_Text(fault.Fault_Status), "unknown interface");

    // The write answer is 64 bytes: 8 header bytes, the AR UUID, 24 bytes with 0x7B at offset 35
    // and the status DF 80 B0 00 at offsets 44 to 47, then 16 zero bytes.
    Frame w;
    w.raw({0x80, 0x08, 0x00, 0x3C, 0x01, 0x00, 0x00, 0x00});
    w.raw(ar_uuid);
    w.raw({0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x00, 0x7B, 0, 0, 0, 2, 0, 0, 0, 0, 0xDF, 0x80, 0xB0, 0x00});
    w.raw(Bytes(16, 0));
    const TWrite_Reply written = Parse_Write_Reply(w.b);
    ASSERT_EQ(written.Error, "");
    EXPECT_EQ(written.Index, 0x7B);
    EXPECT_EQ(PNIO_Status_Text(written.Status), "0xDF 0x80 0xB0 0x00: Write refused: invalid index");
    // A 40-byte cut stops before the status at offset 44, and that must be reported as an error.
    w.b.resize(40);
    EXPECT_NE(Parse_Write_Reply(w.b).Error, "");

    Frame rel;
    rel.raw({0x81, 0x14, 0x00, 0x1C, 0x01, 0x00, 0x00, 0x00});
    rel.raw(ar_uuid);
    rel.raw({0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00});
    TUuid ar{};
    std::copy(ar_uuid.begin(), ar_uuid.end(), ar.begin());
    EXPECT_EQ(Check_Release_Reply(rel.b, ar), "");
    // Changing one byte of the expected UUID must make Check_Release_Reply report a block for
    // another AR.
    ar[0] = 0xEE;
    EXPECT_NE(Check_Release_Reply(rel.b, ar).find("another AR"), std::string::npos);
}

TEST(CmReply, PnioStatusInWords)
{
    const struct {
        TPNIO_Status status;
        const char* words;
    } cases[] = {
        {{0xDB, 0x81, 0x03, 0x0A}, "Connect refused: ExpectedSubmoduleBlockReq, field SubslotNumber is faulty"},
        {{0xDB, 0x81, 0x02, 0x09}, "Connect refused: IOCRBlockReq, field FrameID is faulty"},
        {{0xDB, 0x81, 0x01, 0x0D}, "Connect refused: ARBlockReq, field CMInitiatorStationName is faulty"},
        {{0xDB, 0x81, 0x04, 0x01}, "Connect refused: AlarmCRBlockReq, field BlockLength is faulty"},
        {{0xDB, 0x81, 0x3D, 0x01}, "Connect refused: the device's connection manager (CMDEV): out of resources"},
        {{0xDB, 0x81, 0x40, 0x05}, "Connect refused: the device's RPC handling (CMRPC): the AR is unknown"},
        {{0xDC, 0x81, 0x28, 0x08}, "Release refused: IODReleaseBlockReq, field ControlCommand is faulty"},
        {{0xDF, 0x80, 0xB1, 0x00}, "Write refused: write length error"},
        {{0xDB, 0x82, 0x12, 0x34}, "Connect refused: the maker's own error 0x12 0x34"},
    };
    // find lets the texts carry more than the phrase checked. The last case shows a code outside
    // the known ranges printed as its two raw bytes.
    for (const auto& c : cases)
        EXPECT_NE(PNIO_Status_Text(c.status).find(c.words), std::string::npos) << PNIO_Status_Text(c.status);
    // 0x9000 is the state connect_blocks gives its wrong submodule, and it must count as
    // differing.
    EXPECT_TRUE(Submodule_Differs(0x9000));
    EXPECT_FALSE(Submodule_Differs(0x8080));  // proper, application ready pending
    EXPECT_EQ(Submodule_State_Text(0x8080), "proper submodule, application ready pending");
}

}  // namespace
