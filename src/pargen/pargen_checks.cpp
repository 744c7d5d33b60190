#include "pargen/pargen_checks.h"

#include "common/number_rule.h"

bool Is_Valid_Octet(const std::string& text)
{
    // Octets are decimal: "x10" or "$FF" are not what the user meant to type.
    const int32_t value = Decimal_Number(text, -1);
    return value >= 0 && value <= 255;
}

std::optional<TParGen_Check_Failure> Controllo_Dati(const TParGen_Data& d)
{
    // Each group's four octets have consecutive messages starting at its first one.
    struct Group { const TOctets& octets; bool tested; int first_text; };
    const Group groups[] = {
        {d.FPROFINET_Master_IP, true, 444},
        {d.FPROFINET_Master_SM, true, 448},
        {d.FPROFINET_Master_GAT, d.FPROFINET_Master_EN_GAT, 452},
        {d.FSNMP_Agent_IP, true, 623},
        {d.FSNMP_Agent_SM, true, 627},
        {d.FSNMP_Agent_GAT, d.FSNMP_Agent_EN_GAT, 631},
    };
    for (const Group& g : groups) {
        if (!g.tested) continue;
        for (size_t i = 0; i < 4; ++i)
            if (!Is_Valid_Octet(g.octets[i])) return TParGen_Check_Failure{g.first_text + static_cast<int>(i), {}};
    }
    return std::nullopt;
}
