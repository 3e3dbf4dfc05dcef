// The profile's sponsor requests: binding to a sponsor by code, the player's sponsor figures, and the profit.
#pragma once

#include "Platform/DefaultRequest.h"
#include "Platform/WemData.h"

#include <string>

class UserInfoProxy : public WemData
{
public:
    void parse(const VxJson::Value& data);
    /// Forgets the figures, as when another account logs in.
    void clear();
    bool getIsProxy() const { return m_bIsProxy; }
    const std::string& getTavoTotal() const { return m_strTavoTotal; }
    const std::string& getTavoMonth() const { return m_strTavoMonth; }
    const std::string& getTavoCurrent() const { return m_strTavoCurrent; }
    const std::string& getBindCode() const { return m_strBindCode; }
    const std::string& getCode() const { return m_strCode; }
    const std::string& getLimit() const { return m_strLimit; }

private:
    bool m_bIsProxy = false;
    std::string m_strTavoTotal;
    std::string m_strTavoMonth;
    std::string m_strTavoCurrent;
    std::string m_strBindCode;
    std::string m_strCode;
    std::string m_strLimit;
};

class UserInfoRequestDelegate
{
public:
    virtual void didBind() {}
    virtual void didGetProxy(UserInfoProxy* /*proxy*/) {}
    virtual void didGetProfit() {}
    virtual ~UserInfoRequestDelegate() = default;
};

class UserInfoRequest : public DefaultRequest
{
public:
    /// The bind failures that have texts of their own.
    static constexpr int IrregularCode = 607;
    static constexpr int OwnCode = 609;

    UserInfoRequest();
    void setDelegate(UserInfoRequestDelegate* delegate) { m_pDelegate.set(delegate); }

    void bind(const char* mcode);
    void getProxy();
    void getProfit();

    void parseJson(const VxJson::Value& data) override;
    void didRequestFailed(int code) override;

private:
    void askProxy(const char* name, const char* tag);

    DelegateHold<UserInfoRequestDelegate> m_pDelegate;
};
