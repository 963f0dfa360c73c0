// The members of the wire that hold a secret wherever they occur: the access PINs and the cash box's token. Whatever
// the program keeps or shows of an answer or a request (the journal, every output of the command line) goes through
// this one list, so that a secret the cash core adds to an answer is left out everywhere once it is named here.
//
//     vantorix::json::Json tree = reply.envelope;
//     vantorix::eraseSecretMembers(tree);   // true when there was one
#pragma once

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>

namespace vantorix {

// The names, lower snake case as on the wire.
std::span<const std::string_view> secretMembers();
bool isSecretMember(std::string_view name);

// Removes every secret member at any depth of `value`; true when there was one.
bool eraseSecretMembers(nlohmann::ordered_json& value);

} // namespace vantorix
