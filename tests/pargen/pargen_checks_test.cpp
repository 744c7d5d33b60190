/*
 * Checks that Controllo_Dati reports only the first bad octet. It looks through six groups of four
 * (controller IP, mask, gateway, then agent IP, mask, gateway), and each octet has its own text
 * index. Gateway octets are checked only when that side's gateway tick is set. An octet passes
 * only as plain decimal digits from 0 to 255, leading zeros allowed. Name, contact, SNMP texts and
 * version flags are never checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "pargen/pargen_checks.h"

namespace {

// The 24 octets in check order, with the gateways ticked.
std::vector<std::string*> Octets_In_Order(TParGen_Data& d)
{
    // The list holds pointers into d, so writing through them edits the record, and it is only
    // valid while d lives.
    std::vector<std::string*> list;
    for (TOctets* group : {&d.FPROFINET_Master_IP, &d.FPROFINET_Master_SM, &d.FPROFINET_Master_GAT, &d.FSNMP_Agent_IP,
                           &d.FSNMP_Agent_SM, &d.FSNMP_Agent_GAT})
        for (std::string& octet : *group) list.push_back(&octet);
    return list;
}

int Failing_Text(const TParGen_Data& d)
{
    const auto failure = Controllo_Dati(d);
    // Gives 0 when Controllo_Dati finds nothing, so each expectation is a single int.
    return failure ? failure->Text_Index : 0;
}

}  // namespace

TEST(ParGenChecks, EachOctetHasItsOwnMessageInOrder)
{
    // Entry i is the text index expected when octet i, in the order of Octets_In_Order, is the
    // first bad one.
    const int expected[24] = {444, 445, 446, 447, 448, 449, 450, 451, 452, 453, 454, 455,
                              623, 624, 625, 626, 627, 628, 629, 630, 631, 632, 633, 634};
    for (size_t i = 0; i < 24; ++i) {
        TParGen_Data d;
        // Both gateway ticks are set so all 24 octets are checked; a default record passes.
        d.FPROFINET_Master_EN_GAT = d.FSNMP_Agent_EN_GAT = true;
        EXPECT_EQ(Failing_Text(d), 0);
        *Octets_In_Order(d)[i] = "x";
        EXPECT_EQ(Failing_Text(d), expected[i]) << "octet " << i;
        // Every later octet bad too: still the first one is reported.
        for (size_t j = i; j < 24; ++j) *Octets_In_Order(d)[j] = "";
        EXPECT_EQ(Failing_Text(d), expected[i]) << "octet " << i;
    }
}

TEST(ParGenChecks, OctetValues)
{
    struct Case { const char* text; bool passes; };
    // Only plain digits from 0 to 255 pass. Signs, hex prefixes, blanks inside or after the
    // digits, letters, the empty string and an overlong number all fail.
    const Case cases[] = {
        {"0", true}, {"255", true}, {"010", true}, {"", false}, {"256", false}, {"-1", false},
        {"abc", false}, {"1 2", false}, {"12a", false}, {"99999999999", false},
        {"0x10", false}, {"$FF", false}, {"x1", false}, {"-0X0", false}, {"12 ", false},
    };
    for (const auto& c : cases) {
        TParGen_Data d;
        d.FPROFINET_Master_IP[0] = c.text;
        // Each value goes into the first controller octet, so a failure must report that octet's
        // text, 444.
        EXPECT_EQ(Failing_Text(d), c.passes ? 0 : 444) << '"' << c.text << '"';
    }
}

TEST(ParGenChecks, WhatIsAndIsNotTested)
{
    using Edit = std::function<void(TParGen_Data&)>;
    struct Case { const char* name; Edit edit; int expected; };
    // Each case edits a default record, and expected 0 means it must pass. A gateway is checked
    // only when its own side is ticked, and the controller's octets come before the agent's.
    const Case cases[] = {
        {"controller gateway unticked", [](TParGen_Data& d) { d.FPROFINET_Master_GAT[0] = "abc"; }, 0},
        {"controller gateway ticked", [](TParGen_Data& d) { d.FPROFINET_Master_GAT[0] = "abc"; d.FPROFINET_Master_EN_GAT = true; }, 452},
        {"agent gateway unticked", [](TParGen_Data& d) { d.FSNMP_Agent_GAT[3] = "300"; }, 0},
        {"agent gateway ticked", [](TParGen_Data& d) { d.FSNMP_Agent_GAT[3] = "300"; d.FSNMP_Agent_EN_GAT = true; }, 634},
        {"one side's tick does not test the other",
         [](TParGen_Data& d) { d.FPROFINET_Master_GAT[1] = ""; d.FSNMP_Agent_EN_GAT = true; }, 0},
        {"controller before agent",
         [](TParGen_Data& d) { d.FPROFINET_Master_IP[1] = "x"; d.FSNMP_Agent_IP[2] = "x"; }, 445},
        {"agent after the controller is fixed", [](TParGen_Data& d) { d.FSNMP_Agent_IP[2] = "x"; }, 625},
        {"free texts are not checked",
         [](TParGen_Data& d) {
             d.FPROFINET_Master_Name_Station = d.FSNMP_Agent_Name_Station = d.FSNMP_Agent_Contact = "";
             d.FSNMP_Agent_User = "";
             d.FSNMP_Agent_Location = d.FSNMP_Agent_Authority = d.FSNMP_Agent_Privacy = "<&> 999";
             d.FSNMP_Agent_Version1 = d.FSNMP_Agent_Version3 = true;
         },
         0},
    };
    for (const auto& c : cases) {
        TParGen_Data d;
        c.edit(d);
        EXPECT_EQ(Failing_Text(d), c.expected) << c.name;
    }
}
