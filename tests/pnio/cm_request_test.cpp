// The frames a connection test sends: literal bytes at literal offsets, and Wireshark's own
// dissector over the same frames where tshark is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../run_command.h"
#include "../temp_dir.h"
#include "pnio/cm_calls.h"
#include "pnio/dce_rpc.h"

namespace {

using Bytes = std::vector<uint8_t>;

// There is no bounds check, so each test asserts the size first and a slice never reads past the
// vector.
Bytes slice(const Bytes& b, size_t at, size_t n) { return Bytes(b.begin() + at, b.begin() + at + n); }

// The ARBlockReq carries this UUID unchanged, while the RPC header swaps its first field, so both
// placements show up plainly.
const TUuid ar_uuid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Builds the smallest connect the offsets below assume: two IOCRs and one expected submodule. The
// APIs and expected-submodule bytes are copied into the blocks verbatim, so the test can find
// them.
TConnect_Request small_request()
{
    TConnect_Request r;
    r.AR.AR_UUID = ar_uuid;
    r.AR.Session_Key = 1;
    r.AR.Initiator_MAC = {0x02, 0x00, 0x00, 0x00, 0x77, 0x01};
    r.AR.Initiator_Object = dce_rpc::Station_Object(1, 0x0C01, 0x0123);
    r.AR.Station_Name = "cvt";
    r.AR.Advanced_Startup = true;
    TIOCR_Request in;
    in.Type = 1;
    in.Reference = 1;
    in.Data_Length = 40;
    in.Frame_ID = 0x8000;
    in.Send_Clock_Factor = 32;
    in.Reduction_Ratio = 1;
    in.Watchdog_Factor = 3;
    in.Data_Hold_Factor = 3;
    in.Tag_Header = 0xC000;
    in.Number_Of_APIs = 1;
    // API 0: one data object (slot 0, subslot 1, offset 0), no IOCS.
    in.APIs = {0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    // out is a copy of in, so it differs only in type, reference and image bytes.
    TIOCR_Request out = in;
    out.Type = 2;
    out.Reference = 2;
    // API 0: no data object, one IOCS (slot 0, subslot 1, offset 0).
    out.APIs = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    r.IOCRs = {in, out};
    // API 0, slot 0, module 0x1, one submodule 0x0001 ident 0x1, no IO: one input description of 0 bytes.
    r.Expected.push_back({1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}});
    return r;
}

TEST(CmRequest, ConnectBlocksHoldTheImageDataAndTheFixedValuesAtTheirOffsets)
{
    // The blocks lie end to end: ARBlockReq, 61 bytes at offset 0; input IOCR, 60 at 61; output
    // IOCR, 60 at 121; AlarmCR, 26 at 181; then the expected-submodule block at 207, with 8 header
    // bytes and 28 bytes of image, 243 bytes in all.
    const Bytes b = cm_call::Connect_Blocks(small_request());
    // ARBlockReq: 6 header bytes and 55 body bytes.
    const Bytes ar = {0x01, 0x01, 0x00, 0x39, 0x01, 0x00,                               // header
                      0x00, 0x01,                                                       // IOCARSingle
                      1,    2,    3,    4,    5,    6,    7,    8,    9,    10, 11, 12, 13, 14, 15, 16,
                      0x00, 0x01,                                                       // session key
                      0x02, 0x00, 0x00, 0x00, 0x77, 0x01,                               // initiator MAC
                      0xDE, 0xA0, 0x00, 0x00, 0x6C, 0x97, 0x11, 0xD1, 0x82, 0x71, 0x00, 0x01, 0x0C, 0x01, 0x01, 0x23,
                      0x40, 0x00, 0x00, 0x11,                                           // advanced, active, initiator prm
                      0x00, 0x64, 0x88, 0x92, 0x00, 0x03, 'c', 'v', 't'};
    ASSERT_GE(b.size(), 61u);
    EXPECT_EQ(slice(b, 0, 61), ar);

    const Bytes iocr_in = {0x01, 0x02, 0x00, 0x38, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x88, 0x92,
                           0x00, 0x00, 0x00, 0x02,              // RT class 2
                           0x00, 0x28, 0x80, 0x00,              // data length 40, frame ID
                           0x00, 0x20, 0x00, 0x01,              // send clock 32, reduction 1
                           0x00, 0x01, 0x00, 0x00,              // phase 1, sequence 0
                           0xFF, 0xFF, 0xFF, 0xFF,              // best-effort send offset
                           0x00, 0x03, 0x00, 0x03, 0xC0, 0x00,  // watchdog, data hold, tag header
                           0,    0,    0,    0,    0,    0,     // no multicast
                           0x00, 0x01,                          // one API, then the image's data
                           0,    0,    0,    0,    0,    1,    0, 0, 0, 1, 0, 0, 0, 0};
    ASSERT_GE(b.size(), 61u + 60 + 60 + 30);
    EXPECT_EQ(slice(b, 61, 60), iocr_in);
    // Only the output IOCR's first 12 bytes are checked, where its type 2 and reference 2 differ
    // from the input IOCR.
    EXPECT_EQ(slice(b, 121, 12), (Bytes{0x01, 0x02, 0x00, 0x38, 0x01, 0x00, 0x00, 0x02, 0x00, 0x02, 0x88, 0x92}));

    const Bytes alarm = {0x01, 0x03, 0x00, 0x16, 0x01, 0x00, 0x00, 0x01, 0x88, 0x92, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x01, 0x00, 0x03, 0x00, 0x01, 0x00, 0xC8, 0xC0, 0x00, 0xA0, 0x00};
    EXPECT_EQ(slice(b, 181, 26), alarm);

    EXPECT_EQ(slice(b, 207, 8), (Bytes{0x01, 0x04, 0x00, 0x20, 0x01, 0x00, 0x00, 0x01}));
    // Equality here proves that nothing follows the last block.
    EXPECT_EQ(b.size(), 207u + 8 + 28);
}

TEST(CmRequest, RpcHeaderIsLittleEndianWithUuidFieldsSwapped)
{
    // The sequence 0x01020304 is chosen so that its little-endian form, 4 3 2 1, is obvious in the
    // output.
    dce_rpc::TCall call;
    call.Object = dce_rpc::Station_Object(1, 0x0002, 0x0493);
    call.Activity = ar_uuid;
    call.Sequence = 0x01020304;
    call.Operation = dce_rpc::Write;
    call.Args_Maximum = 1400;
    call.Blocks = {0xAA, 0xBB};
    const Bytes p = dce_rpc::Build_Request(call);
    // 80 bytes of header, a 20-byte NDR header and the 2 block bytes.
    ASSERT_EQ(p.size(), 80u + 20 + 2);
    EXPECT_EQ(slice(p, 0, 8), (Bytes{4, 0, 0x20, 0, 0x10, 0, 0, 0}));
    // In the object UUID the first three fields are byte-swapped, and the last six bytes, 00 01 00
    // 02 04 93, carry Station_Object's arguments 1, 0x0002 and 0x0493 in order.
    EXPECT_EQ(slice(p, 8, 16), (Bytes{0x00, 0x00, 0xA0, 0xDE, 0x97, 0x6C, 0xD1, 0x11, 0x82, 0x71, 0x00, 0x01, 0x00,
                                      0x02, 0x04, 0x93}));
    EXPECT_EQ(slice(p, 24, 16), (Bytes{0x01, 0x00, 0xA0, 0xDE, 0x97, 0x6C, 0xD1, 0x11, 0x82, 0x71, 0x00, 0xA0, 0x24,
                                       0x42, 0xDF, 0x7D}));
    EXPECT_EQ(slice(p, 40, 4), (Bytes{4, 3, 2, 1}));  // activity UUID, first field swapped
    EXPECT_EQ(slice(p, 60, 4), (Bytes{1, 0, 0, 0}));  // interface version
    EXPECT_EQ(slice(p, 64, 4), (Bytes{4, 3, 2, 1}));  // sequence
    // Opnum 3 for Write, two 0xFFFF hints, then the fragment length 22 = 20 + 2, counting only the
    // bytes after the 80-byte header.
    EXPECT_EQ(slice(p, 68, 8), (Bytes{3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 22, 0}));  // opnum, hints, fragment length
    // The NDR header reads 1400 (0x0578), 2, 1400 again, offset 0 and 2, all little-endian,
    // followed by the blocks themselves.
    EXPECT_EQ(slice(p, 80, 22),
              (Bytes{0x78, 0x05, 0, 0, 2, 0, 0, 0, 0x78, 0x05, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0xAA, 0xBB}));
}

TEST(CmRequest, WriteAndReleaseBlocks)
{
    const Bytes data = {0x12, 0x34, 0x56};
    const Bytes w = cm_call::Write_Blocks(ar_uuid, 7, 0x10, 2, 0x8001, 0x0123, data);
    ASSERT_EQ(w.size(), 64u + 3);
    // The last two of these bytes carry the second argument, 7.
    EXPECT_EQ(slice(w, 0, 8), (Bytes{0x00, 0x08, 0x00, 0x3C, 0x01, 0x00, 0x00, 0x07}));
    // 0x10 as four bytes, then 2 and 0x8001 as two bytes each, two zero bytes, 0x0123, and the
    // data length 3 as four bytes, all big-endian.
    EXPECT_EQ(slice(w, 24, 18), (Bytes{0, 0, 0, 0x10, 0, 2, 0x80, 0x01, 0, 0, 0x01, 0x23, 0, 0, 0, 3, 0, 0}));
    EXPECT_EQ(slice(w, 64, 3), data);

    // 32 bytes: an 8-byte header, the UUID unchanged, and the second argument, 9, at offset 24.
    const Bytes r = cm_call::Release_Blocks(ar_uuid, 9);
    ASSERT_EQ(r.size(), 32u);
    EXPECT_EQ(slice(r, 0, 8), (Bytes{0x01, 0x14, 0x00, 0x1C, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(slice(r, 8, 16), Bytes(ar_uuid.begin(), ar_uuid.end()));
    EXPECT_EQ(slice(r, 24, 8), (Bytes{0x00, 0x09, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00}));
}

// A capture file holding one UDP datagram from 169.254.77.1 to the device's RPC port.
std::string pcap_of(const Bytes& udp_payload)
{
    // The libpcap global header: little-endian magic, version 2.4, zero time zone and accuracy,
    // snapshot length 65535, link type 1 for Ethernet.
    Bytes f = {0xD4, 0xC3, 0xB2, 0xA1, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 1, 0, 0, 0};
    // The IPv4 length counts its 20-byte header and the 8-byte UDP header; the frame adds the
    // 14-byte Ethernet header.
    const size_t ip_len = 20 + 8 + udp_payload.size();
    const size_t frame_len = 14 + ip_len;
    const auto le32 = [&](size_t v) {
        for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // The record header has zero seconds and microseconds, and equal captured and original
    // lengths.
    le32(0), le32(0), le32(frame_len), le32(frame_len);
    // The destination is the device's MAC ending 77 02, the source the controller's ending 77 01,
    // and the EtherType is 0x0800.
    const Bytes eth = {0x02, 0, 0, 0, 0x77, 0x02, 0x02, 0, 0, 0, 0x77, 0x01, 0x08, 0x00};
    f.insert(f.end(), eth.begin(), eth.end());
    // IPv4 without options, TTL 64, protocol 17 (UDP), with a checksum of zero until it is
    // computed below.
    Bytes ip = {0x45, 0, static_cast<uint8_t>(ip_len >> 8), static_cast<uint8_t>(ip_len), 0, 0, 0, 0, 64, 17, 0, 0,
                169, 254, 77, 1, 169, 254, 77, 2};
    uint32_t sum = 0;
    // The checksum is the one's-complement sum of the ten 16-bit header words, with carries folded
    // back (0x2ABCD becomes 0xABCF) and the result inverted.
    for (size_t i = 0; i < 20; i += 2) sum += (ip[i] << 8) | ip[i + 1];
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    ip[10] = static_cast<uint8_t>(~sum >> 8), ip[11] = static_cast<uint8_t>(~sum);
    f.insert(f.end(), ip.begin(), ip.end());
    const size_t udp_len = 8 + udp_payload.size();
    // The source port is 0xC000 (49152) and the destination 0x8894 (34964). A UDP checksum of 0
    // means none under IPv4.
    const Bytes udp = {0xC0, 0x00, 0x88, 0x94, static_cast<uint8_t>(udp_len >> 8), static_cast<uint8_t>(udp_len), 0, 0};
    f.insert(f.end(), udp.begin(), udp.end());
    f.insert(f.end(), udp_payload.begin(), udp_payload.end());
    return std::string(f.begin(), f.end());
}

std::string dissect(const Bytes& packet)
{
    TempDir dir;
    dir.Write("frame.pcap", pcap_of(packet));
    // -V prints every dissected field, and 2>&1 keeps tshark's own warnings in the text searched.
    return Run_Command("tshark -r " + (dir.path() / "frame.pcap").string() + " -V 2>&1").output;
}

TEST(CmRequest, WiresharkReadsOurFramesWithoutComplaint)
{
    if (Run_Command("command -v tshark >/dev/null 2>&1").exit_code != 0) GTEST_SKIP() << "tshark is not installed";
    dce_rpc::TCall call;
    call.Object = dce_rpc::Station_Object(1, 0x0002, 0x0493);
    call.Activity = ar_uuid;
    call.Args_Maximum = cm_call::Args_Maximum;
    call.Blocks = cm_call::Connect_Blocks(small_request());
    // Each dissection must name the expected operation, blocks and fields, and hold no Malformed
    // marker or error-level expert info.
    const std::string connect = dissect(dce_rpc::Build_Request(call));
    for (const char* expected : {"Operation: Connect", "ARBlockReq", "IOCRBlockReq", "AlarmCRBlockReq",
                                 "ExpectedSubmoduleBlockReq", "ARUUID: 01020304-0506-0708-090a-0b0c0d0e0f10",
                                 "FrameID: 0x8000", "StationName: cvt", "Input CR", "Output CR"})
        EXPECT_NE(connect.find(expected), std::string::npos) << expected << "\n" << connect;
    EXPECT_EQ(connect.find("Malformed"), std::string::npos) << connect;
    EXPECT_EQ(connect.find("[Expert Info (Error"), std::string::npos) << connect;

    // call is reused, so the Write and Release frames keep the object, activity and arguments
    // maximum of the connect and differ only in operation and blocks.
    call.Operation = dce_rpc::Write;
    call.Blocks = cm_call::Write_Blocks(ar_uuid, 0, 0, 1, 1, 0x7B, Bytes{1, 2});
    const std::string write = dissect(dce_rpc::Build_Request(call));
    EXPECT_NE(write.find("IODWriteReqHeader"), std::string::npos) << write;
    EXPECT_EQ(write.find("Malformed"), std::string::npos) << write;

    call.Operation = dce_rpc::Release;
    call.Blocks = cm_call::Release_Blocks(ar_uuid, 1);
    const std::string release = dissect(dce_rpc::Build_Request(call));
    EXPECT_NE(release.find("Operation: Release"), std::string::npos) << release;
    EXPECT_EQ(release.find("Malformed"), std::string::npos) << release;
}

}  // namespace
