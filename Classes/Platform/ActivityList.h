// The current activities and the mail counts, as the lobby's requests read them.
#pragma once

#include "Platform/PayItemList.h"

// One activity as plain values. The fields are empty texts and zeros until parse has run, and
// parse overwrites all of them. The text getters return references into the record, so they hold
// only while it lives.
class ActivityData : public WemData
{
public:
    void parse(const VxJson::Value& data);
    const std::string& getTitle() const { return m_strTitle; }
    const std::string& getPageUrl() const { return m_strPageUrl; }
    const std::string& getImage() const { return m_strImage; }
    std::int32_t getTimeStart() const { return m_nTimeStart; }
    std::int32_t getTimeEnd() const { return m_nTimeEnd; }

private:
    std::string m_strTitle;
    std::string m_strPageUrl;
    std::string m_strImage;
    std::int32_t m_nTimeStart = 0;
    std::int32_t m_nTimeEnd = 0;
};

// The activities of one answer, read from its "activity" member. The list holds its items by Ref
// while get hands out a bare pointer, so a caller that keeps an item longer than the list does
// needs a Ref of its own.
class ActivityList : public WemData
{
public:
    void parse(const VxJson::Value& data) { parseList(m_listItems, VxJson::getValue(data, "activity")); }
    std::size_t size() const { return m_listItems.size(); }
    ActivityData* get(std::size_t i) const { return listAt(m_listItems, i); }

private:
    std::vector<stage::Ref<ActivityData>> m_listItems;
};

/// The mails and gift bags waiting for the player.
class PlazaAmount : private WemData
{
public:
    void parse(const VxJson::Value& data);
    std::int32_t getMail() const { return m_nMail; }
    std::int32_t getGiftbag() const { return m_nGiftbag; }

private:
    std::int32_t m_nMail = 0;
    std::int32_t m_nGiftbag = 0;
};
