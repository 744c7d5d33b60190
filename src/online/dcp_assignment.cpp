/*
 * Each operation first checks locally what it would send and returns a failure without touching
 * the wire. Only then does it send one DCP Set through the client, and Set_Failure turns the
 * device's answer into a failure or nothing. A failure carries a text index and a suffix, which
 * Failure_Text joins into one line.
 */
#include "online/dcp_assignment.h"

#include "common/text_table.h"
#include "network/network_checks.h"
#include "online/online_texts.h"

std::optional<TNetwork_Failure> Set_Failure(const Dcp_Set_Outcome& outcome)
{
    // A missing answer is reported before any error value is looked at.
    if (!outcome.Answered) return TNetwork_Failure{Text_Dcp_No_Answer, ""};
    if (outcome.Error == 0) return std::nullopt;
    const int words = Dcp_Error_Text_Index(outcome.Error);
    std::string suffix = Text(words);
    // A code without words of its own gets its number appended: code 9 gives the unknown-code
    // words followed by "9".
    if (words == Text_Dcp_Error_Unknown) suffix += std::to_string(outcome.Error);
    return TNetwork_Failure{Text_Dcp_Refused, suffix};
}

std::string Failure_Text(const TNetwork_Failure& failure) { return Text(failure.Text_Index) + failure.Suffix; }

std::optional<TNetwork_Failure> Assign_Name_Of_Station(Dcp_Client& client, const Mac_Address& mac, const std::string& name)
{
    // Two checks run in this order: first the network checks' reason, then the length check, whose
    // failure is returned as it stands.
    if (const std::string problem = Name_Of_Station_Problem(name); !problem.empty())
        return TNetwork_Failure{Text_Name_Refused, problem};
    if (auto too_long = Check_Name_Of_Station_Length(name)) return too_long;
    return Set_Failure(client.Set(mac, Set_Name_Of_Station(name, true)));
}

std::optional<TNetwork_Failure> Assign_Ip_Parameter(Dcp_Client& client, const Mac_Address& mac, const std::string& ip,
                                                    const std::string& netmask, const std::string& gateway)
{
    uint32_t values[3] = {};
    const std::string* texts[3] = {&ip, &netmask, &gateway};
    // Only the first of address, mask and gateway that fails to parse is reported, and nothing is
    // sent then.
    for (int i = 0; i < 3; ++i)
        if (!Parse_Ipv4(*texts[i], values[i])) return TNetwork_Failure{Text_Ip_Refused, *texts[i]};
    return Set_Failure(client.Set(mac, Set_Ip_Parameter(values[0], values[1], values[2], true)));
}

std::optional<TNetwork_Failure> Flash_Led(Dcp_Client& client, const Mac_Address& mac)
{
    return Set_Failure(client.Set(mac, Set_Signal()));
}

std::optional<TNetwork_Failure> Reset_To_Factory(Dcp_Client& client, const Mac_Address& mac)
{
    return Set_Failure(client.Set(mac, Set_Reset_To_Factory()));
}
