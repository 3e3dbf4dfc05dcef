/*
 * Walks XML documents through static helpers that take an element or attribute pointer and return
 * the next one, or a converted value. A null pointer ends a walk and is also accepted as input, in
 * which case the default comes back.
 */
#include "Core/Xml/VxXml.h"

#include <gmock/gmock.h>

namespace
{

TEST(Xml, WalksElementsAndAttributesInDocumentOrder)
{
    const auto xml = stage::makeRef<VxXml>();
    ASSERT_TRUE(
        xml->loadContent(R"(<language><List Id="a" t="A &amp; B"/><Other/><List Id="b" t=" spaced "/></language>)"));
    std::vector<std::string> seen;
    // Both steps filter by tag, so the Other element between the two lists is passed over.
    for (const auto* list = VxXml::firstChild(xml->rootElement(), "List"); list;
         list = VxXml::nextSibling(list, "List"))
        for (const auto* attribute = VxXml::firstAttribute(list); attribute;
             attribute = VxXml::nextAttribute(attribute))
            seen.push_back(VxXml::attributeName(attribute) + "=" + VxXml::attributeValue(attribute));
    EXPECT_THAT(seen, testing::ElementsAre("Id=a", "t=A & B", "Id=b", "t= spaced "));
    // Without a tag name the step goes to the next element of whatever name.
    EXPECT_EQ(VxXml::tagName(VxXml::nextSibling(VxXml::firstChild(xml->rootElement()))), "Other");
    EXPECT_EQ(VxXml::textAttribute(xml->firstElement("language"), "missing", "d"), "d");
}

TEST(Xml, NumbersAreReadFromTheirLeadingDigits)
{
    const auto xml = stage::makeRef<VxXml>();
    ASSERT_TRUE(xml->loadContent(R"(<r n="12ab" w="ab12" f="2.5x" b="3"><v>41</v><e/></r>)"));
    const auto* root = xml->rootElement();
    // Reading stops at the first character that does not belong to the number: "12ab" gives 12,
    // and "ab12" gives 0. The default is kept for an attribute that is absent.
    EXPECT_EQ(VxXml::intAttribute(root, "n", -1), 12);
    EXPECT_EQ(VxXml::intAttribute(root, "w", -1), 0);
    EXPECT_EQ(VxXml::intAttribute(root, "missing", -1), -1);
    EXPECT_EQ(VxXml::shortAttribute(root, "n", 9), 12);
    EXPECT_TRUE(VxXml::boolAttribute(root, "b", false));
    EXPECT_DOUBLE_EQ(VxXml::doubleAttribute(root, "f", 0), 2.5);
    EXPECT_FLOAT_EQ(VxXml::floatAttribute(root, "w", 1), 0.0f);
    EXPECT_EQ(VxXml::intValue(VxXml::firstChild(root, "v"), -1), 41);
    EXPECT_EQ(VxXml::longlongValue(VxXml::firstChild(root, "v"), 0), 41u);
    // An element without text counts as having no value, so the default is returned and not 0.
    EXPECT_EQ(VxXml::intValue(VxXml::firstChild(root, "e"), -1), -1);
    EXPECT_EQ(VxXml::textValue(VxXml::firstChild(root, "e"), "none"), "none");
}

TEST(Xml, BrokenMissingAndDeeplyNestedDocumentsFailCleanly)
{
    const auto xml = stage::makeRef<VxXml>();
    EXPECT_FALSE(xml->loadFile("no/such/file.xml"));
    EXPECT_FALSE(xml->rootElement());
    EXPECT_FALSE(xml->loadContent("<a><b></a>"));
    std::string deep;
    for (int i = 0; i < 100'000; ++i)
        deep += "<a>";
    // The tags are never closed, so the text is malformed as well as deep; the load must return
    // false without running out of stack.
    EXPECT_FALSE(xml->loadContent(deep));
    EXPECT_EQ(VxXml::intAttribute(nullptr, "x", 3), 3);
}

}
