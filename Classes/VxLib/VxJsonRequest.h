// A string request whose answer is JSON: it asks for JSON and hands a parsed answer of status 200 on.
#pragma once

#include "Core/VxJson.h"
#include "VxLib/VxStringRequest.h"

class VxJsonRequest : public VxStringRequest
{
public:
    /// What a body that is not a JSON object is reported as.
    static constexpr int NotJson = 1010;

    VxJsonRequest();

    void didRequestSuccess(char* body) override;
    /// The reader lives for the call only.
    virtual void didRequestJsonSuccess(VxJson* json) = 0;
};
