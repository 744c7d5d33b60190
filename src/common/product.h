#pragma once
// Who we are: the names the program shows and the maker's host.

struct TProduct {
    static constexpr const char* Window_Title = "Velmorin - Configurator CFG4K21 - PROFINET Master / SNMP Agent ";
    static constexpr const char* Software_Code = "CFG4K21";
    static constexpr const char* Software_Desc = "PROFINET Master / SNMP Agent - Converter";
    static constexpr const char* Software_Version = "1.001";
};

// The maker's web host; home page, download page and version service all live there.
inline constexpr const char* Maker_Host = "www.velmorin.com";
