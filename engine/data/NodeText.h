// Byte rules shared by the XML and NDX forms: Shift-JIS pairing, quotes,
// text-mode line ends and the parser of one tag's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tolm {

class Node;

// Lead byte of a two-byte character as the node files count it (0xFD-0xFF
// included): its trail byte is taken with it unexamined.
inline bool IsNodeLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || c >= 0xE0;
}

inline bool IsQuote(unsigned char c) {
    return c == '"' || c == '\'';
}

// The file bytes as a text-mode read sees them: CR before LF dropped, and
// nothing from the first 0x1A on. Returns bytes itself when neither occurs
// (no copy), else a view of *storage.
std::string_view TextModeRead(std::string_view bytes, std::string* storage);

// Appends text with each LF written as CR LF, as a text-mode write does.
void AppendTextMode(std::string* out, std::string_view text);

// Fills node's name and attributes from the text of one tag or block. A zero
// byte ends the text as the terminator would.
class TagTextParser {
public:
    void Parse(std::string_view text, Node* node);

private:
    struct Pending {
        std::string_view name;
        std::string_view value;
        int joined;  // index into joined_, or -1 for value
    };
    std::vector<Pending> attributes_;
    // Values joined from an unquoted part and a quoted part (abc'def').
    std::vector<std::string> joined_;
};

}  // namespace Tolm
