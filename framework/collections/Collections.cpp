/*
 * Implements the text builder's number formatting and substring replacement.
 */
#include "framework/collections/Collections.h"

#include <cstdio>

namespace TK::GameBase {

StringFast& StringFast::Append(double value) {
    char buf[32];
    // %g keeps six significant digits: 1234567.0 becomes 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", value);
    return Append(std::string_view(buf));
}

StringFast& StringFast::Replace(std::string_view oldText, std::string_view newText) {
    // An empty oldText would match without moving pos, and the loop would never end.
    if (oldText.empty()) return *this;
    std::string out;
    std::size_t pos = 0;
    // The search resumes after the match in the old buffer, so inserted newText is not searched
    // again: replacing "a" with "aa" in "aba" gives "aabaa".
    for (std::size_t hit; (hit = m_buffer.find(oldText, pos)) != std::string::npos; pos = hit + oldText.size()) {
        out.append(m_buffer, pos, hit - pos).append(newText);
    }
    out.append(m_buffer, pos);
    m_buffer = std::move(out);
    return *this;
}

}  // namespace TK::GameBase
