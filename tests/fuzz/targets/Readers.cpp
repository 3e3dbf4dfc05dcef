// The JSON and XML readers on any text, as web answers and configuration files: parsing ends, every value is reached
// by walking and read by every getter and by every record that web answers fill, and lookups by any path stay inside
// what was parsed. Wrong kinds, huge numbers and deep nesting must not crash.
#include "Core/VxJson.h"
#include "Core/Xml/VxXml.h"
#include "Core/Xml/XXmlAnalyser.h"
#include "FuzzCheck.h"
#include "Platform/ActivityList.h"
#include "Platform/GuideData.h"
#include "Platform/InnerBuyData.h"
#include "Platform/PayItemList.h"
#include "Platform/ServerListRequest.h"
#include "Platform/UserInfoRequest.h"
#include "QuietLog.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <rapidjson/document.h>

#include <vector>

namespace
{

// Asks one value for each type in turn whatever its kind, so an object is also read as a number
// and a number is asked for its members. The results are dropped because only a crash counts here.
// The last argument is the fallback, and the name comes from the input, so it often matches no
// member.
void readJsonValue(const VxJson::Value& value, const char* name)
{
    (void)VxJson::intValue(value, 1);
    (void)VxJson::uintValue(value, 1);
    (void)VxJson::int64Value(value, 1);
    (void)VxJson::uint64Value(value, 1);
    (void)VxJson::doubleValue(value, 1);
    (void)VxJson::boolValue(value, true);
    (void)VxJson::textValue(value, "none");
    (void)VxJson::intAttribute(value, name, 1);
    (void)VxJson::boolAttribute(value, name, true);
    (void)VxJson::floatAttribute(value, name, 1);
    (void)VxJson::textAttribute(value, name, "none");
    (void)VxJson::doubleAttribute(value, name, 1);
    (void)VxJson::int64Attribute(value, name, 1);
    (void)VxJson::uint64Attribute(value, name, 1);
}

// The fold runs parse for each listed type in order. Each record is made new, so nothing left over
// from one value can hide a fault in the next.
template <class... Records>
void fillRecords(const VxJson::Value& value)
{
    (stage::makeRef<Records>()->parse(value), ...);
}

// Walks depth first with a list of its own instead of recursion, so deep nesting cannot use up the
// call stack here. The list holds plain pointers into json and whole, so both must outlive the
// loop and stay unchanged during it.
void readJson(const std::string& text, const std::string& name)
{
    VxJson json;
    if (!json.loadContent(text))
        return;
    std::vector<const VxJson::Value*> open{&json.getValue(name.c_str())};
    // The document itself is reached through its members and its elements.
    rapidjson::Document whole;
    // Iterative parsing keeps nesting off the call stack here too. The result is not checked:
    // RapidJSON leaves the document null after a failed parse, and the loop then reads that null
    // like any other value.
    whole.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    open.push_back(&whole);
    while (!open.empty())
    {
        // This refers to the value, not to the slot in the list, so it stays good after the pop
        // and while later pushes move the list's storage.
        const VxJson::Value& value = *open.back();
        open.pop_back();
        readJsonValue(value, name.c_str());
        fillRecords<ActivityData, ActivityList, InnerBuyProps, InnerBuyData, IAPOrderData, PayGroup, PayGoodsDesp,
                    PayGoods, PayItemList, PayGroupList, ServerListData, UserInfoProxy>(value);
        stage::makeRef<PayItemList>()->parseGoodsLog(value);
        PlazaAmount().parse(value);
        for (std::size_t i = 0; i < VxJson::arraySize(value); ++i)
            open.push_back(&VxJson::objectAt(value, i));
        // RapidJSON allows GetObject only on an object, hence the test. Members are fetched again
        // by name instead of from the iterator, so that the lookup is also tried with names that
        // exist.
        if (value.IsObject())
            for (const auto& member : value.GetObject())
                open.push_back(&VxJson::getValue(value, member.name.GetString()));
    }
}

void readXml(const std::string& text, const char* name)
{
    VxXml xml;
    if (!xml.loadContent(text))
        return;
    // Either start may be null; the check in the loop drops it.
    std::vector<const VxXml::Element*> open{xml.rootElement(), xml.firstElement(name)};
    while (!open.empty())
    {
        const VxXml::Element* element = open.back();
        open.pop_back();
        if (!element)
            continue;
        (void)VxXml::tagName(element);
        stage::makeRef<GuideItem>()->parse(element);
        stage::makeRef<GuideSubItem>()->parse(element);
        for (const VxXml::Attribute* attribute = VxXml::firstAttribute(element); attribute;
             attribute = VxXml::nextAttribute(attribute))
            (void)VxXml::attributeValue(attribute), (void)VxXml::attributeName(attribute);
        (void)VxXml::textAttribute(element, name, "none");
        (void)VxXml::intAttribute(element, name, 1);
        (void)VxXml::shortAttribute(element, name, 1);
        (void)VxXml::boolAttribute(element, name, true);
        (void)VxXml::doubleAttribute(element, name, 1);
        (void)VxXml::int64Attribute(element, name, 1);
        (void)VxXml::floatAttribute(element, name, 1);
        (void)VxXml::textValue(element, "none");
        (void)VxXml::intValue(element, 1);
        (void)VxXml::shortValue(element, 1);
        (void)VxXml::boolValue(element, true);
        (void)VxXml::doubleValue(element, 1);
        (void)VxXml::longlongValue(element, 1);
        (void)VxXml::floatValue(element, 1);
        for (const VxXml::Element* child = VxXml::firstChild(element); child; child = VxXml::nextSibling(child))
            open.push_back(child);
    }
}

void analyseXml(const std::string& text, const std::string& path)
{
    // The span ends before the closing zero, so the analyser has to stop by length.
    const auto analyser = CXXmlAnalyser::analyseXML(std::span(text.data(), text.size()));
    if (!analyser)
        return;
    const XmlAttributes* attributes = analyser->getNodeAttrsMap(path);
    (void)CXXmlAnalyser::getNodeAttr("a", attributes);
    (void)CXXmlAnalyser::getNodeAttr("a", attributes, 1);
    (void)CXXmlAnalyser::getNodeAttr("a", attributes, 1.0f);
    (void)CXXmlAnalyser::getNodeAttr("a", attributes, true);
    // Siblings may share a name, so any node will do: with two children called b, both lookups may
    // return the same one.
    if (const XmlNodeList* children = analyser->getChilds(path))
        for (const auto& child : *children)
            fuzz::check(analyser->getNodeByPath(child->getName(), children) != nullptr, "a child not found by name");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    FuzzedDataProvider input(data, size);
    // One name of at most 16 characters serves as JSON member, XML tag and attribute, and node
    // path. A zero byte cuts it short for the first two readers, which get c_str(), but not for
    // analyseXml.
    const std::string name = input.ConsumeRandomLengthString(16);
    const std::string text = input.ConsumeRemainingBytesAsString();
    readJson(text, name);
    readXml(text, name.c_str());
    analyseXml(text, name);
    return 0;
}
