#pragma once
// The connection test: for one configured device, play the converter's part of setting up the
// connection (Connect with the image's data, Write of each parameter record, Release) and report
// each step as a row a user can read. The AR is released on every path once a Connect went out,
// and the whole exchange is bounded in time.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "online/device_image.h"
#include "platform/udp_socket.h"
#include "pnio/cm_calls.h"
#include "pnio/dce_rpc.h"

struct TTest_Row {
    int Step = 0;         // text index of the step
    std::string Where;    // "slot 1 subslot 1", "index 123 of slot 1 subslot 1", ...
    int Outcome = 0;      // text index of the outcome; 0: the detail says it all
    std::string Detail;   // ident numbers, addresses, the device's error in words
    bool Ok = true;
};

struct TConnection_Test_Result {
    std::vector<TTest_Row> Rows;
    bool Passed = false;  // accepted with no difference, every record written, released
    std::vector<std::string> Answer;  // the device's answer to the Connect, block by block, field by field
};

// Where the device answers and who we are on the wire.
struct TConnection_Peer {
    Ipv4_Address Device_IP{};
    uint16_t Device_Port = dce_rpc::Port;
    TMac Own_MAC{};
};

struct TExchange_Timing {
    std::chrono::milliseconds Budget{12000};         // everything, Release included
    std::chrono::milliseconds Try{1000};             // one try of one call before it is sent again
    std::chrono::milliseconds Release_Reserve{3000}; // kept back from the budget for the Release
};

// `adjust` may change the request before it goes out: tests build faulty requests with it.
TConnection_Test_Result Run_Exchange(const TDevice_Image& image, const TConnection_Peer& peer,
                                     const TExchange_Timing& timing = {},
                                     const std::function<void(TConnect_Request&)>& adjust = {});

// Finds a device on the wire by its name of station. Empty error and a filled peer, or why not
// (no answer, no privilege: the message is shown as it is).
struct TFound_Peer {
    TConnection_Peer Peer;
    std::string Error;
    int Outcome = 0;  // text index when not found
};
using TPeer_Finder = std::function<TFound_Peer(const std::string& name_of_station)>;

// Finds the device with DCP on a network interface; our MAC is the interface's.
TPeer_Finder Dcp_Peer_Finder(const std::string& interface_name,
                             std::chrono::milliseconds wait = std::chrono::milliseconds(1000));

// The whole test: load the image's data for device `position`, find the device, exchange.
// A configuration that cannot be tested gives a single row saying why.
TConnection_Test_Result Test_Connection(const std::filesystem::path& project_dir, uint32_t position,
                                        const TPeer_Finder& find, const TExchange_Timing& timing = {});

// The same for the network as an editor holds it (`network_text`, the network file it would
// save), before it is saved: compiled in a folder of its own beside the configuration's files.
TConnection_Test_Result Test_Connection_Of_Network(const std::filesystem::path& project_dir,
                                                   const std::string& network_text, uint32_t position,
                                                   const TPeer_Finder& find, const TExchange_Timing& timing = {});

// The result cell of a row: its outcome in the given text table, then the detail.
std::string Row_Outcome_Text(const TTest_Row& row, const std::function<std::string(int)>& text);
