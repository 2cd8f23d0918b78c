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

inline bool IsQuote(unsigned char c) {
    return c == '"' || c == '\'';
}

// Byte classes, so each scanner loop tests one table entry per byte.
enum : uint8_t {
    kByteNameSeparator = 1,  // TAB LF CR space '/'
    kByteEquals = 2,
    kByteQuote = 4,
    kByteLead = 8,
    kByteTagEnd = 16,     // '>'
    kByteNdxSyntax = 32,  // '{' '}' '/' '*'
    kByteZero = 64,
    kByteCR = 128,
};
extern const std::array<uint8_t, 256> kByteClass;

// Eight bytes at a time: a mask with the high bit set in each byte equal to b.
// Only the lowest set bit is exact, which is all the scanners need.
inline uint64_t BytesEqual(uint64_t word, unsigned char b) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    uint64_t x = word ^ (kOnes * b);
    return (x - kOnes) & ~x & (kOnes * 0x80);
}
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The file bytes as a text-mode read sees them: CR before LF dropped, and
// nothing from the first 0x1A on. Returns bytes itself when neither occurs
// (no copy), else a view of *storage.
std::string_view TextModeRead(std::string_view bytes, std::string* storage);
// The same rules applied to bytes in place.
void TextModeReadInPlace(std::string* bytes);

// Appends text with each LF written as CR LF, as a text-mode write does.
void AppendTextMode(std::string* out, std::string_view text);

// The parser of the text of one tag or block: fills a node's name and
// attributes. A zero byte ends the text as the terminator would.
class TagTextParser {
public:
    // Copies the names and values into node's store: text may go away.
    void Parse(std::string_view text, Node* node);
    // The same for text that already lives in node's store, writable, with one byte after it to spare:
    // names and values stay where they are, each ended by a zero byte written over what followed it.
    void ParseInPlace(char* text, size_t size, Node* node);

    // XML fast path: scans the tag that starts at text[0] (after its '<') up
    // to its closing '>' in one pass (a zero byte must follow text) and returns the position of that '>', or
    // text.size() when the tag never ends. Returns kTwoPass for tags where
    // finding the end first could disagree (a quote or a zero byte where the
    // parser would not stop for it): then find the end and use Parse.
    size_t ScanXmlTag(std::string_view text);
    static constexpr size_t kTwoPass = static_cast<size_t>(-1);
    // With watchLineEnds set, ScanXmlTag returns kLineEnd where a CR would
    // change the result if CR LF were read as LF (inside quotes, or as the
    // trail of a lead byte): the caller then reads the text converted.
    static constexpr size_t kLineEnd = static_cast<size_t>(-2);
    void SetWatchLineEnds(bool watch) { watchLineEnds_ = watch; }
    // Gives node what the last ScanXmlTag found, without copying: the text
    // must live in node's store and be writable, and the byte after each name
    // and value is overwritten with a zero byte (the scan is past them all).
    void TakeInPlace(Node* node);

private:
    template <bool kTag>
    size_t Run(const unsigned char* s, size_t n);
    void Give(Node* node, bool inPlace);

    struct Pending {
        std::string_view name;
        std::string_view value;
        int joined;  // index into joined_, or -1 for value
    };
    bool watchLineEnds_ = false;
    std::string_view element_;
    std::vector<Pending> attributes_;  // the first attributeCount_ are in use
    size_t attributeCount_ = 0;
    // Values joined from an unquoted part and a quoted part (abc'def').
    std::vector<std::string> joined_;
};

}  // namespace Tolm
