// cfg4k21-cli connect-test as a user runs it: wrong arguments, and a user without the privilege
// to find devices on the wire, who is told so and how to allow it.
#include <gtest/gtest.h>

#include <string>

#include "../image/network_fixture.h"
#include "../ordinary_user.h"
#include "../run_command.h"

namespace {

const std::string Cli = std::string(BIN_DIR) + "/cfg4k21-cli connect-test ";

TEST(CliConnectTest, ArgumentsItCannotUseAreAUsageError)
{
    for (const char* args : {"", "/tmp --device 0", "/tmp --device x --interface lo", "/tmp --device 10 --interface lo",
                             "/tmp --device -1 --interface lo", "/tmp --interface lo --speed 9"}) {
        const TCommand_Result run = Run_Command(Cli + args + " 2>&1");
        EXPECT_EQ(run.exit_code, 2) << args;
        EXPECT_NE(run.output.find("usage: cfg4k21-cli connect-test"), std::string::npos) << args;
    }
    const TCommand_Result missing = Run_Command(Cli + "/no/such/folder --device 0 --interface lo 2>&1");
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.output.find("is not a configuration folder"), std::string::npos);
}

TEST(CliConnectTest, WithoutThePrivilegeTheUserIsToldHowToAllowIt)
{
    RUN_AS_ORDINARY_USER_WITH("unshare -n");
    net::Project project;
    project.Write_Network(net::Device("dev-a", net::Access_Point_Slot()));
    const TCommand_Result run = Run_Command(Cli + project.dir.string() + " --device 0 --interface lo 2>&1");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("FAIL"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("cap_net_raw"), std::string::npos) << run.output;
}

}  // namespace
