// The bridge to the Java layer's in-app billing: sets billing up, makes a billing object for each purchase, starts
// the purchase, and tells its listeners on the main thread how set-up, purchase and consumption went and how much
// premium currency was credited.
#pragma once

#include "Platform/DelegateSet.h"
#include "Platform/VxIAP.h"
#include "VxLib/VxRunLoop.h"

#include <memory>
#include <string>

class VxIAPCenterDelegate
{
public:
    virtual void onSetupIAPFinished(int /*code*/, const char* /*text*/) {}
    virtual void onPurchaseFinished(int /*code*/, const char* /*text*/) {}
    virtual void onConsumeFinished(int /*code*/, const char* /*text*/) {}
    virtual void onTavoCoinValueAdd(double /*amount*/) {}
    virtual ~VxIAPCenterDelegate() = default;
};

class VxIAPCenter
{
public:
    /// Made on the main thread by the store view, before it sets billing up.
    static VxIAPCenter* getInstance();
    virtual ~VxIAPCenter() = default;

    virtual void createIAPByName(const char* name) = 0;
    virtual void startPurchase() = 0;
    virtual std::string getDefaultIAPName() = 0;
    virtual void callOtherFunction(const char*) {}
    virtual void onSetupIAPFinished(int code, const char* text);
    virtual void onPurchaseFinished(int code, const char* text);
    virtual void onConsumeFinished(int code, const char* text);
    virtual void onTavoCoinValueAdd(double amount);

    /// A listener that is a counted object is held while it listens.
    void addDelegate(VxIAPCenterDelegate* delegate) { m_setDelegates.add(delegate); }
    void removeDelegate(VxIAPCenterDelegate* delegate) { m_setDelegates.remove(delegate); }
    VxIAP* getCurIAP() const { return m_pCurIAP.get(); }

protected:
    explicit VxIAPCenter(std::unique_ptr<VxIAP> iap) : m_pCurIAP(std::move(iap)) {}

    DelegateSet<VxIAPCenterDelegate> m_setDelegates;
    std::unique_ptr<VxIAP> m_pCurIAP;
    std::string m_strDefaultIAPName;
};

/// One billing result on its way to the main thread; the run loop owns it once handed over.
class VxIAPRunLoopParams : public VxRunLoopObserver
{
public:
    VxIAPRunLoopParams(int code, std::string message, double value, std::string callback, VxIAPCenter* center)
        : m_nCode(code), m_strMessage(std::move(message)), m_dValue(value), m_strCallbackName(std::move(callback)),
          m_pCenter(center)
    {
    }
    void operate() override;

private:
    int m_nCode;
    std::string m_strMessage;
    double m_dValue;
    std::string m_strCallbackName;
    VxIAPCenter* m_pCenter;
};

class VxIAPCenterAndroid : public VxIAPCenter
{
public:
    VxIAPCenterAndroid();

    void createIAPByName(const char* name) override;
    void startPurchase() override;
    std::string getDefaultIAPName() override;
    void callOtherFunction(const char* name) override;

private:
    stage::java::GlobalRef m_jCenter;
};
