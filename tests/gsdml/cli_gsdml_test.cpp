// The gsdml command of cfg4k21-cli, run as a process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../run_command.h"
#include "../temp_dir.h"
#include "gsdml_test_support.h"

namespace {
const std::string cli = std::string(BIN_DIR) + "/cfg4k21-cli";

TCommand_Result run(const std::string& args) { return Run_Command(cli + " gsdml " + args + " 2>&1"); }

// The address sanitizer reserves far more address space than any memory limit allows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
constexpr bool address_sanitizer = __has_feature(address_sanitizer);
#else
constexpr bool address_sanitizer = false;
#endif
}  // namespace

TEST(GsdmlCli, SummaryAndExitCode)
{
    if (!std::filesystem::exists(cli)) GTEST_SKIP() << "cfg4k21-cli not built";
    const std::string mini = std::string(FIXTURES_DIR) + "/gsdml/mini.xml";

    const TCommand_Result ok = run(mini);
    EXPECT_EQ(ok.exit_code, 0) << ok.output;
    for (const char* line : {
             "vendor \"Übel & Söhne\" VendorID 0x0123 DeviceID 0x0042 family \"I/O\" / \"Mini I/O\"",
             "access point DAP1 \"Mini I/O Kopf\" category \"CAT_HEAD\" ident 0x00000100 fixed slot 0 physical slots 0..4",
             "module MOD_AI ident 0x00000300 \"AI 1x Temperatur °C\"",
             "submodule SUB_AI ident 0x00000301 API 0 in 15 out 2",
             "pluggable port PLUG_PORT ident 0x00008002",
         })
        EXPECT_NE(ok.output.find(line), std::string::npos) << line << "\n" << ok.output;

    // One bad file among good ones: reported in one line, exit code 1.
    const TCommand_Result mixed = run(mini + " " + std::string(FIXTURES_DIR) + "/gsdml/no-such.xml " + mini);
    EXPECT_EQ(mixed.exit_code, 1);
    EXPECT_NE(mixed.output.find("no-such.xml: not decoded: no such file\n"), std::string::npos) << mixed.output;

    EXPECT_EQ(run("").exit_code, 2);
}

TEST(GsdmlCli, ControlCharactersFromFilesAreEscaped)
{
    if (!std::filesystem::exists(cli)) GTEST_SKIP() << "cfg4k21-cli not built";
    const TempDir temp;
    // An escape sequence that would turn the terminal red, and a bell, in the file's texts.
    std::string xml = gsdml_test::Description(gsdml_test::Access_Point("ID=\"DAP&#7;\""), "",
                                              "<Text TextId=\"T_DAP\" Value=\"&#27;[31mred\"/>");
    temp.Write("ctrl.xml", xml);
    std::string bad_encoding = xml;
    bad_encoding.replace(bad_encoding.find("utf-8"), 5, "x\x1B[2J");
    temp.Write("encoding.xml", bad_encoding);

    const std::string dir = temp.path().string() + "/";
    const TCommand_Result r = run(dir + "ctrl.xml " + dir + "encoding.xml '" + dir + "no\x1B]0;title\x07.xml'");
    EXPECT_EQ(r.output.find_first_of("\x07\x1B"), std::string::npos) << r.output;
    for (const char* line : {
             "access point DAP\\x07 \"\\x1B[31mred\"",
             "encoding.xml: not decoded: unsupported encoding \"x\\x1B[2j\"",
             "no\\x1B]0;title\\x07.xml: not decoded: no such file",
         })
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST(GsdmlCli, FloodUnderAMemoryLimitFailsWithAMessage)
{
    if (!std::filesystem::exists(cli)) GTEST_SKIP() << "cfg4k21-cli not built";
    if (address_sanitizer) GTEST_SKIP() << "no memory limit under the address sanitizer";
    // 60 MB of empty list elements under a 1.5 GB limit: modules that never read (which once
    // reserved gigabytes up front), and texts that do read, about as many as the limit holds:
    // they decode or fail for want of memory, but never abort.
    struct Case {
        const char* name;
        const char* element;
        std::string (*describe)(const std::string& flood);
        const char* reason;
        bool may_decode;
    };
    const Case cases[] = {
        {"modules", "<ModuleItem/>",
         [](const std::string& flood) {
             return gsdml_test::Description(gsdml_test::Default_Access_Point, "<ModuleList>" + flood + "</ModuleList>");
         },
         "not a usable description", false},
        {"texts", "<Text/>",
         [](const std::string& flood) { return gsdml_test::Description(gsdml_test::Default_Access_Point, "", flood); },
         "out of memory", true},
    };
    const TempDir temp;
    for (const Case& c : cases) {
        std::string xml;
        {
            std::string flood;
            flood.reserve(60u << 20);
            while (flood.size() < (60u << 20)) flood += c.element;
            xml = c.describe(flood);
        }
        const std::string file = std::string(c.name) + ".xml";
        temp.Write(file, xml);
        xml.clear();
        xml.shrink_to_fit();

        const std::string limited = "ulimit -v 1500000 && exec " + cli + " gsdml " + (temp.path() / file).string();
        const TCommand_Result r = Run_Command("sh -c '" + limited + "' 2>&1");
        if (c.may_decode && r.exit_code == 0) continue;
        EXPECT_EQ(r.exit_code, 1) << c.name << ":\n" << r.output;
        EXPECT_NE(r.output.find(file + ": not decoded: " + c.reason), std::string::npos) << c.name << ":\n" << r.output;
    }
}
