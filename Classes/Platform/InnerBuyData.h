// The answer to a purchase paid with the premium currency: the new balance and the props that it gave.
#pragma once

#include "Platform/PayItemList.h"

class InnerBuyProps : public WemData
{
public:
    void parse(const VxJson::Value& data);
    bool isEuqals(const char* name) const { return name && m_strName == name; }
    std::int32_t getId() const { return m_nId; }
    std::int32_t getType() const { return m_nType; }
    const std::string& getName() const { return m_strName; }
    const std::string& getValue() const { return m_strValue; }

private:
    std::int32_t m_nId = 0;
    std::int32_t m_nType = 0;
    std::string m_strName;
    std::string m_strValue;
};

class InnerBuyData : public WemData
{
public:
    void parse(const VxJson::Value& data);
    float getTavo() const { return m_fTavo; }
    std::int32_t getQuantity() const { return m_nQuantity; }
    std::size_t getPropSize() const { return m_listProps.size(); }
    /// The first prop of that name, or null.
    InnerBuyProps* getPropsByName(const char* name) const;

private:
    float m_fTavo = 0;
    std::int32_t m_nQuantity = 0;
    std::vector<stage::Ref<InnerBuyProps>> m_listProps;
};

/// The billing order that the web services issued for a purchase.
class IAPOrderData : public WemData
{
public:
    void parse(const VxJson::Value& data);
    const std::string& getSign() const { return m_strSign; }
    const std::string& getPlayload() const { return m_strPayload; }

private:
    std::string m_strSign;
    std::string m_strPayload;
};
