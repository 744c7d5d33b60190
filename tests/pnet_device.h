#pragma once
// The p-net sample device on a private wire, for tests that talk to a real device: a veth pair
// into a network namespace of the test's own, made by the device's namespace script and removed
// by the destructor whatever the test's outcome. Root only; a test starts with
// SKIP_WITHOUT_PNET_DEVICE() to be skipped, with the reason, elsewhere.
//
// Only one such wire exists on the machine at a time (a lock file held for the device's life), so
// that two wires never share the controller end's address, even across build folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "run_command.h"
#include "temp_dir.h"

class Pnet_Device {
public:
    // Why the device cannot run here; empty when it can.
    static std::string Unavailable()
    {
        if (::geteuid() != 0) return "needs root for a network namespace and raw sockets (CI runs as root)";
        if (!std::filesystem::exists(PN_DEV)) return std::string("the sample device is not built: ") + PN_DEV;
        if (std::system("command -v ip >/dev/null 2>&1") != 0) return "the ip tool is missing";
        return {};
    }

    // `tag`: a short word naming the test (letters and digits, at most 6).
    explicit Pnet_Device(const std::string& tag) : name_("t" + tag + std::to_string(::getpid() % 100000))
    {
        lock_ = ::open("/tmp/cfg4k21-pnet-device.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
            if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("another test holds the device wire");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        Stop();  // a namespace of this name left by a killed run
        Start();
    }
    ~Pnet_Device()
    {
        Stop();
        if (lock_ >= 0) ::close(lock_);
    }
    Pnet_Device(const Pnet_Device&) = delete;
    Pnet_Device& operator=(const Pnet_Device&) = delete;

    // The controller's end of the wire, in this namespace.
    const std::string& Interface() const { return interface_; }
    const std::filesystem::path& Work_Dir() const { return work_.path(); }

    // Stops and starts the device; what it stored (name, address) stays.
    void Restart()
    {
        Stop();
        Start();
    }

private:
    void Start()
    {
        const TCommand_Result run = Run_Command(std::string(DEVICE_NS) + " start " + PN_DEV + " " +
                                                work_.path().string() + " " + name_ + " 2>&1");
        if (run.exit_code != 0) throw std::runtime_error("cannot start the device: " + run.output);
        interface_ = name_ + "-c";
    }
    void Stop()
    {
        Run_Command(std::string(DEVICE_NS) + " stop " + work_.path().string() + " " + name_ + " >/dev/null 2>&1");
    }

    TempDir work_;
    std::string name_;
    std::string interface_;
    int lock_ = -1;
};

#define SKIP_WITHOUT_PNET_DEVICE()                                                   \
    do {                                                                             \
        if (const std::string why_ = Pnet_Device::Unavailable(); !why_.empty())      \
            GTEST_SKIP() << "no sample device: " << why_;                            \
    } while (0)
