/*
 * Loads one document of mixed value kinds and reads it through the typed accessors, pinning which
 * kinds convert, which fall back to the passed default and which give zero. A lookup that misses
 * yields a null value that the other accessors accept, so calls can be chained without checks. The
 * last test loads broken and very deep texts into the same object.
 */
#include "Core/VxJson.h"

#include <gmock/gmock.h>

namespace
{

struct Json : testing::Test
{
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test reads a document
        // that did not load.
        ASSERT_TRUE(json->loadContent(R"({"data": {"int": 12, "intText": "12", "half": 12.5, "letter": "x",
            "flag": true, "flagText": "1", "trueText": "true", "seven": 7, "tenth": 0.1, "huge": 1e20,
            "big": 3000000000, "three": 3, "halfText": "2.5", "name": "Ann", "null": null, "object": {}},
            "list": [{"id": 1}, {"id": 2}]})"));
    }

    // Looked up anew on each call, so it follows whatever document is loaded at the time.
    const VxJson::Value& data() const { return json->getValue("data"); }

    stage::Ref<VxJson> json = stage::makeRef<VxJson>();
};

TEST_F(Json, IntegersComeFromNumbersThatFitAndFromStrings)
{
    // The default of -1 keeps two outcomes apart: the string "x" is read as a number and gives 0,
    // while 12.5, null, a boolean, an object and 3000000000, which is above the int32 limit of
    // 2147483647, give the default.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"int", 12},  {"intText", 12}, {"half", -1}, {"letter", 0},  {"missing", -1},
        {"null", -1}, {"big", -1},     {"flag", -1}, {"object", -1},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(VxJson::intAttribute(data(), name, -1), expected) << name;
}

TEST_F(Json, FloatsAndBooleansFollowTheirOwnKindsAndStrings)
{
    EXPECT_FLOAT_EQ(VxJson::floatAttribute(data(), "halfText", -1), 2.5f);
    EXPECT_FLOAT_EQ(VxJson::floatAttribute(data(), "three", -1), 3.0f);
    EXPECT_FLOAT_EQ(VxJson::floatAttribute(data(), "half", -1), 12.5f);
    // An integer outside the 32-bit range gives the default here too, although a float could hold
    // its magnitude.
    EXPECT_FLOAT_EQ(VxJson::floatAttribute(data(), "big", -1), -1.0f);
    EXPECT_FLOAT_EQ(VxJson::floatAttribute(data(), "letter", -1), 0.0f);

    EXPECT_TRUE(VxJson::boolAttribute(data(), "flag", false));
    EXPECT_TRUE(VxJson::boolAttribute(data(), "flagText", false));
    // A string is read as a number, so the word is false.
    EXPECT_FALSE(VxJson::boolAttribute(data(), "trueText", true));
    EXPECT_TRUE(VxJson::boolAttribute(data(), "seven", true));
    EXPECT_FALSE(VxJson::boolAttribute(data(), "missing", false));
}

TEST_F(Json, TextsWriteNumbersOutAndNothingElse)
{
    // The default shows only for a missing or null member. A boolean, an object and 3000000000
    // give an empty text instead.
    const std::pair<const char*, std::string> cases[] = {
        {"name", "Ann"}, {"seven", "7"}, {"tenth", "0.1"},    {"huge", "1e+20"}, {"flag", ""},
        {"big", ""},     {"object", ""}, {"missing", "none"}, {"null", "none"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(VxJson::textAttribute(data(), name, "none"), expected) << name;
}

TEST_F(Json, LookupsInWhatIsNotThereGiveTheNullValue)
{
    const VxJson::Value& list = json->getValue("list");
    ASSERT_EQ(VxJson::arraySize(list), 2u);
    EXPECT_EQ(VxJson::intAttribute(VxJson::objectAt(list, 1), "id", 0), 2);
    // Index 2 is one past the end of the list, and an object counts as an array of size 0, so both
    // lookups end in the null value.
    EXPECT_TRUE(VxJson::isNull(VxJson::objectAt(list, 2)));
    EXPECT_EQ(VxJson::arraySize(data()), 0u);
    EXPECT_TRUE(VxJson::isNull(VxJson::objectAt(data(), 0)));

    // Members of a number, of an array and of nothing.
    EXPECT_TRUE(VxJson::isNull(VxJson::getValue(VxJson::getValue(data(), "int"), "x")));
    EXPECT_EQ(VxJson::intAttribute(list, "id", 9), 9);
    EXPECT_EQ(VxJson::textAttribute(json->getValue("nothing"), "id", "d"), "d");
    EXPECT_EQ(VxJson::intValue(VxJson::getValue(data(), "int"), 0), 12);
    // Unlike intAttribute, which makes 0 of the string "x", intValue gives its default for a
    // string.
    EXPECT_EQ(VxJson::intValue(VxJson::getValue(data(), "name"), 4), 4);
    EXPECT_EQ(VxJson::textValue(VxJson::getValue(data(), "name"), ""), "Ann");
    EXPECT_EQ(VxJson::int64Attribute(data(), "big", 0), 3000000000);
    EXPECT_TRUE(VxJson::isNull(nullptr));
}

TEST_F(Json, BrokenAndDeeplyNestedTextsFailCleanly)
{
    EXPECT_FALSE(json->loadContent(R"({"a": )"));
    EXPECT_FALSE(json->loadContent(""));
    // A million open brackets must be refused and a hundred thousand closed pairs accepted, so
    // neither may exhaust the call stack.
    EXPECT_FALSE(json->loadContent(std::string(1'000'000, '[')));
    EXPECT_TRUE(json->loadContent(std::string(100'000, '[') + std::string(100'000, ']')));
    // The root is now an array, so the members loaded in SetUp are gone.
    EXPECT_TRUE(VxJson::isNull(json->getValue("data")));
    EXPECT_FALSE(json->loadFile("no/such/file.json"));
}

}
