// The XML and NDX readers and the tag text parser, case by case.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/NodeText.h"
#include "engine/data/XMLFormat.h"
#include "tests/engine/data/NodeDump.h"

namespace {

using testsupport::DumpChildren;

// Reads short texts through the XML and NDX readers and the tag text parser, then compares the
// tree, dumped as one line, with an expected line. A row holds a label, the input, the expected
// dump and whether the reader should report an unfinished end; rows that leave out the flag expect
// false. ReadXml and ReadNdx read into a fresh root, check that names and values are terminated,
// and return the dump of the root's children, so a name or attribute of the root itself does not
// show there. The later tests keep their own root where its state, reuse or depth is the point.
struct ReadCase {
    const char* what;
    std::string text;
    std::string tree;
    bool unfinished = false;
};

// Names and values are handed out as C strings.
void ExpectTerminated(const Tolm::Node& node) {
    // Reading one past the end of a view is valid only because nodes promise a zero byte there. An
    // empty name or value must therefore also point at a real zero byte, not be a view with a null
    // pointer.
    auto terminated = [](std::string_view text) { return text.data()[text.size()] == '\0'; };
    EXPECT_TRUE(terminated(node.Name()));
    for (const Tolm::NodeAttribute& a : node.Attributes()) {
        EXPECT_TRUE(terminated(a.name) && terminated(a.value)) << a.name;
    }
    for (const Tolm::Node* child : node.Children()) {
        // Recurses once per tree level, which suits the shallow trees here. The deep nesting test
        // does not call it.
        ExpectTerminated(*child);
    }
}

std::string ReadXml(const std::string& text, bool* unfinished = nullptr) {
    Tolm::Node root;
    Tolm::XMLReader reader(&root);
    reader.ReadBuffer(text);
    if (unfinished) {
        *unfinished = reader.EndedUnfinished();
    }
    // XML elements all hang below the root, so no text may name it or give it attributes. ReadNdx
    // has no such check, since a '}' without an open block fills in the root itself.
    EXPECT_TRUE(root.Name().empty());
    EXPECT_TRUE(root.Attributes().empty());
    ExpectTerminated(root);
    return DumpChildren(root);
}

std::string ReadNdx(const std::string& text, bool* unfinished = nullptr) {
    Tolm::Node root;
    Tolm::NDXReader reader(&root);
    reader.ReadBuffer(text);
    if (unfinished) {
        *unfinished = reader.EndedUnfinished();
    }
    ExpectTerminated(root);
    return DumpChildren(root);
}

TEST(TagTextTest, Cases) {
    struct Case {
        std::string text;
        std::string node;
    };
    // An attribute is kept only once its value is complete: a bare name or an unclosed quote
    // leaves nothing, while c='' keeps an empty value. Outside quotes '/' separates like a blank,
    // so "Name/a=1/b=2" has two attributes.
    const Case cases[] = {
        {"Name a=1 b = 2 c=''", "Name{a=1,b=2,c=}"},
        {"Name a", "Name{}"},
        {"Name a='x", "Name{}"},
        {"  \t\r\nName/a=1/b=2", "Name{a=1,b=2}"},
        {"Name=x\"y\" a=1", "Name=x\"y\"{a=1}"},  // quotes and '=' join the element name
        {"N a=abc'def' b=2", "N{a=abcdef,b=2}"},
        {"N a='x'y=1", "N{a=x,y=1}"},  // a closing quote ends the value at once
        {"N a=\"it's\" b='say \"hi\"'", "N{a=it's,b=say \"hi\"}"},
        {"N a==1", "N{a=1}"},
        {"N a=1 a=2", "N{a=1,a=2}"},
        {"N a='1 /= \t2'", "N{a=1 /= \t2}"},
        {std::string("N a=1\0b=2", 9), "N{a=1}"},  // a zero byte ends the text
        {"", "{}"},
        // A trail byte equal to a quote or separator does not act as one.
        {"N a='\x83\x27' b=\x83/", "N{a=\x83\x27,b=\x83/}"},
        {"N a=\x83", "N{a=\x83}"},  // a lead byte at the very end stands alone
        {"N a='\x83'", "N{}"},      // ... and swallows a closing quote
    };
    // One parser serves all rows, so anything it carried over from one text would show up in the
    // next row's node, which starts empty.
    Tolm::TagTextParser parser;
    for (const Case& c : cases) {
        Tolm::Node node;
        parser.Parse(c.text, &node);
        EXPECT_EQ(testsupport::Dump(node), c.node) << c.text;
    }
}

TEST(XMLReaderTest, Cases) {
    // An end tag closes the innermost open element whatever its name. In "<A><B></A><C/>" the </A>
    // closes B, so C becomes A's second child and A is still open at the end, which sets the flag.
    // A '?xml' declaration stays open too, yet does not count as unfinished. A '/' closes an
    // element only directly before the '>'.
    const ReadCase cases[] = {
        {"element with an empty child", "<A x='1'><B/></A>", "A{x=1}[B{}]"},
        {"'>' inside quotes", "<A x='a>b'/>", "A{x=a>b}"},
        {"'/ >' stays open", "<A / ><B/>", "A{}[B{}]", true},
        {"comment holds an element", "<!-- <X/> --><A/>text<B/>", "A{} B{}"},
        {"comment form up to '->'", "<!x->y><A/>", "A{}"},
        {"end tag names are not compared", "<A><B></A><C/>", "A{}[B{} C{}]", true},
        {"top-level end tag ignored", "</A><B/>", "B{}"},
        {"declaration holds the rest", "<?xml version=\"1.0\"?>\r\n<Config/>", "?xml{version=1.0}[Config{}]"},
        {"entities stay", "<A v='&amp;&lt;'/>", "A{v=&amp;&lt;}"},
        {"CR LF inside a value", "<A v='1\r\n2\r3'/>", "A{v=1\n2\r3}"},
        {"0x1A ends the text", "<A/>\x1A<B/>", "A{}"},
        {"lead byte hides '<' and '>'", "<A v=\x81>/>\x81<B/>", "A{v=\x81>}"},
        {"unfinished tag dropped", "<A/><B x='1>", "A{}", true},
        {"unfinished comment", "<A/><!-- ", "A{}", true},
        {"element left open", "<A><B/>", "A{}[B{}]", true},
        {"empty tag", "<>x</>", "{}"},
        {"lead byte last in a quote", "<A/><B x='\xFF", "A{}", true},
        {"lead byte last in a name", "<A/><B\xFF", "A{}", true},
    };
    for (const ReadCase& c : cases) {
        bool unfinished = false;
        EXPECT_EQ(ReadXml(c.text, &unfinished), c.tree) << c.what;
        EXPECT_EQ(unfinished, c.unfinished) << c.what;
    }
}

TEST(XMLReaderTest, CrLfTextReadsAsConverted) {
    // Text with CRs is first read as it stands; where a CR LF inside quotes or
    // after a lead byte matters, the reader starts again on converted text.
    const std::string cases[] = {
        "<A v='1'\r\n\tw = \"2\" />\r\n<B>\r\n</B>\r\n",
        "<A v='1\r\n2'/>",
        "<A v='1\r2'/>\r\n",
        "<A\x83\r\nB v=1/>\r\n",
        "<A v=\x83\r\nx/>\r\n",
        "<A v='\x83\r\n'/>\r\n",
        "<A\r\n/>\r\n<B/\r\n>",
        "<A na\"me='x\r\ny'/>\r\n",
        "</A\x83\r\n>\r\n<B/>",
        "<!-\r\n> <A/> -->\r\n<B/>",
    };
    for (const std::string& text : cases) {
        Tolm::Node fast;
        Tolm::XMLReader fastReader(&fast);
        fastReader.ReadBuffer(text);
        Tolm::Node converted;
        Tolm::XMLReader convertedReader(&converted);
        // Forces the conversion before the reading, so this tree is the yardstick whichever way
        // the first reader took.
        convertedReader.SetAlwaysConvert(true);
        convertedReader.ReadBuffer(text);
        EXPECT_EQ(DumpChildren(fast), DumpChildren(converted)) << text;
        EXPECT_EQ(fastReader.EndedUnfinished(), convertedReader.EndedUnfinished()) << text;
        ExpectTerminated(fast);
    }
    // The loop only shows that two readings agree. This row pins the result itself: CR LF inside
    // quotes becomes one LF, and outside them it ends the unquoted value x.
    EXPECT_EQ(ReadXml("<A v='1\r\n2' w=x\r\n/>"), "A{v=1\n2,w=x}");
}

TEST(NDXReaderTest, Cases) {
    // A block gets its name and attributes when its '}' arrives, so they may stand on both sides
    // of a child. In "{A x=1 {B y=2} {C" only B is closed: A and C exist as nodes, but without
    // name or attributes. In "{A\x81} v=\x83}}" the first two braces are trail bytes and only the
    // last one closes the block.
    const ReadCase cases[] = {
        {"attributes around a child", "{A x = '1' {B} y = '2'}", "A{x=1,y=2}[B{}]"},
        {"line comment", "{A // x = '1' }\n y='2'}", "A{y=2}"},
        {"block comment over lines", "{A /* x='1'\r\n } */ y='2'}", "A{y=2}"},
        {"'/*/' is a whole comment", "{A /*/ y='2'}", "A{y=2}"},
        {"comment start only separates", "{A x=1//c\n}", "A{x=1}"},
        {"'}' inside quotes", "{A v='}{'}", "A{v=}{}"},
        {"trail byte 0x7D", "{A\x81} v=\x83}}", "A\x81}{v=\x83}}"},
        {"trail byte 0x5C", "{A v='\x83\x5C'}", "A{v=\x83\x5C}"},
        {"siblings and nesting", "{A{B{C}}{D}}{E}", "A{}[B{}[C{}] D{}] E{}"},
        {"CR LF in a value", "{A v='1\r\n2'}\r\n", "A{v=1\n2}"},
        {"0x1A ends the text", "{A}\x1A{B}", "A{}"},
        {"quoted '//' is no comment", "{A v='a//b' w=2}", "A{v=a//b,w=2}"},
        {"open blocks stay nameless", "{A x=1 {B y=2} {C", "{}[B{y=2} {}]", true},
        {"unfinished block comment", "{A} /* {B}", "A{}", true},
        {"unclosed quote", "{A x='}", "{}", true},
    };
    for (const ReadCase& c : cases) {
        bool unfinished = false;
        EXPECT_EQ(ReadNdx(c.text, &unfinished), c.tree) << c.what;
        EXPECT_EQ(unfinished, c.unfinished) << c.what;
    }
}

TEST(NDXReaderTest, TopLevelCloseFillsTheRootAndStops) {
    Tolm::Node root;
    Tolm::NDXReader reader(&root);
    // "{A}" becomes a child, then "Top x=1" gathers at the top level. The following '}' has no
    // open block to close, so that text goes to the root and reading ends before {B}.
    reader.ReadBuffer("{A} Top x=1 } {B}");
    // Dumps the root itself, because DumpChildren would leave out the name and attribute under
    // test.
    EXPECT_EQ(testsupport::Dump(root), "Top{x=1}[A{}]");
    EXPECT_TRUE(reader.StoppedAtStrayClose());
}

TEST(NodeReaderTest, ReadingClearsTheTarget) {
    Tolm::Node root;
    // Name, attribute and child are all set, as a reader could clear one and keep another. After
    // the read none of them may remain.
    root.SetName("Old");
    root.AddAttribute("a", "1");
    root.AppendChild("OldChild");
    Tolm::XMLReader reader(&root);
    reader.ReadBuffer("<New/>");
    EXPECT_EQ(testsupport::Dump(root), "{}[New{}]");
}

TEST(NodeReaderTest, DeepNestingNeedsNoStack) {
    const size_t depth = 200000;
    Tolm::Node root;
    Tolm::NDXReader ndx(&root);
    // Each '{' opens a block inside the one before it, so the text alone gives one level per byte
    // and every block stays open.
    ndx.ReadBuffer(std::string(depth, '{'));
    size_t seen = 0;
    for (const Tolm::Node* n = &root; !n->Children().empty(); n = n->Children()[0]) {
        ++seen;
    }
    EXPECT_EQ(seen, depth);
    // Reads into the root that still holds the deep NDX tree, so clearing that tree must manage
    // without a stack frame per level as well.
    Tolm::XMLReader xml(&root);
    std::string text;
    for (size_t i = 0; i < depth; ++i) {
        text += "<a>";
    }
    xml.ReadBuffer(text);
    Tolm::Node copy;
    // Copy and SameTree both walk the full depth, and so does the release of both trees when the
    // test ends. Recursion in any of these steps could exhaust the stack.
    copy.Copy(root);
    EXPECT_TRUE(copy.SameTree(root));
}

}  // namespace
