// One billing object of the in-app billing centre: the order's sign, payload, price and extra settings go to the
// Java billing object that the centre bound it to.
#pragma once

#include <stage/Java.h>

#include <string>

class VxIAP
{
public:
    virtual ~VxIAP() = default;
    virtual void setSign(const char*) {}
    virtual void setPlayload(const char*) {}
    virtual void setOtherInfo(const char*, const char*) {}
    virtual void setPrice(float) {}
    virtual std::string getPayType() { return m_strPayType; }
    virtual void callOtherFunction(const char*) {}

protected:
    std::string m_strPayType;
};

class VxIAPAndroid : public VxIAP
{
public:
    void setSign(const char* sign) override;
    void setPlayload(const char* payload) override;
    void setOtherInfo(const char* key, const char* value) override;
    void setPrice(float price) override;
    std::string getPayType() override;
    void callOtherFunction(const char* name) override;

    /// Binds the record to this Java billing object; a null one unbinds it.
    void setIAPObject(jobject object);

private:
    void callWithText(const char* method, const char* text);

    stage::java::GlobalRef m_jIAP;
};
