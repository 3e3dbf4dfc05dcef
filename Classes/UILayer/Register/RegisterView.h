// The registration screen's place among the views; registration is not offered, so it shows nothing.
#pragma once

#include "UILayer/Common/ViewBase.h"

class CRegisterView : public CViewBase
{
public:
    CRegisterView() = default;
    ~CRegisterView() override = default;
};
