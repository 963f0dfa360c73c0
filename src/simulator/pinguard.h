#pragma once
// Slows down PIN guessing: after a run of wrong PINs from one client address, every further attempt from it is
// refused for a while, whatever PIN it brings, and each new lockout of the same address lasts twice as long as
// the one before (up to a ceiling). A right PIN outside a lockout clears the address's record.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace vantorix::sim {

class PinGuard {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr int kFreeAttempts = 5;
    static constexpr std::chrono::milliseconds kDefaultFirstLockout{1000};
    static constexpr std::chrono::milliseconds kLongestLockout{5 * 60 * 1000};
    // Records of this many addresses at most are kept; beyond, those not locked out now are forgotten.
    static constexpr size_t kMaxClients = 4096;

    explicit PinGuard(std::chrono::milliseconds firstLockout = kDefaultFirstLockout, Now now = Clock::now);

    // False while the address is locked out: the attempt must be refused without looking at the PIN.
    bool admits(const std::string& client);
    void succeeded(const std::string& client);
    // Counts a wrong PIN; returns the lockout it starts (zero when none).
    std::chrono::milliseconds failed(const std::string& client);

private:
    struct Record {
        int failures = 0;
        int lockouts = 0;
        Clock::time_point lockedUntil{};
    };

    std::chrono::milliseconds m_firstLockout;
    Now m_now;
    std::mutex m_mutex;
    std::map<std::string, Record> m_records;
};

} // namespace vantorix::sim
