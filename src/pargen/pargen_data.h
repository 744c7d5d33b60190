#pragma once
// The general parameters of a configuration and their file, ParGen.xml.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

enum class TSecurity_Level { NoAuthority_NoPrivacy = 0, Authority_NoPrivacy = 1, Authority_Privacy = 2 };
enum class TAuth_Mode { MD5 = 0, SHA = 1 };
enum class TPrivacy_Mode { DES = 0, AES = 1 };

// The texts shown for each choice and written to the file, by index.
inline constexpr std::array<const char*, 3> Security_Level_Texts = {
    "NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"};
inline constexpr std::array<const char*, 2> Auth_Mode_Texts = {"MD5", "SHA"};
inline constexpr std::array<const char*, 2> Privacy_Mode_Texts = {"DES", "AES"};

using TOctets = std::array<std::string, 4>;

// Every value as the text the user typed (octets untrimmed, "010" stays "010"), except the
// five flags and the three choices. The defaults are those of a new configuration.
struct TParGen_Data {
    TOctets FPROFINET_Master_IP{"192", "168", "0", "10"};
    TOctets FPROFINET_Master_SM{"255", "255", "255", "0"};
    TOctets FPROFINET_Master_GAT{"192", "168", "0", "1"};
    bool FPROFINET_Master_EN_GAT = false;
    std::string FPROFINET_Master_Name_Station = "devicename1";

    TOctets FSNMP_Agent_IP{"192", "168", "0", "5"};
    TOctets FSNMP_Agent_SM{"255", "255", "255", "0"};
    TOctets FSNMP_Agent_GAT{"192", "168", "0", "1"};
    bool FSNMP_Agent_EN_GAT = false;
    std::string FSNMP_Agent_Name_Station = "devicename1";
    std::string FSNMP_Agent_Contact;
    std::string FSNMP_Agent_Location;

    bool FSNMP_Agent_Version1 = false;
    bool FSNMP_Agent_Version2 = false;
    bool FSNMP_Agent_Version3 = false;

    std::string FSNMP_Agent_User;
    TSecurity_Level FSNMP_Agent_Security_Level = TSecurity_Level::NoAuthority_NoPrivacy;
    std::string FSNMP_Agent_Authority;  // pass phrase, kept in clear
    TAuth_Mode FSNMP_Agent_Authority_Mode = TAuth_Mode::MD5;
    std::string FSNMP_Agent_Privacy;    // pass phrase, kept in clear
    TPrivacy_Mode FSNMP_Agent_Privacy_Mode = TPrivacy_Mode::DES;

    bool operator==(const TParGen_Data&) const = default;
};

// The 39 keys of the file, in the order they are written.
const std::array<std::string_view, 39>& ParGen_Keys();

enum class TParGen_Load_Status {
    Ok,         // the file was read (missing keys took their defaults)
    Missing,    // no file: the defaults
    Malformed,  // the file exists but is not well-formed XML or cannot be read: the defaults
};

struct TParGen_Load_Result {
    TParGen_Data Data;
    TParGen_Load_Status Status = TParGen_Load_Status::Missing;
    std::string Message;  // for Malformed: what went wrong, naming the file
};

// Reads the file tolerantly: any key that cannot be read keeps its default. Whatever
// happens, Data holds a complete record, every text valid UTF-8. A file in windows-1252 or
// Latin-1 (declared so, or undeclared and not UTF-8) is read through the windows-1252 table.
TParGen_Load_Result Load_ParGen(const std::filesystem::path& path);

// Replaces the file with a document built from `data` (all keys, in order). Empty on
// success, else a message naming the file; a failed write leaves the old file untouched.
std::string Save_ParGen(const std::filesystem::path& path, const TParGen_Data& data);
