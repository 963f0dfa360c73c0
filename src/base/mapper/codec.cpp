/*
 * Puts each emitted value into the tree: as the root when nothing is open, appended to an open
 * array, or else under the last key of the open object.
 */
#include "base/mapper/codec.h"

namespace vantorix::json {

namespace detail {

Json* TreeEmitter::place(Json value) {
    if (m_stack.empty()) {
        m_root = std::move(value);
        return &m_root;
    }
    Json& top = *m_stack.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return &top.back();
    }
    Json& slot = top[m_key];
    slot = std::move(value);
    return &slot;
}

} // namespace detail

} // namespace vantorix::json
