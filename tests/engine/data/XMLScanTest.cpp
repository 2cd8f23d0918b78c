// The XML reader's sixteen-byte scans against its byte-by-byte reading: the
// same tree from every text, and the SSE2 byte classes against the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/data/ByteScan.h"
#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/NodeText.h"
#include "engine/data/XMLFormat.h"
#include "tests/engine/data/NodeDump.h"

namespace {

// Reads each text once with the fast sixteen-byte scans and once byte by byte, and requires the
// same tree and the same unfinished flag from both. Handpicked and generated texts go through this
// comparison for XML and NDX, with fixed seeds so that a failure repeats. Agreement is all it
// proves; which tree is right is settled by tests with written-out expectations. The last three
// tests go one level down and compare the bit masks behind the scans with portable versions or
// with a plain loop.
struct Reading {
    std::string tree;
    bool unfinished;
};

// The tree with every name and value checked to be a C string.
std::string DumpTerminated(const Tolm::Node& root) {
    // Uses a work list instead of recursion, so deeply nested generated texts cost heap and not
    // stack. The order of the visits does not matter, as each node is only checked and the dump is
    // made separately.
    std::vector<const Tolm::Node*> work = {&root};
    while (!work.empty()) {
        const Tolm::Node* node = work.back();
        work.pop_back();
        EXPECT_EQ(node->Name().data()[node->Name().size()], '\0');
        for (const Tolm::NodeAttribute& a : node->Attributes()) {
            EXPECT_EQ(a.name.data()[a.name.size()], '\0');
            EXPECT_EQ(a.value.data()[a.value.size()], '\0');
        }
        work.insert(work.end(), node->Children().begin(), node->Children().end());
    }
    return testsupport::DumpChildren(root);
}

// A repeatable stream of pseudo-random numbers for generated texts.
auto XorShift(uint32_t seed) {
    // The state is captured by value and changed in place, so each generator runs its own
    // sequence. The seed must not be 0: shifting and xoring 0 gives 0 for ever.
    return [seed]() mutable {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
}

Reading Read(const std::string& text, bool simple, bool convert) {
    Tolm::Node root;
    Tolm::XMLReader reader(&root);
    // Both settings must be made before ReadBuffer, which does the whole reading. They are
    // independent, so a test can hold the conversion fixed and vary only the scan.
    reader.SetSimpleScan(simple);
    reader.SetAlwaysConvert(convert);
    reader.ReadBuffer(text);
    return {DumpTerminated(root), reader.EndedUnfinished()};
}

// Fast and simple reading agree, unconverted and converted, with the text
// shifted against the sixteen-byte steps and with room after it (the fast
// scans leave the last bytes of a text to the simple reader).
void ExpectSameReading(const std::string& text) {
    const std::string tail(40, ' ');
    // Shifts from 0 to 16 put each byte of the text at every position of a sixteen-byte step, so a
    // lead byte also comes to stand last in a step with its trail byte in the next.
    for (size_t shift = 0; shift < 17; ++shift) {
        for (const std::string& body : {std::string(shift, ' ') + text, std::string(shift, ' ') + text + tail}) {
            for (bool convert : {false, true}) {
                Reading simple = Read(body, true, convert);
                Reading fast = Read(body, false, convert);
                // A failed ASSERT leaves only this helper, so the caller still goes on to its next
                // text. PrintToString writes control bytes in readable form.
                ASSERT_EQ(fast.tree, simple.tree) << testing::PrintToString(body) << " convert " << convert;
                ASSERT_EQ(fast.unfinished, simple.unfinished) << testing::PrintToString(body);
            }
        }
    }
}

TEST(XMLScanTest, TrickyTextsReadAsByteByByte) {
    // Runs of lead bytes pair up from their start. In "\x81\x81\x81<" the pairs are 81 81 and 81
    // <, so the '<' is a trail byte; after two lead bytes it stands alone. The run of 31 lead
    // bytes puts the same question across step borders. The text with zero bytes is given an
    // explicit length, since a plain literal would end at the first of them.
    const std::string cases[] = {
        // Trail bytes equal to the bytes that stop a scan.
        "<A v='\x81<' w=\"\x81>\"/>",
        "<A v='\x83\x27' w=\"\x83\x22\" x=\x83\x3D y=\x81/ z=1/>",
        "<A\x81> b=\x81\x20 c='1'/><B/>",
        "<A v=\x81\r\n/>\r\n<B/>",
        "<A v=0123456789abcde\x81\r\n/>\r\n<B/>",  // the CR trails the last of sixteen bytes
        "<\x87\n\x87\x87\x87\x87\x87\x87\x87\x87\x87\x87\x87<B\x83\r\n>",
        "<A v='\x81\r\n'/>\r\n<B w='\x81\r'/>",
        "<A\x81\r\nB v=1/>",
        "</A\x81>><B/>",
        "\x81<A/><B/>",
        "<A v='\x81\x1A'/><B/>",
        "<A v='1'/>\x1A<B/>",
        // Runs of lead bytes, and bytes from 0x80 up that lead nothing.
        "<A v='\x81\x81\x81<' w='\x81\x81<'/><B/>",
        "<A v='\xA0\xDF\x80' w='\xE0\xFF\xFD'/>",
        "<\xE0\x40 \xFF\x5C='\x81\x5C'/>",
        // CR LF in every place, and lone CRs.
        "<A\r\n\tv = \"1\"\r\n\tw = '2\r\n3'\r\n\t/>\r\n<B>\r\n</B>\r\n",
        "<A v='1\r2' w=x\r/>\r<B\r/>",
        // Comments, declarations, end tags.
        "<!-- <X v='1'/> --><A/><!--x->y<B/>-->",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<Config/>",
        "<A><B></C></A></A></A><D/>",
        "<A v='a>b' w=\"c'd\" x='e\"f'/>",
        // Odd shapes of tags.
        "<A/ ><B / ><C/>< D/><E\t\tv\t=\t'1'\t/>",
        "<A v=1 w==2 x = 3 y='' z=\"\"/>",
        "<A v=abc'def' w=1/>",
        "<A na\"me='1'/><B 'x'=1/>",
        "<A=x v=1/><B v/><C v=/>",
        "<A v='1'w='2'x=3/>",
        "<A v='1'>text<B/>more</A>",
        std::string("<A v='1\0' w=2/><B\0/>", 21),
        "<A v='1' w='2'",
        "<A v='unclosed/><B/>",
        "<>",
        "<A \x01v=\x02x\x03/>",
        // Long names and values that cross several sixteen-byte steps.
        "<" + std::string(40, 'N') + " " + std::string(33, 'a') + " = '" + std::string(50, '\x82') + "'/>",
        "<A v='" + std::string(31, '\x81') + "<'/><B/>",
    };
    for (const std::string& text : cases) {
        ExpectSameReading(text);
    }
}

TEST(XMLScanTest, RandomTextsReadAsByteByByte) {
    // Mixes whole fragments with single bytes, so that texts often get as far as tags and comments
    // and then meet an unbalanced quote or a stray lead byte. A lone "\x81" takes the first byte
    // of whichever piece follows it as its trail. The zero byte is built by count, because a
    // literal would give an empty string.
    const std::string alphabet[] = {
        "<",
        ">",
        "/",
        "=",
        " ",
        "\t",
        "\r\n",
        "\r",
        "\n",
        "'",
        "\"",
        "\x81",
        "\x83\x5C",
        "\xE0",
        "\xFF",
        "\xA0",
        "\x80",
        "\x1A",
        std::string(1, '\0'),
        "<!--",
        "-->",
        "->",
        "<?x",
        "?>",
        "</",
        "/>",
        "a",
        "Name",
        "x",
        "\x01",
        " = \"",
        " = '",
        "<A",
        "<B v='1'/>",
        "</A>",
        "0123456789abcdef",
    };
    auto next = XorShift(2463534242u);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Gives 1 to 80 pieces. The remainder is taken while the number is still unsigned, so the
        // cast cannot make it negative.
        const int count = 1 + static_cast<int>(next() % 80);
        for (int k = 0; k < count; ++k) {
            text += alphabet[next() % std::size(alphabet)];
        }
        // Adds 0 to 23 blanks, so that the fast scan gives way to the simple reader at varying
        // distances from the generated part.
        text += std::string(next() % 24, ' ');
        for (bool convert : {false, true}) {
            Reading simple = Read(text, true, convert);
            Reading fast = Read(text, false, convert);
            ASSERT_EQ(fast.tree, simple.tree) << testing::PrintToString(text);
            ASSERT_EQ(fast.unfinished, simple.unfinished) << testing::PrintToString(text);
        }
    }
}

// The NDX counterpart of Read, without a conversion setting. The terminator check starts at the
// root, whose own name and attributes a '}' at the top level can fill in.
Reading ReadNdx(const std::string& text, bool simple) {
    Tolm::Node root;
    Tolm::NDXReader reader(&root);
    reader.SetSimpleScan(simple);
    reader.ReadBuffer(text);
    return {DumpTerminated(root), reader.EndedUnfinished()};
}

TEST(XMLScanTest, NdxTextsReadAsByteByByte) {
    // Trail bytes here equal the NDX marks '{', '}', '/' and '*'. In "\x81//z=3" the first slash
    // belongs to the lead byte, leaving a single slash that starts no comment, and "/ /" starts
    // none either. Other rows place a comment start or a lead byte near the end of a sixteen-byte
    // step.
    const std::string cases[] = {
        "{A x = '1' {B} y = \"2\"}\r\n{C}",
        "{A v='\x81}' w=\x81{ x=\x81/ y=\x81\x2A}{B}",
        "{A // line } comment\r\n x=1 /* block } */ y=2 /*/ z=3 */}",
        "{A x=1/ /y=2 \x81//z=3\r\n w=4}",
        "{A q='}' r=\"{\" s='a\"b'}{B t='unclosed}",
        "{A x=" + std::string(40, '\x82') + " y='" + std::string(33, '\x81') + "}' } {B}",
        "{A 0123456789abcde/*x*/ 0123456789abcd\x81/* y*/}",
        "}{A}",
        "{A {B {C x=1",
        // Blanks between children still separate what comes after them.
        "e{}\r{}`}",
        // A zero byte as a trail byte still ends the text for the piece reading.
        std::string("{C b=\"\xff\xff\xff\xff\xff\xff\xff\0y\" } } }", 22),
        "{A x {B}\r\n y}{C x = 'a {D} \t' }",
    };
    // The last three pieces join a lead byte to a comment or quote mark, so hidden marks turn up
    // more often than chance pairing would give. Braces are not balanced, so closes at the top
    // level and blocks left open both occur.
    const char* const pieces[] = {"{",
                                  "}",
                                  "/",
                                  "*",
                                  "//",
                                  "/*",
                                  "*/",
                                  "'",
                                  "\"",
                                  " ",
                                  "\r\n",
                                  "\x81",
                                  "\x83\x5C",
                                  "\xE0",
                                  "\xA0",
                                  "=",
                                  "a",
                                  "Name",
                                  "0123456789abcdef",
                                  "\x81/",
                                  "\x81*",
                                  "\x81'"};
    auto next = XorShift(88172645u);
    // The handpicked texts come first and the generated ones are appended, so both kinds pass
    // through the same loop below.
    std::vector<std::string> texts(std::begin(cases), std::end(cases));
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = 1 + static_cast<int>(next() % 60);
        for (int k = 0; k < count; ++k) {
            text += pieces[next() % std::size(pieces)];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // Three shifts place the marks differently against the sixteen-byte steps. The 20 blanks
        // after the text leave more than one full step, so the fast scan is not cut short by the
        // end of the input.
        for (size_t shift : {0, 5, 11}) {
            const std::string body = std::string(shift, ' ') + text + std::string(20, ' ');
            Reading simple = ReadNdx(body, true);
            Reading fast = ReadNdx(body, false);
            ASSERT_EQ(fast.tree, simple.tree) << testing::PrintToString(body);
            ASSERT_EQ(fast.unfinished, simple.unfinished) << testing::PrintToString(body);
        }
    }
}

TEST(XMLScanTest, ByteClassesMatchTheTable) {
    // Every byte value at every position of the sixteen.
    for (int c = 0; c < 256; ++c) {
        for (int at = 0; at < 16; ++at) {
            unsigned char bytes[16];
            for (int k = 0; k < 16; ++k) {
                // Everything except the byte under test is a letter, from 'a' to 'p', so a
                // difference between the two masks points to that byte and its position.
                bytes[k] = static_cast<unsigned char>(k == at ? c : 'a' + k);
            }
            for (Tolm::ScanStops kind : {Tolm::ScanStops::kName, Tolm::ScanStops::kQuoted, Tolm::ScanStops::kTagStart,
                                         Tolm::ScanStops::kEndTag, Tolm::ScanStops::kBlock}) {
                // The portable version takes the kind as an ordinary argument and serves as the
                // reference.
                Tolm::ScanBits portable = Tolm::ClassifyPortable(kind, bytes);
                Tolm::ScanBits fast{};
                // The fast version takes the kind as a template argument, which must be known at
                // compile time, so each one is spelled out. A new kind needs an entry in the list
                // above and a case here; without the case its masks would stay zero.
                switch (kind) {
                    case Tolm::ScanStops::kName:
                        fast = Tolm::Classify<Tolm::ScanStops::kName>(bytes);
                        break;
                    case Tolm::ScanStops::kQuoted:
                        fast = Tolm::Classify<Tolm::ScanStops::kQuoted>(bytes);
                        break;
                    case Tolm::ScanStops::kTagStart:
                        fast = Tolm::Classify<Tolm::ScanStops::kTagStart>(bytes);
                        break;
                    case Tolm::ScanStops::kEndTag:
                        fast = Tolm::Classify<Tolm::ScanStops::kEndTag>(bytes);
                        break;
                    case Tolm::ScanStops::kBlock:
                        fast = Tolm::Classify<Tolm::ScanStops::kBlock>(bytes);
                        break;
                }
                ASSERT_EQ(fast.stops, portable.stops) << c << " at " << at;
                ASSERT_EQ(fast.high, portable.high) << c << " at " << at;
            }
            // Lead bytes and CRs do not depend on the kind of scan, so they are compared once per
            // input, outside the loop over the kinds.
            ASSERT_EQ(Tolm::LeadBits(bytes), Tolm::LeadBitsPortable(bytes)) << c;
            ASSERT_EQ(Tolm::CRBits(bytes), Tolm::CRBitsPortable(bytes)) << c;
        }
    }
}

TEST(XMLScanTest, WrittenShapeLooksMatchTheirPortableForms) {
    // Every byte value at every position of the 32 that ClassifyAttribute looks at (the others
    // look at the first sixteen).
    for (int c = 0; c < 256; ++c) {
        for (int at = 0; at < 32; ++at) {
            unsigned char bytes[32];
            for (int k = 0; k < 32; ++k) {
                // The remainder keeps the filler within the letters for all 32 bytes: position 25
                // is 'z' and position 26 is 'a' again.
                bytes[k] = static_cast<unsigned char>(k == at ? c : 'a' + k % 26);
            }
            char copy[32] = {};
            // This call classifies the bytes and also copies all 32 of them to its second
            // argument, hence the memory comparison below. The portable form returns only the
            // masks.
            const Tolm::AttributeBits attribute = Tolm::ClassifyAttribute(bytes, copy);
            const Tolm::AttributeBits attributePortable = Tolm::ClassifyAttributePortable(bytes);
            ASSERT_EQ(attribute.nameEnds, attributePortable.nameEnds) << c << " at " << at;
            ASSERT_EQ(attribute.stops, attributePortable.stops) << c << " at " << at;
            ASSERT_EQ(std::memcmp(copy, bytes, 32), 0) << c << " at " << at;
            // Past this point only the first sixteen bytes are read. With the tested byte further
            // back they would be the same letters each time, so nothing new would be checked.
            if (at >= 16) {
                continue;
            }
            ASSERT_EQ(Tolm::NameCandidates(bytes), Tolm::NameCandidatesPortable(bytes)) << c << " at " << at;
            // The quote to look for is an argument, so each input is tried with both kinds. A byte
            // equal to the other quote must be treated alike by the two forms as well.
            for (unsigned char quote : {'"', '\''}) {
                ASSERT_EQ(Tolm::QuotedCandidates(bytes, quote), Tolm::QuotedCandidatesPortable(bytes, quote))
                    << c << " at " << at;
            }
            ASSERT_EQ(Tolm::BlankBits(bytes), Tolm::BlankBitsPortable(bytes)) << c << " at " << at;
            const Tolm::ValueBits value = Tolm::ClassifyValue(bytes);
            const Tolm::ValueBits valuePortable = Tolm::ClassifyValuePortable(bytes);
            ASSERT_EQ(value.quotes, valuePortable.quotes) << c << " at " << at;
            ASSERT_EQ(value.controls, valuePortable.controls) << c << " at " << at;
            const Tolm::TagStartBits tag = Tolm::ClassifyTagStart(bytes);
            const Tolm::TagStartBits tagPortable = Tolm::ClassifyTagStartPortable(bytes);
            ASSERT_EQ(tag.starts, tagPortable.starts) << c << " at " << at;
            ASSERT_EQ(tag.names, tagPortable.names) << c << " at " << at;
            char sixteen[16] = {};
            // The target starts as zeros, so a copy that missed a byte shows up; the letters of
            // the filler are not zero.
            Tolm::Copy16(sixteen, bytes);
            ASSERT_EQ(std::memcmp(sixteen, bytes, 16), 0) << c << " at " << at;
        }
    }
}

TEST(XMLScanTest, TrailBitsPairEveryLeadPattern) {
    // Sixteen positions give 65536 patterns, few enough to try every one instead of sampling.
    for (uint32_t lead = 0; lead < (1u << 16); ++lead) {
        uint32_t expected = 0;
        for (int k = 0; k < 16; ++k) {
            // Walks from the lowest bit and skips the byte after each lead, so a trail byte that
            // looks like a lead starts no pair of its own. For lead bits 0, 1 and 2, bit 0 claims
            // byte 1, which is skipped, and bit 2 claims byte 3, so the expected mask has bits 1
            // and 3. A lead in bit 15 sets bit 16, the first byte of the next step, so the result
            // needs more than sixteen bits.
            if ((lead >> k) & 1) {
                expected |= 1u << (k + 1);  // the next byte is its trail, unexamined
                ++k;
            }
        }
        ASSERT_EQ(Tolm::TrailBits(lead), expected) << lead;
    }
}

}  // namespace
