/*
 * Text table indexes for the DCP scan, naming and matching screens and their failure messages.
 * They are numbered in one consecutive run.
 */
#pragma once
// Indexes of the texts of finding and naming devices on the wire.

// The words for Control/Response error codes 0..6, in order.
inline constexpr int Text_Dcp_Error_First = 1615;
// Dcp_Error_Text_Index relies on the seven error texts 1615 to 1621 lying directly before this
// one, and Set_Failure appends the numeric code to it.
inline constexpr int Text_Dcp_Error_Unknown = 1622;     // + the code
// Used when a Set gets no answer in time; the failure then has no suffix.
inline constexpr int Text_Dcp_No_Answer = 1623;
inline constexpr int Text_Dcp_Refused = 1624;           // + the error's words
inline constexpr int Text_Scan_Network = 1625;
inline constexpr int Text_Network_Interface = 1626;
inline constexpr int Text_Scan = 1627;
inline constexpr int Text_Mac_Address = 1628;
inline constexpr int Text_Name_Of_Station = 1629;
inline constexpr int Text_Ip_Address = 1630;
inline constexpr int Text_Subnet_Mask = 1631;
inline constexpr int Text_Gateway = 1632;
inline constexpr int Text_Vendor_Id = 1633;
inline constexpr int Text_Device_Id = 1634;
inline constexpr int Text_Type_Of_Station = 1635;
inline constexpr int Text_Catalog_Match = 1636;
inline constexpr int Text_Configuration = 1637;
inline constexpr int Text_Assign_Configured_Name = 1638;
inline constexpr int Text_Add_To_Network = 1639;
inline constexpr int Text_Set_Ip = 1640;
inline constexpr int Text_Blink = 1641;
inline constexpr int Text_Reset_To_Factory = 1642;
inline constexpr int Text_Confirm_Reset = 1643;
inline constexpr int Text_Close = 1644;
// Match_Text appends Detail only to the two texts for differences; the others stand alone.
inline constexpr int Text_Match_As_Configured = 1645;
inline constexpr int Text_Match_Address_Differs = 1646;  // + the addresses
// The suffix is the reason Name_Of_Station_Problem gives. A name that the length check refuses
// carries that check's own failure instead.
inline constexpr int Text_Match_Not_Found = 1647;
inline constexpr int Text_Match_Not_Configured = 1648;
inline constexpr int Text_Match_Identity_Differs = 1649;  // + the identities
// The suffix is whichever of address, mask or gateway failed to parse.
inline constexpr int Text_Name_Refused = 1650;           // + the network check's reason
inline constexpr int Text_No_Device_Answered = 1651;
inline constexpr int Text_Configured_Device = 1652;
inline constexpr int Text_Ip_Refused = 1653;             // + the address
inline constexpr int Text_Pick_Found_Device = 1654;
inline constexpr int Text_Not_In_Catalog = 1655;
inline constexpr int Text_Done = 1656;
