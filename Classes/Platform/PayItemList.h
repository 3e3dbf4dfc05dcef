// The store's goods, their groups and the purchase log, as the web services list them.
#pragma once

#include "Core/VxJson.h"
#include "Platform/WemData.h"

#include <cstdint>
#include <string>
#include <vector>

/// Reads a list from a JSON array: one record for each element, in order, replacing what the list held.
template <class Record>
void parseList(std::vector<stage::Ref<Record>>& list, const VxJson::Value& array)
{
    WemData::clearVector(list);
    for (std::size_t i = 0; i < VxJson::arraySize(array); ++i)
    {
        const auto record = stage::makeRef<Record>();
        record->parse(VxJson::objectAt(array, i));
        list.push_back(record);
    }
}

/// Element i of a list, or null past its end.
template <class Record>
Record* listAt(const std::vector<stage::Ref<Record>>& list, std::size_t i)
{
    return i < list.size() ? list[i].get() : nullptr;
}

class PayGroup : public WemData
{
public:
    void parse(const VxJson::Value& data);
    std::int32_t getId() const { return m_nId; }
    const std::string& getTitle() const { return m_strTitle; }

private:
    std::int32_t m_nId = 0;
    std::string m_strTitle;
};

class PayGoodsDesp : public WemData
{
public:
    void parse(const VxJson::Value& data);
    const std::string& getContent() const { return m_strContent; }
    const std::string& getColor() const { return m_strColor; }

private:
    std::string m_strContent;
    std::string m_strColor;
};

/// One goods item, or one entry of the purchase log.
class PayGoods : public WemData
{
public:
    /// Bought with money through billing; the others with the premium currency.
    static constexpr std::int32_t BoughtWithMoney = 1;

    void parse(const VxJson::Value& data);
    std::int32_t getLogId() const { return m_nLogId; }
    std::int32_t getQuantity() const { return m_nQuantity; }
    float getTotoalPrice() const { return m_fTotalPrice; }
    std::int32_t getTime() const { return m_nTime; }
    std::int32_t getGoodsId() const { return m_nGoodsId; }
    std::int32_t getGroupId() const { return m_nGroupId; }
    const std::string& getTitle() const { return m_strTitle; }
    /// The product's identifier in the billing store.
    const std::string& getSign() const { return m_strSign; }
    std::int32_t getGoodsType() const { return m_nGoodsType; }
    const std::string& getIconUrl() const { return m_strIconUrl; }
    float getPrice() const { return m_fPrice; }
    std::size_t getPayGoodsDespSize() const { return m_listDesp.size(); }
    PayGoodsDesp* getPayGoodsDesp(std::size_t i) const { return listAt(m_listDesp, i); }

private:
    std::int32_t m_nLogId = 0;
    std::int32_t m_nQuantity = 0;
    float m_fTotalPrice = 0;
    std::int32_t m_nTime = 0;
    std::int32_t m_nGoodsId = 0;
    std::int32_t m_nGroupId = 0;
    std::string m_strTitle;
    std::string m_strSign;
    std::int32_t m_nGoodsType = 0;
    std::string m_strIconUrl;
    float m_fPrice = 0;
    std::vector<stage::Ref<PayGoodsDesp>> m_listDesp;
};

class PayItemList : public WemData
{
public:
    /// The goods and groups of a "mall" answer; the purchase log stays.
    void parse(const VxJson::Value& data);
    void parseGoodsLog(const VxJson::Value& data);

    std::size_t getGroupSize() const { return m_listGroups.size(); }
    std::size_t getGoodsSize() const { return m_listGoods.size(); }
    std::size_t getGoodsLogSize() const { return m_listLog.size(); }
    PayGroup* getGroup(std::size_t i) const { return listAt(m_listGroups, i); }
    PayGoods* getGoods(std::size_t i) const { return listAt(m_listGoods, i); }
    PayGoods* getGoodsLog(std::size_t i) const { return listAt(m_listLog, i); }
    const std::vector<stage::Ref<PayGoods>>& getGoodsLog() const { return m_listLog; }

private:
    std::vector<stage::Ref<PayGoods>> m_listGoods;
    std::vector<stage::Ref<PayGroup>> m_listGroups;
    std::vector<stage::Ref<PayGoods>> m_listLog;
};

class PayGroupList : public WemData
{
public:
    void parse(const VxJson::Value& array) { parseList(m_listGroups, array); }
    PayGroup* get(std::size_t i) const { return listAt(m_listGroups, i); }

private:
    std::vector<stage::Ref<PayGroup>> m_listGroups;
};
