// The facts of the account that the account centre signed in, fetched from the Java account on first need.
#pragma once

#include <stage/Java.h>

#include <string>

class VxAccount
{
public:
    virtual ~VxAccount() = default;
    virtual std::string getName() { return m_strName; }
    virtual std::string getId() { return m_strId; }
    virtual std::string getGender() { return m_strGender; }
    virtual std::string getFristName() { return m_strFirstName; }
    virtual std::string getLastName() { return m_strLastName; }
    virtual std::string getLocale() { return m_strLocale; }
    virtual std::string getOtherInfo(const char*) { return m_strOtherInfo; }

    // A null text changes nothing.
    void setClassName(const char* name) { setText(m_strClassName, name); }
    const std::string& getClassName() const { return m_strClassName; }
    void setAccountType(const char* type) { setText(m_strAccountType, type); }
    const std::string& getAccountType() const { return m_strAccountType; }
    void setTypeId(const char* id) { setText(m_strTypeId, id); }
    const std::string& getTypeId() const { return m_strTypeId; }
    /// Forgets every fact, before a new sign-in.
    void clean();

protected:
    static void setText(std::string& field, const char* text)
    {
        if (text)
            field = text;
    }

    std::string m_strAccountType;
    std::string m_strClassName;
    std::string m_strTypeId;
    std::string m_strName;
    std::string m_strId;
    std::string m_strGender;
    std::string m_strFirstName;
    std::string m_strLastName;
    std::string m_strLocale;
    std::string m_strOtherInfo;
};

/// The account bound to a Java account object once a sign-in succeeded.
class VxAccountAndroid : public VxAccount
{
public:
    std::string getName() override { return cached(m_strName, "getName"); }
    std::string getId() override { return cached(m_strId, "getId"); }
    std::string getGender() override { return cached(m_strGender, "getGender"); }
    std::string getFristName() override { return cached(m_strFirstName, "getFirstName"); }
    std::string getLastName() override { return cached(m_strLastName, "getLastName"); }
    std::string getLocale() override { return cached(m_strLocale, "getLocale"); }
    std::string getOtherInfo(const char* key) override;

    /// Binds the record to this Java account; a null one unbinds it.
    void setAccountObject(jobject account);

private:
    std::string cached(std::string& field, const char* method);

    stage::java::GlobalRef m_jAccount;
};
