// The exchange of the connection test against a scripted device on loopback: what is sent when,
// what the rows say, and that the AR is released on every path that may have opened one.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "../image/network_fixture.h"
#include "online/connection_test.h"
#include "online/connection_texts.h"
#include "platform/udp_socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono;

// Request offsets, counted by hand: 80 bytes of RPC header, 20 of NDR header, then the first
// block; its AR UUID follows the block header and, in ARBlockReq, the ARType (in the release
// block, two reserved bytes).
constexpr size_t Opnum_At = 68;
// Evaluates to 108: the AR UUID's 16 bytes sit at request bytes 108 to 123, the same offset in the
// connect request and the release request.
constexpr size_t AR_UUID_At = 80 + 20 + 6 + 2;

// Big-endian, as the block headers need: 0x0022 gives {0x00, 0x22}.
Bytes be16(uint16_t v) { return {uint8_t(v >> 8), uint8_t(v)}; }

// Answers every request with what `script` returns for it (nothing: stays silent).
class Fake_Device {
public:
    using Script = std::function<std::optional<std::pair<Bytes, Bytes>>(uint16_t opnum, const Bytes& request)>;

    // The thread starts in the initializer list. Members are built in declaration order, so
    // `thread_` must stay the last field; otherwise `Serve` could run before the socket, flag,
    // mutex or call list exist.
    explicit Fake_Device(Script script) : script_(std::move(script)), thread_([this] { Serve(); }) {}
    ~Fake_Device()
    {
        // `Serve` checks the flag at least every 20 ms, so `join` returns after at most one
        // receive timeout plus any script call that is still running.
        stop_ = true;
        thread_.join();
    }
    // Loopback address and the local socket's port, so the exchange under test sends its datagrams
    // to this object.
    TConnection_Peer Peer() const { return {{127, 0, 0, 1}, socket_.Local_Port(), {2, 0, 0, 0, 0x77, 1}}; }
    std::vector<uint16_t> Calls()
    {
        // Returns a copy taken under the lock, because the serving thread may be appending to the
        // list at the same moment.
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void Serve()
    {
        while (!stop_) {
            const auto got = socket_.Receive(steady_clock::now() + milliseconds(20));
            // Anything shorter than the 80-byte RPC header is ignored and is not recorded as a
            // call.
            if (!got || got->Bytes.size() < 80) continue;
            // The opnum is read little-endian from bytes 68 and 69: 0x03 0x00 gives 3.
            const uint16_t opnum = got->Bytes[Opnum_At] | (got->Bytes[Opnum_At + 1] << 8);
            {
                std::lock_guard lock(mutex_);
                // The call is recorded before the script runs, so silent answers still count in
                // `Calls()`.
                calls_.push_back(opnum);
            }
            const auto answer = script_(opnum, got->Bytes);
            // A script returning nothing leaves the request unanswered, which lets tests simulate
            // a device that never replies.
            if (!answer) continue;
            const auto& [status, blocks] = *answer;
            // The reply reuses the request's header so identifying fields match; only bytes 1, 2
            // and the length at 74..75 are changed.
            Bytes reply(got->Bytes.begin(), got->Bytes.begin() + 80);
            reply[1] = 2;  // Response
            reply[2] = 0x0A;
            // The 20 counts the four status bytes and the four 32-bit words below. This holds only
            // because every script here returns a four-byte status.
            const size_t body = 20 + blocks.size();
            // Little-endian body length: with a 38-byte block payload, 58 gives bytes 0x3A 0x00.
            reply[74] = uint8_t(body), reply[75] = uint8_t(body >> 8);
            reply.insert(reply.end(), status.begin(), status.end());
            for (int i = 0; i < 4; ++i) {
                // Writes four little-endian words in the order block size, 1400, 0, block size.
                // For 38 bytes of blocks this gives 38, 1400, 0, 38.
                const uint32_t v = i == 1 ? 1400 : i == 2 ? 0 : uint32_t(blocks.size());
                reply.insert(reply.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
            }
            reply.insert(reply.end(), blocks.begin(), blocks.end());
            socket_.Send_To(got->From, got->From_Port, reply);
        }
    }

    Script script_;
    UdpSocket socket_;
    // Atomic, because the destructor writes the flag on the test's thread while `Serve` reads it
    // on its own thread.
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<uint16_t> calls_;
    std::thread thread_;
};

// Four zero bytes: the status every script treats as success.
const Bytes ok_status = {0, 0, 0, 0};

// Precondition: the request holds at least 124 bytes.
Bytes ar_uuid_of(const Bytes& request) { return Bytes(request.begin() + AR_UUID_At, request.begin() + AR_UUID_At + 16); }

// ARBlockRes for the request's AR, and a ModuleDiffBlock when `diff` is given.
Bytes connect_answer(const Bytes& request, const Bytes& diff = {})
{
    // Length 0x1E = 30 counts the two version bytes, two more bytes, the 16-byte UUID and the 10
    // trailing bytes. The six bytes 02 00 00 00 77 02 among them are what the first test reads
    // back as CMResponderMacAdd.
    Bytes b = {0x81, 0x01, 0x00, 0x1E, 0x01, 0x00, 0x00, 0x01};
    const Bytes ar = ar_uuid_of(request);
    b.insert(b.end(), ar.begin(), ar.end());
    b.insert(b.end(), {0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x77, 0x02, 0x88, 0x92});
    if (!diff.empty()) {
        // The length adds the two version bytes to the diff itself. The 32-byte diff in the
        // difference test gives 34, that is {0x00, 0x22}.
        const Bytes length = be16(uint16_t(diff.size() + 2));
        b.insert(b.end(), {0x81, 0x04, length[0], length[1], 0x01, 0x00});
        b.insert(b.end(), diff.begin(), diff.end());
    }
    return b;
}

Bytes write_answer(const Bytes& request, const Bytes& status)
{
    Bytes b = {0x80, 0x08, 0x00, 0x3C, 0x01, 0x00, 0x00, 0x00};
    // Bytes 108 to 123, the same AR UUID position that `ar_uuid_of` uses.
    const Bytes ar(request.begin() + 100 + 8, request.begin() + 100 + 24);
    b.insert(b.end(), ar.begin(), ar.end());
    // The byte 0x7B is 123, the record index of the parameter group that `mini_image` configures.
    b.insert(b.end(), {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0x7B, 0, 0, 0, 0, 0, 0, 0, 0});
    b.insert(b.end(), status.begin(), status.end());
    // Length 0x3C = 60 is 4 + 16 + 20 + 4 + 16. These 16 zero bytes complete that count.
    b.resize(b.size() + 16);
    return b;
}

Bytes release_answer(const Bytes& request)
{
    // Length 0x1C = 28 is the four bytes after the header, the 16-byte UUID and the 8 trailing
    // bytes.
    Bytes b = {0x81, 0x14, 0x00, 0x1C, 0x01, 0x00, 0x00, 0x00};
    const Bytes ar = ar_uuid_of(request);
    b.insert(b.end(), ar.begin(), ar.end());
    b.insert(b.end(), {0x00, 0x01, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00});
    return b;
}

// mini.xml's access point and a DI module (2 input bytes) with one parameter record in slot 1.
TDevice_Image mini_image(net::Project& project)
{
    project.Write_Network(net::Device(
        "dev-a", net::Access_Point_Slot() +
                     net::Slot("MOD_DI", 1, 0x200,
                               net::Subslot({.number = 1, .id = "SUB_DI", .ident = 0x201, .in = 2,
                                             .groups = net::Group(123, 2, net::Param("Unsigned16", "258", 0))}))));
    TDevice_Image image;
    // `EXPECT_EQ` rather than `ASSERT_EQ`, because gtest's fatal assertions cannot be used in a
    // function that returns a value.
    EXPECT_EQ(Load_Device_Image(project.dir, 0, image), "");
    return image;
}

// The first field is the budget; the silent-device test checks the total run time against it.
const TExchange_Timing quick{milliseconds(1500), milliseconds(200), milliseconds(500)};

bool has_row(const TConnection_Test_Result& r, int step, int outcome, const std::string& detail = "")
{
    // An empty `detail` matches any row, because `find("")` returns 0.
    for (const TTest_Row& row : r.Rows)
        if (row.Step == step && row.Outcome == outcome && row.Detail.find(detail) != std::string::npos) return true;
    return false;
}

TEST(ConnectionExchange, AcceptedWrittenReleasedPasses)
{
    net::Project project;
    const TDevice_Image image = mini_image(project);
    Fake_Device device([](uint16_t op, const Bytes& req) -> std::optional<std::pair<Bytes, Bytes>> {
        // Opnum 0 is answered as Connect and 3 as Write. Everything else, in practice the release
        // (opnum 1), gets a release answer.
        if (op == 0) return std::pair{ok_status, connect_answer(req)};
        if (op == 3) return std::pair{ok_status, write_answer(req, ok_status)};
        return std::pair{ok_status, release_answer(req)};
    });
    const TConnection_Test_Result r = Run_Exchange(image, device.Peer(), quick);
    EXPECT_TRUE(r.Passed);
    EXPECT_TRUE(has_row(r, Text_Step_Connect, Text_Outcome_Accepted));
    EXPECT_TRUE(has_row(r, Text_Step_Write, Text_Outcome_Written));
    EXPECT_TRUE(has_row(r, Text_Step_Release, Text_Outcome_Released));
    // One write, because the mini image has exactly one parameter record.
    EXPECT_EQ(device.Calls(), (std::vector<uint16_t>{0, 3, 1}));
    // The answer field by field, as the command line's --verbose prints it.
    EXPECT_NE(std::find(r.Answer.begin(), r.Answer.end(), "ARBlockRes CMResponderMacAdd: 02:00:00:00:77:02"),
              r.Answer.end());
}

TEST(ConnectionExchange, ADifferenceNamesTheSlotAndBothIdents)
{
    net::Project project;
    const TDevice_Image image = mini_image(project);
    // API 0, slot 1: wrong module 0x300 on the device, its subslot 1 a wrong submodule 0x301;
    // API 1 listed without modules.
    const Bytes diff = {0, 2, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 3, 0, 0, 1, 0, 1,
                        0, 1, 0, 0, 3, 1, 0x90, 0x00, 0, 0, 0, 1, 0, 0};
    // Captures `diff` by reference; `device` is declared after it and so is destroyed first.
    Fake_Device device([&](uint16_t op, const Bytes& req) -> std::optional<std::pair<Bytes, Bytes>> {
        if (op == 0) return std::pair{ok_status, connect_answer(req, diff)};
        if (op == 3) return std::pair{ok_status, write_answer(req, ok_status)};
        return std::pair{ok_status, release_answer(req)};
    });
    const TConnection_Test_Result r = Run_Exchange(image, device.Peer(), quick);
    EXPECT_FALSE(r.Passed);
    ASSERT_TRUE(has_row(r, Text_Step_Difference, Text_Outcome_Differs,
                        "wrong module: configured 0x00000200, on the device 0x00000300"));
    EXPECT_TRUE(has_row(r, Text_Step_Difference, Text_Outcome_Differs,
                        "wrong submodule: configured 0x00000201, on the device 0x00000301"));
    EXPECT_EQ(r.Rows[1].Where, "API 0x00000001");
    EXPECT_EQ(r.Rows[2].Where, "slot 1");
    EXPECT_TRUE(has_row(r, Text_Step_Release, Text_Outcome_Released));
}

TEST(ConnectionExchange, RefusalsInWordsAndReleaseOnlyWhereAnARMayBeOpen)
{
    net::Project project;
    const TDevice_Image image = mini_image(project);
    {
        Fake_Device device([](uint16_t op, const Bytes&) -> std::optional<std::pair<Bytes, Bytes>> {
            // Refused with an error status and no blocks. Every later request is left unanswered,
            // so a stray release would still show up in `Calls()`.
            if (op == 0) return std::pair{Bytes{0xDB, 0x81, 0x03, 0x0A}, Bytes{}};
            return std::nullopt;
        });
        const TConnection_Test_Result r = Run_Exchange(image, device.Peer(), quick);
        EXPECT_FALSE(r.Passed);
        EXPECT_TRUE(has_row(r, Text_Step_Connect, Text_Outcome_Refused,
                            "Connect refused: ExpectedSubmoduleBlockReq, field SubslotNumber is faulty"));
        EXPECT_EQ(device.Calls(), (std::vector<uint16_t>{0}));  // nothing was opened
    }
    {
        Fake_Device device([](uint16_t op, const Bytes& req) -> std::optional<std::pair<Bytes, Bytes>> {
            if (op == 0) return std::pair{ok_status, connect_answer(req)};
            // Connect succeeds but the write is refused. The AR is open, so the release must still
            // follow.
            if (op == 3) return std::pair{ok_status, write_answer(req, {0xDF, 0x80, 0xB0, 0x00})};
            return std::pair{ok_status, release_answer(req)};
        });
        const TConnection_Test_Result r = Run_Exchange(image, device.Peer(), quick);
        EXPECT_FALSE(r.Passed);
        EXPECT_TRUE(has_row(r, Text_Step_Write, Text_Outcome_Not_Written, "Write refused: invalid index"));
        EXPECT_EQ(device.Calls(), (std::vector<uint16_t>{0, 3, 1}));
    }
}

TEST(ConnectionExchange, ASilentDeviceIsAskedAgainThenReleasedWithinTheBudget)
{
    net::Project project;
    const TDevice_Image image = mini_image(project);
    // Answers nothing, so both retries and the release rely only on timeouts.
    Fake_Device device([](uint16_t, const Bytes&) { return std::optional<std::pair<Bytes, Bytes>>{}; });
    const auto start = steady_clock::now();
    const TConnection_Test_Result r = Run_Exchange(image, device.Peer(), quick);
    // The extra 500 ms allows for thread scheduling and the socket's polling interval.
    EXPECT_LT(steady_clock::now() - start, quick.Budget + milliseconds(500));
    EXPECT_FALSE(r.Passed);
    EXPECT_TRUE(has_row(r, Text_Step_Connect, Text_Outcome_No_Answer));
    const std::vector<uint16_t> calls = device.Calls();
    EXPECT_GE(std::count(calls.begin(), calls.end(), 0), 2);  // sent again after a try
    // A silent Connect may still have opened an AR on the device, so a release is sent anyway.
    EXPECT_GE(std::count(calls.begin(), calls.end(), 1), 1);  // and released all the same
}

}  // namespace
