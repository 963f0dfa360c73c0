/*
 * Builds the kind error messages: a non-empty member path is prefixed to the problem. withOuter
 * prepends an enclosing member or index, so the path grows as the error rises through nested
 * reads.
 */
#include "base/mapper/basics.h"

namespace vantorix::json {

// --- errors -----------------------------------------------------------------------------------------------------

KindError::KindError(const std::string& member, const std::string& problem)
    : Error(member.empty() ? problem : "member \"" + member + "\": " + problem), m_member(member), m_problem(problem) {}

KindError KindError::withOuter(const std::string& outer) const {
    std::string path = outer;
    if (!m_member.empty())
        path += m_member.front() == '[' ? m_member : "." + m_member;
    return KindError(path, m_problem);
}

} // namespace vantorix::json
