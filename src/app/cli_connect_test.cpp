// cfg4k21-cli connect-test PROJECT_DIR --device N --interface IFACE: sends the configured device
// the converter's Connect request, writes its parameter records and releases it; one row a step.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/cli_command.h"
#include "common/printable_text.h"
#include "common/text_table.h"
#include "online/connection_test.h"
#include "online/connection_texts.h"

namespace {

constexpr const char* Usage = "usage: cfg4k21-cli connect-test PROJECT_DIR --device N --interface IFACE [--verbose]\n";

int usage()
{
    std::fputs(Usage, stderr);
    return 2;
}

int run_connect_test(const std::vector<std::string>& args)
{
    std::vector<std::string> rest = args;
    // --verbose counts only as the last argument; anywhere else it upsets the count below and
    // gives usage.
    const bool verbose = !rest.empty() && rest.back() == "--verbose";
    if (verbose) rest.pop_back();
    // Five is PROJECT_DIR plus two option-value pairs, in either order.
    if (rest.size() != 5) return usage();
    std::string device_text, interface_name;
    // Pairs start at index 1, so i is 1 and then 3. A repeated option such as --device twice
    // leaves the interface empty, which the check below refuses.
    for (size_t i = 1; i + 1 < rest.size(); i += 2) {
        if (rest[i] == "--device") device_text = rest[i + 1];
        else if (rest[i] == "--interface") interface_name = rest[i + 1];
        else return usage();
    }
    char* end = nullptr;
    const unsigned long device = std::strtoul(device_text.c_str(), &end, 10);
    // strtoul accepts a sign and wraps it, so '-' is refused by hand; otherwise "-0" would read as
    // device 0. A non-zero *end means trailing characters, as in "3x". Devices run from 0 to 9.
    if (device_text.empty() || *end || device_text[0] == '-' || device > 9 || interface_name.empty()) return usage();
    std::error_code ec;
    // args[0] is still the folder, since only a trailing --verbose was dropped, and only from the
    // copy.
    if (!std::filesystem::is_directory(args[0], ec)) {
        std::fprintf(stderr, "cfg4k21-cli connect-test: %s is not a configuration folder\n", Printable(args[0]).c_str());
        return 1;
    }

    const TConnection_Test_Result result =
        Test_Connection(args[0], static_cast<uint32_t>(device), Dcp_Peer_Finder(interface_name));
    // The header leaves the first column blank, above the ok/FAIL marks of the rows.
    std::printf("%-4s %-18s %-32s %s\n", "", Text(Text_Test_Step).c_str(), Text(Text_Test_Where).c_str(),
                Text(Text_Test_Result).c_str());
    for (const TTest_Row& row : result.Rows)
        std::printf("%-4s %-18s %-32s %s\n", row.Ok ? "ok" : "FAIL", Text(row.Step).c_str(), Printable(row.Where).c_str(),
                    Printable(Row_Outcome_Text(row, [](int index) { return Text(index); })).c_str());
    if (verbose)
        for (const std::string& line : result.Answer) std::printf("  %s\n", Printable(line).c_str());
    std::printf("%s\n", Text(result.Passed ? Text_Test_Passed : Text_Test_Failed).c_str());
    // The status follows result.Passed alone, not a count of failed rows.
    return result.Passed ? 0 : 1;
}

const CliRegistration registration({"connect-test", "PROJECT_DIR --device N --interface IFACE [--verbose]",
                                    "sends a configured device the converter's Connect request and reports its answer",
                                    run_connect_test});

}  // namespace
