#pragma once
// Naming and addressing a device found on the wire, flashing its LED and resetting it. What is sent
// is checked first as the network checks would check it; then the device's Control/Response
// decides. A failure is a text index and what follows it.
#include <optional>
#include <string>

#include "network/network_edits.h"
#include "online/dcp_client.h"

// Set NameOfStation, kept over a restart. Refuses a name the network checks refuse (text 1650 and
// the reason), unsent.
std::optional<TNetwork_Failure> Assign_Name_Of_Station(Dcp_Client& client, const Mac_Address& mac, const std::string& name);
// Set IP parameter, kept over a restart. Refuses an address, mask or gateway that is not dotted
// IPv4 (text 1653 and the text), unsent.
std::optional<TNetwork_Failure> Assign_Ip_Parameter(Dcp_Client& client, const Mac_Address& mac, const std::string& ip,
                                                    const std::string& netmask, const std::string& gateway);
// Control/Signal: the device flashes its LED.
std::optional<TNetwork_Failure> Flash_Led(Dcp_Client& client, const Mac_Address& mac);
// Reset to factory, communication parameters: the device forgets its name and address.
std::optional<TNetwork_Failure> Reset_To_Factory(Dcp_Client& client, const Mac_Address& mac);

// What a device's answer means: nothing when accepted, text 1623 without an answer, text 1624
// with the error's words when refused.
std::optional<TNetwork_Failure> Set_Failure(const Dcp_Set_Outcome& outcome);
// A failure as one line in the run's language.
std::string Failure_Text(const TNetwork_Failure& failure);
