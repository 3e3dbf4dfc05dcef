// The one delegate of a web request. A counted one (a view) is held for the request's life, so that it is still there
// when the answer comes; any other one is a process-wide object that outlives every request.
#pragma once

#include <stage/Object.h>

template <class Delegate>
class DelegateHold
{
public:
    void set(Delegate* delegate)
    {
        m_pDelegate = delegate;
        m_held = dynamic_cast<const stage::Object*>(delegate);
    }

    Delegate* get() const { return m_pDelegate; }

private:
    Delegate* m_pDelegate = nullptr;
    stage::Ref<const stage::Object> m_held;
};
