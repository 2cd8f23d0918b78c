// Byte rules shared by the XML and NDX forms: Shift-JIS pairing, quotes,
// text-mode line ends and the parser of one tag's text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

inline bool IsQuote(unsigned char c) { return c == '"' || c == '\''; }

// Byte classes, so each scanner loop tests one table entry per byte.
enum : uint8_t {
    kByteNameSeparator = 1,  // TAB LF CR space '/'
    kByteEquals = 2,
    kByteQuote = 4,
    kByteLead = 8,
    kByteTagEnd = 16,     // '>'
    kByteNdxSyntax = 32,  // '{' '}' '/' '*'
    kByteZero = 64,
};
extern const std::array<uint8_t, 256> kByteClass;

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
    // XML fast path: parses the tag that starts at text[0] (after its '<') up
    // to its closing '>' in one pass. Returns the position of that '>', or
    // text.size() when the tag never ends. Returns kTwoPass, leaving node
    // untouched, for tags where finding the end first could disagree (a quote
    // or a zero byte where the parser would not stop for it).
    size_t ParseXmlTag(std::string_view text, Node* node);
    static constexpr size_t kTwoPass = static_cast<size_t>(-1);

private:
    template <bool kTag>
    size_t Run(const unsigned char* s, size_t n, Node* node);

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
