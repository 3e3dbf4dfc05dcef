/*
 * Checks the node tree that analyseXML builds: lookup by a path with colons, the split of content
 * into text and children, typed attribute reads with defaults, and the refusal of broken or too
 * deep input. The analyser arrives in a unique_ptr that is empty on failure, so the tests assert
 * it before they follow a node. Nodes are read through plain pointers while that analyser is still
 * held.
 */
#include "Core/Xml/XXmlAnalyser.h"

#include <gmock/gmock.h>

namespace
{

std::unique_ptr<CXXmlAnalyser> parse(std::string_view text)
{
    // The span picks the overload that takes the document itself; the one called with a string
    // further down takes a file name.
    return CXXmlAnalyser::analyseXML(std::span(text.data(), text.size()));
}

TEST(XmlAnalyser, FindsTheFirstNodeOfEachPartOfAPath)
{
    const auto xml = parse(R"(<root><audio_button>sound/lag/click</audio_button><twin>first</twin><twin>second</twin>
        <deep><er>down</er></deep></root><other/>)");
    ASSERT_TRUE(xml);
    // Empty parts of a path are passed over, so "root::deep:er:" is read as root, deep, er. The
    // search begins at the top level, which is why "twin" alone finds nothing.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"root:audio_button", "sound/lag/click"},
        {"root:twin", "first"},
        {"root::deep:er:", "down"},
        {"root:missing", std::nullopt},
        {"nothing:twin", std::nullopt},
        {"twin", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, text] : cases)
    {
        const CXXmlNode* node = xml->getNodeByPath(path);
        EXPECT_EQ(node ? std::optional(node->getText()) : std::nullopt, text) << path;
    }
    // Given a node list, the path starts there and not at the top level.
    EXPECT_EQ(xml->getNodeByPath("er", xml->getChilds("root:deep"))->getParent()->getName(), "deep");
}

TEST(XmlAnalyser, KeepsChildrenOnlyWhereTheContentStartsWithAnElement)
{
    // The first item of the content decides. b starts with text, so it keeps "lead" and has no
    // children; d starts with an element, so the text behind it becomes a second child with an
    // empty name.
    const auto xml = parse("<root><a>text &amp; more</a><b>lead<c/></b><d><e/>tail</d></root>");
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->getNodeByPath("root:a")->getText(), "text & more");
    EXPECT_EQ(xml->getNodeByPath("root:b")->getText(), "lead");
    EXPECT_TRUE(xml->getNodeByPath("root:b")->getChilds().empty());
    const XmlNodeList& mixed = xml->getNodeByPath("root:d")->getChilds();
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[1]->getName(), "");
    EXPECT_EQ(mixed[1]->getText(), "tail");

    const CXXmlNode* root = xml->getNodeByPath("root");
    EXPECT_EQ(root->getChild("d")->getChilds().front()->getName(), "e");
    EXPECT_EQ(root->getChild("missing"), nullptr);
    EXPECT_EQ(root->getChildAttr("missing"), nullptr);
    EXPECT_EQ(CXXmlAnalyser::getChild("a", nullptr), nullptr);
}

TEST(XmlAnalyser, ReadsTypedAttributes)
{
    const auto xml =
        parse(R"(<root><n hex="0x1F" dec="42" word="abc" empty="" f="2.5" yes="true" one="1" zero="0"/></root>)");
    ASSERT_TRUE(xml);
    // The type of the default picks the conversion, and without a default the raw text is
    // returned. An unreadable, empty or absent number gives the default, 7 here.
    const XmlAttributes* attributes = xml->getNodeAttrsMap("root:n");
    EXPECT_EQ(CXXmlAnalyser::getNodeAttr("hex", attributes, 0), 31);
    EXPECT_EQ(CXXmlAnalyser::getNodeAttr("dec", attributes, 0), 42);
    EXPECT_EQ(CXXmlAnalyser::getNodeAttr("word", attributes, 7), 7);
    EXPECT_EQ(CXXmlAnalyser::getNodeAttr("empty", attributes, 7), 7);
    EXPECT_EQ(CXXmlAnalyser::getNodeAttr("missing", attributes, 7), 7);
    EXPECT_FLOAT_EQ(CXXmlAnalyser::getNodeAttr("f", attributes, 0.0f), 2.5f);
    EXPECT_TRUE(CXXmlAnalyser::getNodeAttr("yes", attributes, false));
    EXPECT_TRUE(CXXmlAnalyser::getNodeAttr("one", attributes, false));
    EXPECT_FALSE(CXXmlAnalyser::getNodeAttr("zero", attributes, true));
    EXPECT_EQ(CXXmlAnalyser::getNodeAttr("word", attributes), "abc");
    EXPECT_EQ(CXXmlAnalyser::getNodeAttr("word", static_cast<const XmlAttributes*>(nullptr)), "");

    // rapidxml parses in place and writes into its buffer, so the text has to be a writable string
    // that lives as long as the document.
    std::string text = R"(<n hex="0x10" yes="true" no="false" two="2"/>)";
    rapidxml::xml_document<char> document;
    document.parse<0>(text.data());
    const auto* node = document.first_node();
    EXPECT_EQ(CXXmlAnalyser::getNodeAttr("hex", node, 0), 16);
    // The value "2" counts as true, against a default of false.
    EXPECT_TRUE(CXXmlAnalyser::getNodeAttr("two", node, false));
    EXPECT_FALSE(CXXmlAnalyser::getNodeAttr("no", node, true));
    EXPECT_TRUE(CXXmlAnalyser::getNodeAttr("missing", node, true));
}

TEST(XmlAnalyser, BrokenMissingAndDeeplyNestedFilesGiveNoAnalyser)
{
    EXPECT_FALSE(parse("<root><a></root>"));
    EXPECT_FALSE(parse("not xml"));
    EXPECT_FALSE(CXXmlAnalyser::analyseXML("no/such/file.xml"));

    std::string deep;
    // The '>' inside the quotes must not be taken for the end of the tag.
    for (int i = 0; i < 100'000; ++i)
        deep += "<a x='>'>";
    EXPECT_FALSE(parse(deep));
    for (int i = 0; i < 100'000; ++i)
        deep += "</a>";
    // With the end tags added the text is well formed, so it is refused for its depth alone.
    EXPECT_FALSE(parse(deep));

    // Siblings by the thousand, comments and declarations are no depth.
    std::string wide = "<?xml version='1.0'?><!DOCTYPE r [<!ELEMENT r ANY>]><r>";
    // If the brackets inside the comment and the CDATA section were counted, each would add 10,000
    // levels that are never closed.
    for (int i = 0; i < 10'000; ++i)
        wide += "<a/><!-- <b> --><![CDATA[<c>]]>";
    EXPECT_TRUE(parse(wide + "</r>"));
}

}
