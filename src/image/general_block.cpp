/*
 * Builds the 2048-byte general block in memory. Reset zeroes the block, writes the fixed fields
 * and sets the default controller addresses. Apply_ParGen overwrites the network and SNMP agent
 * settings from the general parameters. Close writes the additive checksum. Close must come after
 * every other write, because the checksum covers all bytes before its field.
 */
#include "image/general_block.h"

#include <utility>
#include <vector>

#include "pargen/pargen_data.h"
#include "common/number_rule.h"

namespace gb = general_block;

uint32_t General_Block_Checksum(std::span<const uint8_t> block)
{
    uint32_t sum = 0;
    // Only the bytes before the checksum field at 0x7FC are summed, so the checksum never counts
    // itself. A full block sums to at most 2044 × 255 = 521220, which fits without wrapping.
    for (size_t i = 0; i < gb::Checksum.offset && i < block.size(); ++i) sum += block[i];
    return sum;
}

void TGeneral_Block::Reset()
{
    // Zeroing first leaves every Reserved and Text field zero before the Fixed values go in.
    bytes_.fill(0);
    TByte_View view = View();
    for (const TField& field : gb::Fields)
        if (field.kind == TField_Kind::Fixed) view.Put(field, field.fixed);
    view.Put_Octets(gb::PROFINET_Master_IP, {192, 168, 2, 205});
    view.Put_Octets(gb::PROFINET_Master_SM, {255, 255, 255, 0});
    view.Put_Octets(gb::PROFINET_Master_GAT, {255, 255, 255, 255});
}

namespace {

using TOctet_Bytes = std::array<uint8_t, 4>;

// Each octet text by the number rule, low 8 bits; a text that is not a number takes the
// default of a new configuration.
TOctet_Bytes octet_bytes(const TOctets& texts, const TOctets& defaults)
{
    TOctet_Bytes out{};
    for (size_t i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(Number_Rule(texts[i], Number_Rule(defaults[i], 0)) & 0xFF);
    return out;
}

TOctet_Bytes gateway_bytes(bool enabled, const TOctets& texts, const TOctets& defaults)
{
    return enabled ? octet_bytes(texts, defaults) : TOctet_Bytes{255, 255, 255, 255};
}

}  // namespace

void TGeneral_Block::Apply_ParGen(const TParGen_Data& data)
{
    // A default-constructed data object supplies the fallback octets for texts that are not
    // numbers.
    const TParGen_Data defaults;

    uint32_t flags = 0;
    if (data.FSNMP_Agent_Version1) flags |= gb::Flag_Version1;
    if (data.FSNMP_Agent_Version2) flags |= gb::Flag_Version2;
    if (data.FSNMP_Agent_Version3) flags |= gb::Flag_Version3;

    // Each field is paired with a pointer into the data, so the texts are written only at the end,
    // after the flags are settled.
    std::vector<std::pair<TField, const std::string*>> texts{
        {gb::PROFINET_Master_NAME_STA, &data.FPROFINET_Master_Name_Station},
        {gb::SNMP_Agent_Name_of_Station, &data.FSNMP_Agent_Name_Station},
        {gb::SNMP_Agent_Contact, &data.FSNMP_Agent_Contact},
        {gb::SNMP_Agent_Location, &data.FSNMP_Agent_Location},
    };
    // The version 3 settings count only with version 3 on; otherwise their fields stay zero.
    if (flags & gb::Flag_Version3) {
        texts.emplace_back(gb::SNMP_Agent_VER3_USER, &data.FSNMP_Agent_User);
        const auto level = data.FSNMP_Agent_Security_Level;
        // Any level other than NoAuthority_NoPrivacy adds authentication; Authority_Privacy adds
        // privacy as well. For example, version 2 and 3 with Authority_Privacy, SHA and AES gives
        // flags 0x002|0x004|0x010|0x080|0x020|0x200 = 0x2B6.
        if (level != TSecurity_Level::NoAuthority_NoPrivacy) {
            flags |= gb::Flag_Authentication;
            texts.emplace_back(gb::SNMP_Agent_VER3_AUTHORITY, &data.FSNMP_Agent_Authority);
            flags |= data.FSNMP_Agent_Authority_Mode == TAuth_Mode::SHA ? gb::Flag_Auth_SHA : gb::Flag_Auth_MD5;
        }
        if (level == TSecurity_Level::Authority_Privacy) {
            flags |= gb::Flag_Privacy;
            texts.emplace_back(gb::SNMP_Agent_VER3_PRIVACY, &data.FSNMP_Agent_Privacy);
            flags |= data.FSNMP_Agent_Privacy_Mode == TPrivacy_Mode::AES ? gb::Flag_Privacy_AES : gb::Flag_Privacy_DES;
        }
    }

    TByte_View view = View();
    view.Put_Octets(gb::PROFINET_Master_IP, octet_bytes(data.FPROFINET_Master_IP, defaults.FPROFINET_Master_IP));
    view.Put_Octets(gb::PROFINET_Master_SM, octet_bytes(data.FPROFINET_Master_SM, defaults.FPROFINET_Master_SM));
    view.Put_Octets(gb::PROFINET_Master_GAT, gateway_bytes(data.FPROFINET_Master_EN_GAT, data.FPROFINET_Master_GAT,
                                                           defaults.FPROFINET_Master_GAT));
    view.Put_Octets(gb::SNMP_Agent_IP, octet_bytes(data.FSNMP_Agent_IP, defaults.FSNMP_Agent_IP));
    view.Put_Octets(gb::SNMP_Agent_SM, octet_bytes(data.FSNMP_Agent_SM, defaults.FSNMP_Agent_SM));
    view.Put_Octets(gb::SNMP_Agent_GAT,
                    gateway_bytes(data.FSNMP_Agent_EN_GAT, data.FSNMP_Agent_GAT, defaults.FSNMP_Agent_GAT));
    view.Put(gb::SNMP_Agent_Flags, flags);
    // A text longer than its field (a hand-edited file) is cut at the field's width.
    for (const auto& [field, text] : texts) view.Put_Text(field, *text);
}

void TGeneral_Block::Close()
{
    // The checksum is taken over the block as it is now; a later Put leaves it stale.
    View().Put(gb::Checksum, General_Block_Checksum(bytes_));
}
