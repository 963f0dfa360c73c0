#include "simulator/pinguard.h"

#include <algorithm>

namespace vantorix::sim {

PinGuard::PinGuard(std::chrono::milliseconds firstLockout, Now now)
    : m_firstLockout(std::max(firstLockout, std::chrono::milliseconds(1))), m_now(std::move(now)) {}

bool PinGuard::admits(const std::string& client) {
    std::lock_guard lock(m_mutex);
    const auto it = m_records.find(client);
    return it == m_records.end() || m_now() >= it->second.lockedUntil;
}

void PinGuard::succeeded(const std::string& client) {
    std::lock_guard lock(m_mutex);
    m_records.erase(client);
}

std::chrono::milliseconds PinGuard::failed(const std::string& client) {
    std::lock_guard lock(m_mutex);
    const Clock::time_point now = m_now();
    // Many addresses must not grow the table without end; one under a lockout keeps its record.
    if (m_records.size() >= kMaxClients)
        std::erase_if(m_records,
                      [&](const auto& entry) { return entry.first != client && now >= entry.second.lockedUntil; });
    Record& record = m_records[client];
    if (++record.failures < kFreeAttempts)
        return std::chrono::milliseconds(0);
    // Every wrong PIN after the free ones locks again, each time for twice as long.
    std::chrono::milliseconds lockout = kLongestLockout;
    if (record.lockouts < 30)
        lockout = std::min(kLongestLockout, m_firstLockout * (std::int64_t(1) << record.lockouts));
    ++record.lockouts;
    record.lockedUntil = now + lockout;
    return lockout;
}

} // namespace vantorix::sim
