/*
 * Keeps one fixed list of secret member names, answers membership by linear search, and strips
 * every listed member from a JSON tree by recursing through objects and arrays, so depth does not
 * matter.
 */
#include "base/model/secretmembers.h"

#include <algorithm>
#include <array>

namespace vantorix {

namespace {

constexpr std::array<std::string_view, 4> kSecretMembers = {"pin", "access_pin", "token", "ofd_token"};

} // namespace

std::span<const std::string_view> secretMembers() {
    return kSecretMembers;
}

bool isSecretMember(std::string_view name) {
    return std::find(kSecretMembers.begin(), kSecretMembers.end(), name) != kSecretMembers.end();
}

bool eraseSecretMembers(nlohmann::ordered_json& value) {
    bool erased = false;
    if (value.is_object()) {
        // `erased` stands after `||` so every erase still runs once an earlier name was found.
        for (const std::string_view name : kSecretMembers)
            erased = value.erase(std::string(name)) > 0 || erased;
        for (auto& member : value)
            erased = eraseSecretMembers(member) || erased;
    } else if (value.is_array()) {
        for (auto& element : value)
            erased = eraseSecretMembers(element) || erased;
    }
    return erased;
}

} // namespace vantorix
