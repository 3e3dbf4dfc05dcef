// The system-message table of the language, from its "MessageConfig.xml": each message's attributes by its id.
#pragma once

#include "Core/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct MessAttrPair
{
    std::string name;
    std::string value;
};

class CMessageTemplate : public Singleton<CMessageTemplate>
{
public:
    virtual ~CMessageTemplate() = default;

    /// Adds the file's messages; an id that is known already keeps its first attributes.
    virtual void init(const std::string& path);
    /// The value of the message's attribute, or the empty text.
    virtual std::string getValue(std::int32_t id, const std::string& name);

private:
    std::map<std::string, std::vector<MessAttrPair>> m_messages;
};
