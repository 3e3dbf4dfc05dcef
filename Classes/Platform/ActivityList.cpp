/*
 * Each parse gives every field a value, with an empty text or 0 as the fallback, so a record that
 * is read again keeps nothing from the previous answer.
 */
#include "Platform/ActivityList.h"

void ActivityData::parse(const VxJson::Value& data)
{
    m_strTitle = VxJson::textAttribute(data, "title", "");
    m_strPageUrl = VxJson::textAttribute(data, "page_url", "");
    m_strImage = VxJson::textAttribute(data, "image", "");
    m_nTimeStart = VxJson::intAttribute(data, "time_start", 0);
    m_nTimeEnd = VxJson::intAttribute(data, "time_end", 0);
}

void PlazaAmount::parse(const VxJson::Value& data)
{
    // The counts lie one level down: {"amount": {"mail": 3, "giftbag": 1}} gives 3 and 1.
    const VxJson::Value& amount = VxJson::getValue(data, "amount");
    m_nMail = VxJson::intAttribute(amount, "mail", 0);
    m_nGiftbag = VxJson::intAttribute(amount, "giftbag", 0);
}
