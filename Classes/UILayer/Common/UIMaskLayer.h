// A layer of widgets that takes every touch that reaches it, so that nothing below it reacts.
#pragma once

#include <stage/WidgetLayer.h>

class CUIMaskLayer : public stage::WidgetLayer
{
public:
    /// A new, autoreleased layer.
    static CUIMaskLayer* create();

    bool touchBegan(const stage::Touch& touch) override;
};
