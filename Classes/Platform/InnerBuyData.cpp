/*
 * Reads the answers to an in-game purchase and to a billing order from JSON, giving zero or an
 * empty text as the fallback for each member.
 */
#include "Platform/InnerBuyData.h"

void InnerBuyProps::parse(const VxJson::Value& data)
{
    m_nId = VxJson::intAttribute(data, "prop_id", 0);
    m_nType = VxJson::intAttribute(data, "prop_type", 0);
    m_strName = VxJson::textAttribute(data, "prop_name", "");
    m_strValue = VxJson::textAttribute(data, "prop_value", "");
}

void InnerBuyData::parse(const VxJson::Value& data)
{
    m_fTavo = VxJson::floatAttribute(data, "tavo", 0);
    // Read as a float and cut to a whole number, so 2.9 would give 2.
    m_nQuantity = static_cast<std::int32_t>(VxJson::floatAttribute(data, "quantity", 0));
    parseList(m_listProps, VxJson::getValue(data, "props"));
}

InnerBuyProps* InnerBuyData::getPropsByName(const char* name) const
{
    // Searches in list order, so the first of two equal names wins.
    for (const auto& prop : m_listProps)
        if (prop->isEuqals(name))
            return prop;
    return nullptr;
}

void IAPOrderData::parse(const VxJson::Value& data)
{
    m_strSign = VxJson::textAttribute(data, "sign", "");
    m_strPayload = VxJson::textAttribute(data, "payload", "");
}
