#pragma once
// Permission checks mean nothing to root, who may write any file. A test that needs an ordinary
// user starts with RUN_AS_ORDINARY_USER(): run as root, it re-runs only itself as "nobody" (through
// runuser) and passes or fails with that run; run as any other user it goes on in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "run_command.h"

enum class TRerun { Here, Done, No_Runuser };

// `wrapper` goes before runuser (for example "unshare -n" for a network namespace of its own).
inline TRerun Rerun_As_Ordinary_User(const std::string& wrapper = "")
{
    if (::geteuid() != 0) return TRerun::Here;
    if (std::system("command -v runuser >/dev/null 2>&1") != 0) return TRerun::No_Runuser;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find the test program";
        return TRerun::Done;
    }
    const TCommand_Result run = Run_Command(wrapper + " runuser -u nobody -- '" + std::string(self, size_t(length)) +
                                            "' --gtest_filter='" + filter + "' 2>&1");
    EXPECT_EQ(run.exit_code, 0) << "as nobody:\n" << run.output;
    // A run that skipped or matched nothing must not pass for one that checked.
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
    return TRerun::Done;
}

#define RUN_AS_ORDINARY_USER_WITH(wrapper)                                                    \
    do {                                                                                      \
        const TRerun rerun_ = Rerun_As_Ordinary_User(wrapper);                                \
        if (rerun_ == TRerun::No_Runuser) GTEST_SKIP() << "runuser is missing: cannot drop root"; \
        if (rerun_ == TRerun::Done) return;                                                   \
    } while (0)
#define RUN_AS_ORDINARY_USER() RUN_AS_ORDINARY_USER_WITH("")
