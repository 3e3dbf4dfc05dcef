/*
 * Fills the store's records from the web services' JSON. PayItemList hands each array to
 * parseList, which empties the list, makes one record for each element and calls that record's own
 * parse; PayGoods does the same again for its description lines. Each parse assigns all the fields
 * of its record, so nothing from an earlier answer stays behind.
 */
#include "Platform/PayItemList.h"

void PayGroup::parse(const VxJson::Value& data)
{
    m_nId = VxJson::intAttribute(data, "goods_group_id", 0);
    m_strTitle = VxJson::textAttribute(data, "goods_group_title", "");
}

void PayGoodsDesp::parse(const VxJson::Value& data)
{
    m_strContent = VxJson::textAttribute(data, "content", "");
    m_strColor = VxJson::textAttribute(data, "color", "");
}

void PayGoods::parse(const VxJson::Value& data)
{
    m_nLogId = VxJson::intAttribute(data, "game_goods_log_id", 0);
    m_nQuantity = VxJson::intAttribute(data, "quantity", 0);
    m_fTotalPrice = VxJson::floatAttribute(data, "total_price", 0);
    m_nTime = VxJson::intAttribute(data, "time", 0);
    m_nGoodsId = VxJson::intAttribute(data, "game_goods_id", 0);
    m_nGroupId = VxJson::intAttribute(data, "goods_group_id", 0);
    m_strTitle = VxJson::textAttribute(data, "game_goods_title", "");
    m_strSign = VxJson::textAttribute(data, "game_goods_sign", "");
    m_nGoodsType = VxJson::intAttribute(data, "game_goods_type", 0);
    m_strIconUrl = VxJson::textAttribute(data, "game_goods_icon", "");
    m_fPrice = VxJson::floatAttribute(data, "price", 0);
    parseList(m_listDesp, VxJson::getValue(data, "game_goods_desp"));
}

void PayItemList::parse(const VxJson::Value& data)
{
    parseList(m_listGroups, VxJson::getValue(data, "group"));
    parseList(m_listGoods, VxJson::getValue(data, "goods"));
}

// Replaces the log alone and leaves the goods and groups as they are, so this answer and that of
// parse may come in either order.
void PayItemList::parseGoodsLog(const VxJson::Value& data)
{
    parseList(m_listLog, VxJson::getValue(data, "game_goods_log"));
}
